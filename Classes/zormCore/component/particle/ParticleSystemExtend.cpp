/*
 * Sets up an emitter from its editor record and handles its restarts, pauses, blending and the
 * placing of its particles. The init by key sizes the particle arrays, keeps the record and calls
 * the refresh, which copies the options, picks the texture and ends in `resetSystem`. Sub-emitters
 * are held by name, one for each particle slot, and resets, stops and pauses run down through
 * them. Calls with a list of names descend one level per name and act where the list is empty.
 */
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

float ParticleSystemExtend::globleTimeScale_ = 1.f;
float ParticleSystemExtend::totalParticleCountFactor_ = 1.f;
bool ParticleSystemExtend::allPause_ = false;
int ParticleSystemExtend::pauseStepTime_ = 0;
int ParticleSystemExtend::ParticleDebugShowOpacity = 50;
// Plain pointers that own nothing: `onEnter` adds a system, and `onExit` and the destructor take
// it out.
std::list<ParticleSystemExtend*> ParticleSystemExtend::allInstances_;

namespace {
using Manager = zq::ExtendParticleDataManager;
constexpr int kUpdatePriority = 1;
constexpr char kKeySeparator = '\\';
} // namespace

ParticleSystemExtend::~ParticleSystemExtend() {
    // Covers a system destroyed without an `onExit`; removing one that isn't listed does nothing.
    allInstances_.remove(this);
}

bool ParticleSystemExtend::initWithTotalParticles(int count) {
    // Checked before anything is allocated, so a damaged count can't claim huge arrays. A negative
    // count isn't refused but becomes 0.
    if (count > zq::ExtendParticleData::kMostParticles) {
        eng::log::error("a particle system of {} particles is refused; at most {} are allowed", count,
                        zq::ExtendParticleData::kMostParticles);
        return false;
    }
    totalParticles_ = std::max(0, count);
    if (!particles_.init(totalParticles_))
        return false;
    allocated_ = totalParticles_;
    // Each slot starts out with the atlas index equal to its own number.
    for (int i = 0; i < totalParticles_; ++i)
        particles_.atlasIndex[static_cast<std::size_t>(i)] = i;
    setAnchorPoint({0, 0});
    return true;
}

bool ParticleSystemExtend::initWithExtendParticalDataNamePath(const std::string& key) {
    const zq::ExtendParticleData* record = Manager::getInstance().getParticleDataByNamePath(key);
    if (!record)
        return false;
    if (!initWithTotalParticles(std::max(0, record->totalParticles)))
        return false;
    // Stored only once the arrays exist, so after a failed first init the refresh finds no record
    // and returns.
    record_ = record;
    emitterKey_ = key;
    // The clamp guarantees a valid enum value: a stored 5 becomes 2.
    positionType_ = static_cast<PositionType>(std::clamp(record->positionType, 0, 2));
    // A path set by the creator beforehand is kept; the record's own path only fills an empty one.
    if (pathName_.empty())
        pathName_ = record->pathName;
    for (int type = 0; type < TimeLineType::TimeLineTypeCount; ++type)
        checkers_[static_cast<std::size_t>(type)] = {-1, record->timeLine(type)};
    refreshBaseOptionsFromExtendParticleData();
    // Comes after the refresh, which sets the `duration_` used here as the length of the line.
    life_ = line(TimeLineType::Life, 0.f, duration_);
    return true;
}

