/*
 * Plays frame clips with a pool of sprites that is rewritten from the shared AnimationData
 * whenever another picture is due. Setters such as setActionID only change state and raise
 * needsRefresh_; the next step() draws first and then lets updateAnimation count time and choose
 * the following sequence. Steps come from update() while selfUpdate_ is off and from onTickVisit()
 * while it is on, never from both. The pool is sized from data_, so whoever replaces data_ has to
 * rebuild the pool too.
 */
#include "Classes/zormCore/component/animation/ClipAniPlayer.h"

#include "Classes/zormCore/component/animation/AnimationSound.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/shader/ShaderManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/render/Texture2D.h"

#include <array>

namespace zq {

// Shared by all clip players and read at each redraw, so a change shows on a player only once its
// picture is drawn again.
bool ClipAniPlayer::sUseAntialiasTextures_ = true;

namespace {

constexpr float kFullTurn = 360.f;
constexpr uint8_t kOpaque = 255;
// Premultiplied colour already carries its alpha, so it is added at full weight; multiplying by
// alpha again would darken it.
constexpr eng::BlendFunc kAdditivePremultiplied{1, 1};

// How each element kind shows its piece.
struct KindLook {
    bool flipX;
    float rotation;   // degrees, clockwise
    bool quarterTurn; // the piece's width and height are exchanged on screen
};
// The index is the element's kind as stored in the data, so the rows must keep their order. The
// rows turned by 90 or 270 degrees are exactly those with quarterTurn set.
constexpr std::array<KindLook, 8> kKinds{{
    {false, 0, false},
    {false, 270, true},
    {false, 180, false},
    {false, 90, true},
    {true, 0, false},
    {true, 180, false},
    {true, 90, true},
    {true, 270, true},
}};
constexpr KindLook kPlainLook{false, 0, false};

// The kind a mirrored player shows instead; 6, 7 and unknown kinds stay as they are.
int mirroredKind(int kind) {
    // Kinds 0 and 4 change places, as do 2 and 5; the quarter turns 1 and 3 become 6 and 7.
    constexpr std::array<int, 6> kMirror{4, 6, 5, 7, 0, 2};
    return kind >= 0 && kind < static_cast<int>(kMirror.size()) ? kMirror[static_cast<std::size_t>(kind)] : kind;
}

const KindLook& lookOf(int kind) {
    return kind >= 0 && kind < static_cast<int>(kKinds.size()) ? kKinds[static_cast<std::size_t>(kind)] : kPlainLook;
}

// Tells a real box from an empty one and from the (-1, -1, -1, -1) that AnimationData gives when
// there is none.
bool positive(const eng::Rect& r) {
    return r.size.width > 0 && r.size.height > 0;
}

} // namespace

ClipAniPlayer* ClipAniPlayer::create(int animation, int action, int sequence, bool selfUpdate, AniPlayState state,
                                     AniPlayType type) {
    auto data = EditorDataManager::getInstance().getAnimationDataBy(animation);
    if (!data)
        return nullptr;
    return eng::createAutoreleased<ClipAniPlayer>(std::move(data), animation, action, sequence, selfUpdate, state,
                                                  type);
}

ClipAniPlayer* ClipAniPlayer::create(const std::string& fileName, int action, int sequence, bool selfUpdate,
                                     AniPlayState state, AniPlayType type) {
    auto data = EditorDataManager::getInstance().getAnimationDataBy(fileName);
    if (!data)
        return nullptr;
    // A player opened by name still needs its id, which getAnimationID() reports and clone()
    // passes on.
    int animation = SceneCommonDataManager::getInstance().getClassIDByAniFileName(fileName);
    return eng::createAutoreleased<ClipAniPlayer>(std::move(data), animation, action, sequence, selfUpdate, state,
                                                  type);
}

bool ClipAniPlayer::init(std::shared_ptr<AnimationData> data, int animation, int action, int sequence, bool selfUpdate,
                         AniPlayState state, AniPlayType type) {
    if (!data || !eng::Node::init())
        return false;
    animationId_ = animation;
    // Has to come before the calls below: building the sprite pool reads data_ without a null
    // check.
    data_ = std::move(data);
    // Forced, because actionId_ starts at 0 and a plain request for action 0 would return early.
    setActionID(action, true);
    setSequenceID(sequence);
    setPlayState(state, true);
    setPlayType(type, true);
    initAllPlayerAniChildren();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setSelfUpdate(selfUpdate);
    return true;
}

// Makes one hidden sprite for each element of the largest frame, so drawing never has to create
// any. The index is also the z order, which puts later elements of a frame on top of earlier ones.
void ClipAniPlayer::initAllPlayerAniChildren() {
    removeAllChildren();
    sprites_.clear();
    for (int i = 0; i < data_->getMaxElementCount(); ++i) {
        eng::Ptr<SpriteEx> sprite(SpriteEx::create());
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setVisible(false);
        addChild(sprite.get(), i);
        sprites_.push_back(sprite);
    }
    needsRefresh_ = true;
}

// Asking again for the running action without force leaves it playing, so game code may repeat the
// request without restarting the clip. Otherwise the action rewinds and the play-over flag is
// cleared, which lets a Once clip report its end again.
void ClipAniPlayer::setActionID(int action, bool force, int) {
    if (!force && action == actionId_)
        return;
    actionId_ = baseActionId_ = action;
    autoSetSequenceID();
    playOverFlag_ = false;
    needsRefresh_ = true;
}

// The index is stored unchecked; the lookups in AnimationData cope with values outside the action.
void ClipAniPlayer::setSequenceID(int sequence) {
    sequence_ = sequence;
    elapsed_ = 0;
    playOverFlag_ = false;
    needsRefresh_ = true;
}

// Without reset the clip goes on from its present sequence and elapsed time. The play-over flag is
// cleared in either case, so a finished clip switched to Once again can call back once more.
void ClipAniPlayer::setPlayState(AniPlayState state, bool reset) {
    playState_ = state;
    needsRefresh_ = true;
    if (reset)
        autoSetSequenceID();
    playOverFlag_ = false;
}

void ClipAniPlayer::setPlayType(AniPlayType type, bool reset) {
    playType_ = type;
    needsRefresh_ = true;
    if (reset)
        autoSetSequenceID();
    playOverFlag_ = false;
}

void ClipAniPlayer::autoSetSequenceID() {
    // A backward clip starts at its end: with five sequences that is index 4. An action without
    // sequences gives 0 instead of -1.
    sequence_ = playType_ == AniPlayType::Backward ? std::max(getSequenceCount() - 1, 0) : 0;
    elapsed_ = 0;
}

void ClipAniPlayer::reset() {
    // Force is needed because the base action is normally the one already playing. Play state,
    // direction and suits are kept.
    setActionID(baseActionId_, true);
}

void ClipAniPlayer::setFlippedX(bool flipped) {
    // An unchanged direction must not ask for a redraw, since drawing also starts the sequence's
    // sound.
    if (flipped == flippedX_)
        return;
    flippedX_ = flipped;
    needsRefresh_ = true;
}

// Asks for tick visits instead of scheduling update(). With self update off, the owner has to call
// update() or the clip stands still.
void ClipAniPlayer::setSelfUpdate(bool on) {
    selfUpdate_ = on;
    setWantsTickVisit(on);
}

// The -1 for an image without a suit can be handed back to setSuitChange, which takes any negative
// suit as a request to remove the entry.
int ClipAniPlayer::getSuitChangeID(int image) const {
    auto it = suitChanges_.find(image);
    return it == suitChanges_.end() ? -1 : it->second;
}

// The suit is not checked against the data here; drawElement ignores one the image does not have
// and shows the normal picture.
void ClipAniPlayer::setSuitChange(int image, int suit) {
    if (suit >= 0)
        suitChanges_[image] = suit;
    else
        suitChanges_.erase(image);
    needsRefresh_ = true;
}

void ClipAniPlayer::clearSuitChangeData() {
    suitChanges_.clear();
    needsRefresh_ = true;
}

void ClipAniPlayer::setSuitChangeMap(const std::map<int32_t, int32_t>& map) {
    suitChanges_ = map;
    needsRefresh_ = true;
}

// An animation without data leaves the player as it was. When the data is the one already in use
// the pool fits, so the change is made at once; otherwise it is queued.
void ClipAniPlayer::resetAnimation(const AnimationID& id) {
    auto data = EditorDataManager::getInstance().getAnimationDataBy(id.animation);
    if (!data)
        return;
    auto apply = [id](ClipAniPlayer& p) {
        p.setActionID(id.action, true);
        p.setSequenceID(id.sequence);
        p.setPlayState(id.playState, true);
        p.setPlayType(id.playType, true);
    };
    if (data == data_) {
        apply(*this);
        return;
    }
    // The sprites may be drawing the frame that asked for this; swap them on the next tick.
    eng::Weak<ClipAniPlayer> self(this);
    // The weak handle covers a player destroyed before the queue runs, and the captured pointer
    // keeps the new data alive until then. Meanwhile the getters still answer for the old
    // animation.
    Tools::pushFunctionToPlimoThread([self, data, id, apply] {
        ClipAniPlayer* p = self.get();
        if (!p)
            return;
        // The new data goes in first, because a backward start needs its sequence count and the
        // pool rebuilt at the end needs its largest frame.
        p->data_ = data;
        p->animationId_ = id.animation;
        apply(*p);
        p->initAllPlayerAniChildren();
    });
}

// The copy shares the same AnimationData. Callbacks, the custom blend and the custom shader stay
// with the original.
BaseAniPlayer* ClipAniPlayer::clone(bool) const {
    auto* copy = eng::createAutoreleased<ClipAniPlayer>(data_, animationId_, actionId_, sequence_, selfUpdate_,
                                                        playState_, playType_);
    if (!copy)
        return nullptr;
    copy->setFlippedX(flippedX_);
    // Creation rewinds the copy to the start of the action, so the present sequence has to be set
    // again; its elapsed time starts from 0.
    copy->setSequenceID(sequence_);
    copy->setRotation(getRotation());
    copy->setScale(getScaleX(), getScaleY());
    copy->setSuitChangeMap(suitChanges_);
    return copy;
}

void ClipAniPlayer::update(float) {
    // A self-updating player is stepped by onTickVisit, so returning here keeps it from advancing
    // twice in a frame. The time argument is unused because delays are counted in steps.
    if ((parentHidden() && pauseWhileHidden_) || selfUpdate_)
        return;
    step();
}

void ClipAniPlayer::onTickVisit() {
    // While isVisibleOnScreen() is false a self-updating clip does not advance, so a Once clip
    // does not reach its callback either.
    if (selfUpdate_ && isVisibleOnScreen())
        step();
}

void ClipAniPlayer::step() {
    // The play-over callback may remove this player.
    eng::Ptr<ClipAniPlayer> keep(this);
    // Drawing comes before advancing, so a sequence set from outside is shown and heard even if
    // its delay is 0 and updateAnimation leaves it at once.
    if (needsRefresh_)
        drawCurrentSequence();
    updateAnimation();
    ++updateCount_;
}

void ClipAniPlayer::drawCurrentSequence() {
    needsRefresh_ = false;
    int frame = data_->getFrameID(actionId_, sequence_);
    int count = data_->getElementCount(frame);
    const AnimationData::Sequence* seq = data_->getSequence(actionId_, sequence_);
    // The sound belongs to the drawing, not to the timer. A forward loop of a single sequence is
    // not redrawn and therefore does not repeat it.
    if (seq && seq->sound >= 0 && playSound_)
        animationSound::playTableSound(seq->sound);
    const auto& elements = data_->getElements();
    std::size_t slot = 0;
    for (; slot < sprites_.size() && static_cast<int>(slot) < count; ++slot) {
        // With a first element of 10, slot 2 shows element 12. The sum is cut to 16 bits, so 65535
        // + 1 gives element 0, and the check below guards the list's end.
        auto e = static_cast<uint16_t>(data_->getFirstElement(frame) + static_cast<int>(slot));
        if (e < elements.size())
            drawElement(*sprites_[slot], elements[e]);
        else
            sprites_[slot]->setVisible(false);
    }
    // Sprites beyond this frame still hold an earlier picture and must be hidden: with a pool of 8
    // and 3 elements, slots 3 to 7.
    for (; slot < sprites_.size(); ++slot)
        sprites_[slot]->setVisible(false);
}

// Sets up one pooled sprite completely. The sprite may have shown a different element before, so
// opacity, colour, scale and blend are written even when they take their plain values; leaving one
// out would let the old look through.
void ClipAniPlayer::drawElement(SpriteEx& sprite, const AnimationData::Element& element) {
    const auto& pieces = data_->getPieces();
    // The image number is checked as well as the piece, because getImagePath throws for an index
    // outside its list.
    if (element.piece >= pieces.size() || pieces[element.piece].image >= data_->getImageCount()) {
        sprite.setVisible(false);
        return;
    }
    const AnimationData::Piece& piece = pieces[element.piece];
    int image = piece.image;
    std::string path = data_->getImagePath(image);
    if (i18n_)
        path = i18n_(path);
    // A valid suit replaces the path last, so it wins over the translated one and is not itself
    // passed through i18n_.
    if (auto suit = suitChanges_.find(image); suit != suitChanges_.end() && data_->isSuitIDVaild(image, suit->second))
        path = data_->getSuitPath(image, suit->second);
    // Packed images are not shipped: every picture is read from its own path.
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(path);
    // Only this element disappears when its picture cannot be loaded, and it is tried again at the
    // next redraw.
    if (!texture) {
        sprite.setVisible(false);
        return;
    }
    if (sUseAntialiasTextures_)
        texture->setAntiAliasTexParameters();
    else
        texture->setAliasTexParameters();
    if (customShader_.empty())
        sprite.setTexture(texture);
    else
        sprite.setTextureWithCustomGLShader(texture, customShader_);
    sprite.setTextureRect(piece.rect, false, piece.rect.size);

    bool premultiplied = texture->hasPremultipliedAlpha();
    // An image marked additive keeps that blend even when a custom one is set. The test uses the
    // final path, so a suit picture is judged by its own mark. The remaining choices follow
    // whether the texture's colour already contains its alpha.
    if (SceneCommonDataManager::getInstance().isImageNeedBlendAdditive(path))
        sprite.setBlendFunc(premultiplied ? kAdditivePremultiplied : eng::BlendFunc::kAdditive);
    else if (customBlend_)
        sprite.setBlendFunc(blend_);
    else
        sprite.setBlendFunc(premultiplied ? eng::BlendFunc::kAlphaPremultiplied
                                          : eng::BlendFunc::kAlphaNonPremultiplied);

    const auto& effects = data_->getEffects();
    const AnimationData::Effect* effect =
        element.effect >= 0 && element.effect < static_cast<int>(effects.size()) ? &effects[element.effect] : nullptr;
    // The stored alpha is a 32-bit number, so it is clamped before narrowing: 300 becomes 255,
    // where a bare cast would give 44.
    sprite.setOpacity(effect ? static_cast<uint8_t>(std::clamp(effect->alpha, 0, 255)) : kOpaque);
    sprite.setColor(effect ? effect->color : eng::colors::kWhite);

    int kind = element.kind;
    float x = element.position.x, y = element.position.y;
    float w = piece.rect.size.width, h = piece.rect.size.height;
    if (flippedX_) {
        kind = mirroredKind(kind);
        // The position is the piece's left edge, so mirroring needs the right edge negated: x 10
        // and width 20 give -30. Kinds 6 and 7 are as wide on screen as the piece is high; kind is
        // already the mirrored one here, so former kinds 1 and 3 count too.
        x = -x - (kind == 6 || kind == 7 ? h : w);
    }
    const KindLook& look = lookOf(kind);
    sprite.setFlippedX(look.flipX);
    float rotation = look.rotation;
    float shownW = look.quarterTurn ? h : w, shownH = look.quarterTurn ? w : h;
    if (effect) {
        // A mirrored picture has to turn the other way: 30 degrees become 330.
        rotation += flippedX_ ? kFullTurn - effect->rotation : effect->rotation;
        // After a quarter turn the sprite's own x axis runs vertically on screen, so the two
        // scales trade places to act along the screen's axes.
        if (look.quarterTurn)
            sprite.setScale(effect->scaleY, effect->scaleX);
        else
            sprite.setScale(effect->scaleX, effect->scaleY);
    } else {
        sprite.setScale(1.f);
    }
    sprite.setRotation(rotation);
    // Converts the top left corner to the sprite's centre anchor, with y pointing up. A 20 by 30
    // piece at (10, 50) is centred at (20, 35); an effect's scale then works around that centre.
    sprite.setPosition(x + shownW / 2, y - shownH / 2);
    sprite.setVisible(true);
}

void ClipAniPlayer::finishOnce() {
    // A finished clip comes here again each time its last delay runs out; the flag limits the
    // callback to once until a setter clears it.
    if (playOverFlag_)
        return;
    playOverFlag_ = true;
    if (playOver_) {
        // Called through a copy, because the callback may set a new play-over function and so
        // destroy the one being run.
        PlayOverFunction fn = playOver_;
        fn(nullptr);
    }
}

void ClipAniPlayer::updateAnimation() {
    if (playState_ == AniPlayState::Hold) {
        playOverFlag_ = true;
        if (playOver_) {
            PlayOverFunction fn = playOver_;
            fn(nullptr);
        }
        return;
    }
    elapsed_ += frameStep_;
    const AnimationData::Sequence* seq = data_->getSequence(actionId_, sequence_);
    // The extra duration lengthens only the current sequence and is dropped on leaving it. With
    // delay 4, extra 2 and a frame unit of 1, the sixth step moves on. A missing sequence counts
    // as delay 0.
    float delay = static_cast<float>((seq ? seq->delay : 0) + extraDuration_);
    if (elapsed_ < delay * GlobleConfig::getInstance().getFrameUnit())
        return;
    elapsed_ = 0;
    extraDuration_ = 0;
    int count = getSequenceCount();
    bool loop = playState_ == AniPlayState::Loop;
    if (playType_ == AniPlayType::Forward) {
        if (loop) {
            // With one sequence or none the picture cannot change, so no redraw is asked for.
            if (count < 2) {
                sequence_ = 0;
            } else {
                sequence_ = (sequence_ + 1) % count;
                needsRefresh_ = true;
            }
        } else if (sequence_ + 1 < count) {
            ++sequence_;
            needsRefresh_ = true;
        } else {
            // The last picture stays on screen; max keeps the index at 0 when the action is empty.
            sequence_ = std::max(count - 1, 0);
            finishOnce();
        }
    } else if (playType_ == AniPlayType::Backward) {
        if (loop) {
            // Wraps below 0 to the end, so three sequences play 2, 1, 0, 2.
            sequence_ = sequence_ <= 0 ? std::max(count - 1, 0) : sequence_ - 1;
            needsRefresh_ = true;
        } else if (sequence_ > 0) {
            --sequence_;
            needsRefresh_ = true;
        } else {
            sequence_ = 0;
            finishOnce();
        }
    }
}

bool ClipAniPlayer::isKeyFrameDataNeedToDeal() const {
    // Answers for sequence_, which the last step may already have advanced; the sprites show that
    // sequence only from the next step on. The same holds for the other queries that take no
    // sequence.
    return data_ && data_->isKeyFrame(actionId_, sequence_);
}
int ClipAniPlayer::getKeyFrameBaseData(KeyFrameBaseType type) const {
    return getKeyFrameBaseData(actionId_, sequence_, type);
}
int ClipAniPlayer::getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const {
    return data_ ? data_->getKeyFrameBaseData(action, sequence, type) : 0;
}
int ClipAniPlayer::getKeyFrameCustomData(int key) const {
    return getKeyFrameCustomData(actionId_, sequence_, key);
}
int ClipAniPlayer::getKeyFrameCustomData(int action, int sequence, int key) const {
    return data_ ? data_->getKeyFrameCustomData(action, sequence, key) : 0;
}
eng::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int key) const {
    return getKeyFrameCustomZoneData(actionId_, sequence_, key);
}
eng::Rect ClipAniPlayer::getKeyFrameCustomZoneData(int action, int sequence, int key) const {
    return data_ ? data_->getKeyFrameCustomZoneData(action, sequence, key) : AnimationData::kNoRect;
}
bool ClipAniPlayer::isKeyFrameBaseDataExist(KeyFrameBaseType type) const {
    return isKeyFrameBaseDataExist(actionId_, sequence_, type);
}
bool ClipAniPlayer::isKeyFrameCustomDataExist(int key) const {
    return isKeyFrameCustomDataExist(actionId_, sequence_, key);
}
bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int key) const {
    return isKeyFrameCustomZoneDataExist(actionId_, sequence_, key);
}
bool ClipAniPlayer::isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const {
    return data_ && data_->isKeyFrameBaseDataExist(action, sequence, type);
}
bool ClipAniPlayer::isKeyFrameCustomDataExist(int action, int sequence, int key) const {
    return data_ && data_->isKeyFrameCustomDataExist(action, sequence, key);
}
bool ClipAniPlayer::isKeyFrameCustomZoneDataExist(int action, int sequence, int key) const {
    return data_ && data_->isKeyFrameCustomZoneDataExist(action, sequence, key);
}

