/*
 * Builds a piece's look from the element record of its kind, places it on its cell, and moves
 * nodes into and out of its skeleton slot. initWithType fetches the record, then buildLook drops
 * the old look and makes either a skeleton node or an animation player; getSlotNode later finds
 * the slot in whichever of the two exists. A piece is both an entry in the board's piece list and
 * a child in the scene, so the slot and change methods keep the two in step. They take an eng::Ptr
 * first, because leaving the list or the parent may drop the last reference.
 */
#include "Classes/board/BoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataManager.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/SkeletonAnimation.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>

const std::string BoxSprite::DEFAULT_SLOT_NAME = "yuansu";

namespace {

// The look's children sit at the centre of the 100 x 100 frame.
const eng::Vec2 kLookCentre{50.0f, 50.0f};
constexpr int kLookZ = 10;

// The swap effect: a 12-frame strip of 60 x 64 frames, four to a row.
constexpr const char* kStarPicture = "img/star.png";
constexpr int kStarFrames = 12, kStarPerRow = 4;
constexpr float kStarWidth = 60.0f, kStarHeight = 64.0f, kStarFrameDelay = 0.04f;
constexpr int kStarZ = 12;

constexpr int kChangedPieceScore = 50;
constexpr const char* kChangeSound = "sounds/battle_normal_change_special.mp3";

} // namespace

eng::Vec2 BoxSprite::cellCentre(int row, int column) {
    // The column gives x and the row gives y: row 2, column 3 has its centre at (3 * 76 + 38, 2 *
    // 76 + 38) = (266, 190).
    return {column * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2};
}

bool BoxSprite::init() {
    if (!eng::Sprite::init())
        return false;
    setContentSize({kFrameSize, kFrameSize});
    setScale(kPieceScale);
    return true;
}

void BoxSprite::setPos(int row, int column) {
    row_ = row;
    column_ = column;
    setPosition(cellCentre(row, column));
}

const zorm::Element* BoxSprite::getAnimationElement(CandyAndTargetID kind) const {
    const auto* elements =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDElementData>(zorm::RunDataManager::ELEMENT);
    // Null when the element table is not loaded, as well as for a kind it does not know.
    return elements ? elements->getElementByType(kind == 0 ? kind_ : kind) : nullptr;
}

zq::AniPlayer* BoxSprite::getAnimation() const {
    return getChildByName<zq::AniPlayer>(kAnimationName);
}

zq::SkeletonAnimation* BoxSprite::getSkeletonPlayer() const {
    zq::AniPlayer* player = getAnimation();
    auto* spine = player ? dynamic_cast<zq::SpineAniPlayer*>(player->getPlayer()) : nullptr;
    return spine ? spine->getSkeleton() : nullptr;
}

bool BoxSprite::initWithType(CandyAndTargetID kind) {
    kind_ = kind;
    scoreValue = kDefaultScore;
    state_ = State::Idle;
    element_ = getAnimationElement(kind);
    // On this failure kind, score and state are already replaced and element_ is null, while the
    // old look stays on the node. buildLook reads element_ unchecked, so it must not run then.
    if (!element_)
        return false;
    buildLook();
    return true;
}

void BoxSprite::retype(CandyAndTargetID kind) {
    kind_ = kind;
    // Score and state stay as they are, and a kind without a record leaves element_ null without
    // any report.
    element_ = getAnimationElement(kind);
}

void BoxSprite::clearLook() {
    removeChildByName(kAnimationName);
    if (skeletonNode_) {
        skeletonNode_->removeFromParent();
        // The pointer is raw, so it is cleared together with the node; getSlotNode and
        // standAnimation test it before use.
        skeletonNode_ = nullptr;
    }
}

void BoxSprite::buildLook() {
    clearLook();
    setCascadeOpacityEnabled(true);
    if (auto* frame =
            eng::SpriteFrameCache::getInstance().getSpriteFrameByName(fmt::format("bubbles/{}.png", element_->name)))
        setSpriteFrame(frame);
    setScale(kPieceScale);
    // Without an animation the sheet picture alone is the look, and getSlotNode then finds no
    // slot.
    auto look = PlayEffectLogic::animationOf(element_->anim1);
    if (!look)
        return;
    const std::string& skin = element_->text10;
    if (usesSkeletonNode_) {
        skeletonNode_ = zq::Spine::create(*look);
        if (!skeletonNode_)
            return;
        skeletonNode_->setPosition(kLookCentre);
        addChild(skeletonNode_, kLookZ);
        if (!skin.empty())
            skeletonNode_->setSkin(skin);
        return;
    }
    zq::AniPlayer* player = zq::AniPlayer::create(*look);
    if (!player)
        return;
    player->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
    player->setPosition(getPosition() + kLookCentre);
    player->setName(kAnimationName);
    addChild(player, kLookZ);
    if (!skin.empty())
        if (zq::SkeletonAnimation* skeleton = getSkeletonPlayer())
            skeleton->setSkin(skin);
}

void BoxSprite::standAnimation() {
    // A look held in an animation player needs nothing here, since buildLook has already set it
    // looping.
    if (!skeletonNode_ || !element_)
        return;
    if (auto look = PlayEffectLogic::animationOf(element_->anim1))
        skeletonNode_->setAnimation(0, *look, true);
}

std::string BoxSprite::onFlyToTargetEnded() {
    return "sounds/battle_goal_get.mp3";
}