// Copies the record's options again and restarts the system, so calling it on a running effect
// drops its living particles. It does nothing before a successful init by key.
void ParticleSystemExtend::refreshBaseOptionsFromExtendParticleData() {
    if (!record_)
        return;
    const zq::ExtendParticleData& r = *record_;
    auto& data = Manager::getInstance();
    // Any mode number other than that of `Radius` falls back to `Gravity`.
    mode_ = r.emitterMode == static_cast<int>(Mode::Radius) ? Mode::Radius : Mode::Gravity;
    // Going through 16 bits keeps a negative number from spreading its sign: -1 becomes 65535, not
    // 4294967295. The blend has to be set before the texture, because `setTexture` adjusts it to
    // the picture's alpha.
    blend_ = {static_cast<uint32_t>(static_cast<uint16_t>(r.blendSrc)),
              static_cast<uint32_t>(static_cast<uint16_t>(r.blendDst))};
    setTotalParticles(std::max(0, r.totalParticles));
    duration_ = r.duration;
    loopForever_ = r.loopForever;
    loopCount_ = r.loopCount;
    separateSizes_ = r.separateSize;
    rotationFollows_ = r.rotationFollowsDirection;
    continuous_ = r.continuousEmission;
    positionType_ = static_cast<PositionType>(std::clamp(r.positionType, 0, 2));

    dynamic_ = r.dynamicTextureName.empty() ? nullptr : data.getParticleDynamicTextrueData(r.dynamicTextureName);
    // A clip exists only through a dynamic texture; without one its cells and file name aren't
    // looked up.
    clip_ = dynamic_ ? data.getParticleClipTextureData(dynamic_->clipTextureName) : nullptr;
    packedCells_.clear();
    const zq::PackedInfo* packed = r.packedTextureName.empty() ? nullptr : data.getPackedData(r.packedTextureName);
    if (!packed) {
        const std::string& file = clip_ ? clip_->textureFile : r.textureFile;
        setTexture(file.empty() ? nullptr : eng::TextureCache::getInstance().addImage(file));
    } else {
        eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(packed->textureFile);
        // On a packed texture the frames are filed under the clip's name for a dynamic texture,
        // otherwise under the name of the single picture.
        auto frame = packed->frames.find(dynamic_ ? dynamic_->clipTextureName : r.textureFile);
        if (dynamic_ && frame != packed->frames.end())
            packedCells_ = frame->second;
        // A single picture uses the first rectangle of its frame. If the frame is missing or
        // empty, the whole packed texture is set.
        if (!dynamic_ && frame != packed->frames.end() && !frame->second.empty())
            setTextureWithRect(texture, frame->second.front());
        else
            setTexture(texture);
    }
    resetSystem();
}

void ParticleSystemExtend::refreshBaseOptionsFromExtendParticleData(const std::vector<std::string>& names) {
    if (names.empty()) {
        refreshBaseOptionsFromExtendParticleData();
        return;
    }
    auto it = subEmitters_.find(names.front());
    if (it == subEmitters_.end())
        return;
    std::vector<std::string> rest(names.begin() + 1, names.end());
    // The whole list is refreshed, so the copies of a sub-emitter in the different slots stay
    // alike.
    for (auto& sub : it->second)
        sub->refreshBaseOptionsFromExtendParticleData(rest);
}

// Makes the sub-emitters of the first name if they don't exist yet, then passes the remaining
// names to each of them. The number multiplies with depth: 50 slots with 10 slots each below them
// make 500 systems on the second level.
void ParticleSystemExtend::addParticleSystem(const std::vector<std::string>& names, int zOrder) {
    if (names.empty())
        return;
    const std::string& name = names.front();
    if (!subEmitters_.count(name)) {
        // Records of nested emitters are filed under the full path, so child b of emitter a is
        // looked up as a\b. An unknown key returns before anything is stored.
        std::string key = emitterKey_ + kKeySeparator + name;
        if (!Manager::getInstance().getParticleDataByNamePath(key))
            return;
        std::vector<eng::Ptr<ParticleSystemExtend>> list;
        for (int slot = 0; slot < totalParticles_; ++slot) {
            ParticleSystemExtend* made = createSibling();
            if (!made->initWithExtendParticalDataNamePath(key)) {
                delete made;
                break;
            }
            made->autorelease();
            eng::Ptr<ParticleSystemExtend> sub = made;
            sub->setName(name);
            sub->setParticleGroup(owner_.get());
            // Must follow the init, whose reset clears the pause; otherwise the sub-emitter would
            // emit before its particle is born.
            sub->pauseEmissions();
            addChild(sub, zOrder);
            list.push_back(sub);
        }
        subEmitters_[name] = std::move(list);
    }
    std::vector<std::string> rest(names.begin() + 1, names.end());
    // Existing sub-emitters are reused, so {c} followed by {c, g} makes c once and adds g below
    // it.
    if (!rest.empty())
        for (auto& sub : subEmitters_[name])
            sub->addParticleSystem(rest, zOrder);
}

// The pointer leads into the system's own map, so the caller doesn't own the list. Null means the
// name was never added.
const std::vector<eng::Ptr<ParticleSystemExtend>>* ParticleSystemExtend::getSubEmitters(const std::string& name) const {
    auto it = subEmitters_.find(name);
    return it == subEmitters_.end() ? nullptr : &it->second;
}