// The box comes straight from the data and is not mirrored with flippedX_, so callers have to
// allow for the direction themselves.
eng::Rect ClipAniPlayer::getAttackBox() const {
    return data_ ? data_->getAttackBox(actionId_, sequence_) : AnimationData::kNoRect;
}

eng::Rect ClipAniPlayer::getCollisionBox() const {
    return data_ ? data_->getCollisionBox(actionId_, sequence_) : AnimationData::kNoRect;
}

// Counts the steps until a later sequence of this action has an attack box, or 0 if the current
// one has. The search runs forward and does not wrap, even in a loop. With delay 4, elapsed 1 and
// one boxless sequence of delay 5 before the attack, the answer is 3 + 5 = 8.
int ClipAniPlayer::getGoAttackSequenceFrame() const {
    if (!data_)
        return kNoAttackAhead;
    if (positive(data_->getAttackBox(actionId_, sequence_)))
        return 0;
    const AnimationData::Sequence* current = data_->getSequence(actionId_, sequence_);
    int steps = static_cast<int>((current ? current->delay : 0) - elapsed_);
    for (int s = sequence_ + 1; s < getSequenceCount(); ++s) {
        if (positive(data_->getAttackBox(actionId_, s)))
            return steps;
        const AnimationData::Sequence* seq = data_->getSequence(actionId_, s);
        steps += seq ? seq->delay : 0;
    }
    return kNoAttackAhead;
}