void BoxSprite::setFloorCollectWithCandyType(CandyAndTargetID kind) {
    if (!board_ || board_->collectFloors.empty() || !kind::isPlainColour(kind_))
        return;
    if (kind::isButterfly(kind)) {
        collectedByFloor = true;
        return;
    }
    // CandyColor values are the numbers of the plain kinds, so the collecting kind's colour
    // compares directly with this piece's kind. The butterfly above needs no match.
    CandyColor c = kind::collectColourOf(kind);
    if (c != CandyColor::None && static_cast<CandyAndTargetID>(c) == kind_)
        collectedByFloor = true;
}

// ---- slots

eng::Node* BoxSprite::getSlotNode() const {
    if (zq::SkeletonAnimation* skeleton = getSkeletonPlayer())
        return skeleton->getSlotNode(DEFAULT_SLOT_NAME);
    if (skeletonNode_)
        return skeletonNode_->getSlotNode(DEFAULT_SLOT_NAME);
    return nullptr;
}

BoxSprite* BoxSprite::getSlotCandy() const {
    eng::Node* slot = getSlotNode();
    if (!slot)
        return nullptr;
    // The slot may also hold plain nodes. Only a piece counts here, while popFromSlot hands out
    // the first child whatever it is.
    for (eng::Node* child : slot->getChildren())
        if (auto* piece = dynamic_cast<BoxSprite*>(child))
            return piece;
    return nullptr;
}

bool BoxSprite::pushToSlot(eng::Node* node) {
    eng::Node* slot = getSlotNode();
    if (!slot || !node)
        return false;
    eng::Ptr<eng::Node> keep(node);
    if (auto* piece = dynamic_cast<BoxSprite*>(node)) {
        piece->staticAnimation();
        // The held piece leaves the list of the holder's board, so the board no longer treats it
        // as standing in a cell. The reference above keeps it alive until the slot has it.
        if (board_)
            std::erase_if(board_->pieces, [piece](const auto& p) { return p.get() == piece; });
    }
    // Moved without cleanup: its actions and timers go on inside the slot.
    node->removeFromParentAndCleanup(false);
    node->setPosition(0, 0);
    slot->addChild(node);
    return true;
}

eng::Node* BoxSprite::popFromSlot() {
    eng::Node* slot = getSlotNode();
    if (!slot || slot->getChildren().empty())
        return nullptr;
    eng::Ptr<eng::Node> node(slot->getChildren().front());
    node->removeFromParentAndCleanup(false);
    if (auto* piece = dynamic_cast<BoxSprite*>(node.get())) {
        piece->standAnimation();
        if (board_)
            board_->pieces.emplace_back(piece);
        // The piece comes back on the holder's cell, which may differ from the one it had when it
        // was pushed in.
        piece->setPos(row_, column_);
    }
    if (board_)
        board_->getLayer(Board::ZOrder::Pieces)->addChild(node);
    return node;
}

// ---- effects

void BoxSprite::showSwapEffect() {
    if (!board_)
        return;
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(kStarPicture);
    if (!texture)
        return;
    std::vector<eng::SpriteFrame*> frames;
    // Frames run left to right, then down: frame 5 is column 1, row 1 of the strip, at (60, 64).
    // All 12 last 12 * 0.04 = 0.48 s.
    for (int i = 0; i < kStarFrames; ++i)
        frames.push_back(
            eng::SpriteFrame::create(texture, eng::Rect((i % kStarPerRow) * kStarWidth, (i / kStarPerRow) * kStarHeight,
                                                        kStarWidth, kStarHeight)));
    auto* star = eng::Sprite::createWithSpriteFrame(frames.front());
    star->setPosition(getPosition());
    // The star belongs to the board and not to the piece, so it stays where the swap began while
    // the piece moves on.
    board_->addChild(star, kStarZ);
    star->runAction(eng::Sequence::create(eng::Animate::create(eng::Animation::create(frames, kStarFrameDelay)),
                                          eng::RemoveSelf::create()));
}

BoxSprite* BoxSprite::changeBoxSprite(CandyAndTargetID kind, bool virtualDestroy) {
    if (!board_)
        return nullptr;
    zq::SoundManager::getInstance().playSound(kChangeSound, false, 1.0f, nullptr);
    // Must be set before the removal below, because _clean adds scoreValue to the score.
    scoreValue = kChangedPieceScore;
    eng::Ptr<BoxSprite> keep(this);
    Board* board = board_;
    // Off the list before destroy, so _clean no longer finds the piece there and the change does
    // not set the controller's obstacle mark.
    std::erase_if(board->pieces, [this](const auto& p) { return p.get() == this; });
    // An explore energy piece that turns into a coloured one of another sort may still count for
    // its goal. In the other cases goalEligible goes off, and _clean stops before countForGoals.
    bool keepsGoal = kind::isExploreEnergy(kind_) && kind::isColourBearing(kind) && !kind::isExploreEnergy(kind);
    if (!keepsGoal)
        goalEligible = false;
    // The qualified call skips the family's override, so a special piece goes without its own
    // effect, by the standard removal only.
    if (virtualDestroy)
        destroy();
    else
        BoxSprite::destroy();
    // Made last, from the saved board pointer; keep holds this object, so its row and column can
    // still be read. Null when the board makes no piece of that kind.
    BoxSprite* made = board->createBoxSprite(kind);
    if (made)
        made->setPos(row_, column_);
    return made;
}