void ParticleSystemExtend::resetSystem() {
    scheduleUpdate(kUpdatePriority);
    // The path of the previous run is stopped before a new one starts, or both would move the
    // node.
    stopActionByTag(Manager::kPathActionTag);
    if (!pathName_.empty())
        Manager::getInstance().runPathToNode(pathName_, this);
    elapsed_ = prevElapsed_ = emitCounter_ = 0;
    particleCount_ = 0;
    loopsDone_ = 0;
    // The first burst comes on the first frame.
    burstAccumulator_ = std::numeric_limits<float>::max();
    active_ = true;
    paused_ = false;
    // A sub-emitter starts with its particle, and none is alive yet.
    for (auto& [_, list] : subEmitters_)
        for (auto& sub : list) {
            sub->resetSystem();
            // The reset has just cleared the pause, so it is set again afterwards; in the other
            // order it would be lost.
            sub->pauseEmissions();
        }
}

// Ends emission here and in all sub-emitters. `particleCount_` isn't touched, so living particles
// aren't discarded by this call.
void ParticleSystemExtend::stopSystem() {
    paused_ = true;
    active_ = false;
    emitCounter_ = 0;
    elapsed_ = duration_;
    for (auto& [_, list] : subEmitters_)
        for (auto& sub : list)
            sub->stopSystem();
}

// Sets only the flag, so the elapsed time and the living particles stay as they are.
void ParticleSystemExtend::pauseEmissions() {
    paused_ = true;
    for (auto& [_, list] : subEmitters_)
        for (auto& sub : list)
            sub->pauseEmissions();
}

void ParticleSystemExtend::resumeEmissions() {
    paused_ = false;
    for (auto& [_, list] : subEmitters_)
        for (auto& sub : list)
            sub->resumeEmissions();
}

void ParticleSystemExtend::setTexture(eng::Texture2D* texture) {
    if (texture_.get() != texture)
        texture_ = texture;
    // Runs even if the texture is unchanged, because a refresh may have set a new blend in the
    // meantime.
    updateBlendFunc();
}

void ParticleSystemExtend::setTextureWithRect(eng::Texture2D* texture, const eng::Rect&) {
    setTexture(texture);
}

// Turning additive off picks the blend that fits the texture's alpha; without a texture the
// premultiplied one is used.
void ParticleSystemExtend::setBlendAdditive(bool additive) {
    blend_ = additive ? eng::BlendFunc::kAdditive
                      : (texture_ && !texture_->hasPremultipliedAlpha() ? eng::BlendFunc::kAlphaNonPremultiplied
                                                                        : eng::BlendFunc::kAlphaPremultiplied);
}

bool ParticleSystemExtend::isBlendAdditive() const {
    return blend_.src == eng::BlendFunc::kAdditive.src && blend_.dst == eng::BlendFunc::kAdditive.dst;
}

void ParticleSystemExtend::updateBlendFunc() {
    // The default blend suits premultiplied pictures, whose colours opacity must then scale; other pictures blend
    // by their alpha.
    if (!texture_)
        return;
    // Cleared first, so that a setting left by an earlier texture or blend doesn't stay. A blend
    // other than the default is not replaced.
    setOpacityModifyRGB(false);
    if (blend_ == eng::BlendFunc::kAlphaPremultiplied) {
        if (texture_->hasPremultipliedAlpha())
            setOpacityModifyRGB(true);
        else
            blend_ = eng::BlendFunc::kAlphaNonPremultiplied;
    }
}

void ParticleSystemExtend::setGLProgramState(const std::vector<std::string>& names, eng::ShaderState* state) {
    if (names.empty()) {
        setGLProgramState(state);
        return;
    }
    auto it = subEmitters_.find(names.front());
    if (it == subEmitters_.end())
        return;
    std::vector<std::string> rest(names.begin() + 1, names.end());
    // Each sub-emitter in the list receives the same state pointer.
    for (auto& sub : it->second)
        sub->setGLProgramState(rest, state);
}