void ClipAniPlayer::setUseCustomFSHShader(const std::string& name) {
    // The name is kept because drawElement passes it along with every texture it sets; an empty
    // name brings back the plain call.
    customShader_ = name;
    setCascadeOpacityEnabled(true);
    if (name.empty())
        return;
    eng::ShaderState* state = ShaderManager::getInstance().getOrCreateWithGLProgram(name);
    if (!state)
        return;
    programState_ = state;
    for (const auto& sprite : sprites_)
        sprite->setShaderState(state);
}

void ClipAniPlayer::setGLProgramState(eng::ShaderState* state) {
    setCascadeOpacityEnabled(true);
    // Null is ignored, so this cannot be used to take a shader off. One state object serves all
    // sprites of the pool.
    if (!state)
        return;
    programState_ = state;
    for (const auto& sprite : sprites_)
        sprite->setShaderState(state);
}

// Reaches only sprites that have a shader state, so the shader has to be set before its uniforms.
void ClipAniPlayer::setUniform(const std::string& name, const eng::ShaderState::Value& value) {
    for (const auto& sprite : sprites_)
        if (eng::ShaderState* state = sprite->getShaderState())
            state->setUniform(name, value);
}

void ClipAniPlayer::setUniformTexture(const std::string& name, eng::Texture2D* texture) {
    for (const auto& sprite : sprites_)
        if (eng::ShaderState* state = sprite->getShaderState())
            state->setUniformTexture(name, texture);
}

} // namespace zq