// Grows the arrays when needed but never shrinks them: going from 100 to 40 keeps room for 100, so
// a later 80 allocates nothing. A count above the limit or a failed allocation leaves the old
// total in force.
void ParticleSystemExtend::setTotalParticles(int count) {
    count = std::max(0, count);
    if (count > zq::ExtendParticleData::kMostParticles)
        return;
    if (count > allocated_) {
        ParticleDataExtend grown;
        if (!grown.init(count))
            return;
        std::swap(particles_, grown);
        allocated_ = count;
        for (int i = 0; i < count; ++i)
            particles_.atlasIndex[static_cast<std::size_t>(i)] = i;
        // The new arrays hold none of the old particles, so the living count has to restart at 0.
        particleCount_ = 0;
    }
    totalParticles_ = count;
    particleCount_ = std::min(particleCount_, totalParticles_);
}

void ParticleSystemExtend::setScale(float scale) {
    eng::Node::setScale(scale);
    markTransformDirty();
}
void ParticleSystemExtend::setScaleX(float sx) {
    eng::Node::setScaleX(sx);
    markTransformDirty();
}
void ParticleSystemExtend::setScaleY(float sy) {
    eng::Node::setScaleY(sy);
    markTransformDirty();
}
void ParticleSystemExtend::setRotation(float degrees) {
    eng::Node::setRotation(degrees);
    markTransformDirty();
}

// Only stores the values of the particle this sub-emitter belongs to; `resetSystem` doesn't clear
// them, so they last until the next call.
void ParticleSystemExtend::inheritFromParticle(float angleDegrees, float speed, const eng::RgbaF& color,
                                               const eng::RgbaF& delta) {
    inherited_ = true;
    inheritedAngle_ = angleDegrees;
    inheritedSpeed_ = speed;
    inheritedColor_ = color;
    inheritedDelta_ = delta;
}

void ParticleSystemExtend::onEnter() {
    eng::Node::onEnter();
    scheduleUpdate(kUpdatePriority);
    allInstances_.push_back(this);
}

void ParticleSystemExtend::onExit() {
    unscheduleUpdate();
    allInstances_.remove(this);
    eng::Node::onExit();
}

bool ParticleSystemExtend::hasFuture() const {
    // With a duration of 2 and 3 loops, a system at 2.5 without living particles still has a
    // future after 2 finished loops, but none after 3. Living particles alone are enough to keep
    // it going.
    return loopForever_ || elapsed_ <= duration_ || particleCount_ > 0 || loopsDone_ < loopCount_;
}

float ParticleSystemExtend::particleLine(TimeLineType type, int i) {
    auto s = static_cast<std::size_t>(i);
    float birth = particles_.lifeAtBirth[s];
    // Reads the line at the particle's age, which is its lifetime at birth minus what is left:
    // born with 2 and with 0.5 left, it is read at 1.5 of 2.
    return line(type, birth - particles_.timeToLive[s], birth);
}

eng::Node* ParticleSystemExtend::eventParent() const {
    eng::Node* owner = owner_.get();
    // Events go to the owning group if there is one, otherwise to the direct parent.
    return owner ? owner : getParent();
}

eng::Vec2 ParticleSystemExtend::toEventSpace(const eng::Vec2& local) const {
    eng::Vec2 world = convertToWorldSpace(local);
    eng::Node* parent = eventParent();
    // The result is in the space the event parent is placed in, one level above it; without such a
    // node it stays in world coordinates.
    eng::Node* space = parent ? parent->getParent() : nullptr;
    return space ? space->convertToNodeSpace(world) : world;
}

eng::Vec2 ParticleSystemExtend::drawnPosition(int i) const {
    auto s = static_cast<std::size_t>(i);
    eng::Vec2 pos{particles_.posx[s], particles_.posy[s]};
    switch (positionType_) {
    case PositionType::Free: {
        // Where the particle started, seen from where the system is now.
        eng::Vec2 now = convertToNodeSpace(convertToWorldSpace({0, 0}));
        eng::Vec2 start = convertToNodeSpace({particles_.startPosX[s], particles_.startPosY[s]});
        // The start is a world position here. If an unrotated, unscaled system moved from 100 to
        // 130, a particle at offset 5 is drawn at 5 - 30 = -25, which is 105 in the world: the
        // system's movement doesn't carry it along.
        return pos + (start - now);
    }
    case PositionType::Relative:
        // Here the start is in the parent's space, so particles ignore the system's own movement
        // but follow the parent's. Moved from 10 to 30, offset 5 becomes -15, still 15 in the
        // parent.
        return pos - (getPosition() - eng::Vec2(particles_.startPosX[s], particles_.startPosY[s]));
    case PositionType::Grouped: break;
    }
    return pos;
}
