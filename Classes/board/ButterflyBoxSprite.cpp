/*
 * Removes a butterfly by flying it to another cell and striking there. destroy() launches it once,
 * attack() settles the target and holds the piece on it, initFlyTrack() chooses a track, and fly()
 * runs either a Bezier curve or a spline through points. Both flights end in flyComplete(), which
 * strikes, releases the locked cells and hands the butterfly to ColorBoxSprite::destroy(). Named
 * schedules keep it facing its way while the move action runs.
 */
#include "Classes/board/ButterflyBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kFlyingLookZ = 10;
constexpr int kTrailZ = 9;
constexpr float kTrailBelow = 20.0f;
constexpr float kFacingInterval = 0.1f;
// Tenths of the way towards the target that the straight flight's second control point may lie (0 to 8).
constexpr long kControlTenths = 9;
// The curved flight's unit grows by 0.01 to 0.05 s each time.
constexpr long kUnitGrowthSteps = 5;
constexpr float kUnitGrowthStep = 0.01f;
// A turn towards a heading this far from straight up takes longer.
constexpr float kWideTurn = 80.0f;
constexpr float kWideTurnFactor = 1.3f;
constexpr int kRightColumn = Board::kSize - 1;

constexpr const char* kFaceTarget = "faceToTargetPoint";
constexpr const char* kFaceNext = "faceToNextPoint";
constexpr const char* kRefresh = "refreshTargetPoint";

bool lrandBit() {
    return eng::random::lrand48() % 2 == 1;
}

// The removal a landing gives the piece it lands on.
DeleteOptions landingHit(const BoxSprite* piece) {
    DeleteOptions o;
    o.fire = true;
    o.deadEffect = true;
    o.apply = true;
    o.dieSound = kind::isPlainColour(piece->getType());
    return o;
}

} // namespace

void ButterflyBoxSprite::destroy() {
    Board* board = getBoard();
    if (!board)
        return;
    LevelController* controller = board->getController();
    BoxSprite* cover = board->getTop(getRow(), getCol()).first;
    // These cases skip the flight. They are tested before takingOff_, so a butterfly already in
    // the air also goes this way if destroy() is called after the level has finished.
    if ((cover && cover->getType() == kind::Charger) || (controller && controller->finished) || !goalEligible) {
        ColorBoxSprite::destroy();
        return;
    }
    if (takingOff_)
        return;
    // Set before deleteOthers(), so a destroy() that comes back to this piece from there finds it
    // already leaving.
    takingOff_ = true;
    deleteOthers();
    attack();
}

// Whether the butterfly starts on golden floor goes into the board's choice and is kept for
// flyComplete(). A target row or column of -1 counts as no target.
void ButterflyBoxSprite::findTarget(const CellSet& spared) {
    Board* board = getBoard();
    if (!board)
        return;
    board->addButterflyTargetLockVec({getRow(), getCol()});
    const CellInfo* cell = board->getCellInfo(getRow(), getCol());
    golden_ = cell && cell->hasGoldenFloor();
    IntPos target = board->findTarget(golden_, spared);
    targetRow_ = target[0];
    targetColumn_ = target[1];
}

void ButterflyBoxSprite::attack() {
    Board* board = getBoard();
    changeLayerAndCreateFlyingAni();
    // A target chosen by an earlier findTarget() call, perhaps with spared cells, is kept.
    if (!isHaveTarget())
        findTarget({});
    if (!isHaveTarget()) {
        // With nowhere to go, no flight starts and flyComplete() will not run, so the lock on its
        // own cell has to be given back here.
        board->deleteButterflyTargetLockVec({getRow(), getCol()});
        ColorBoxSprite::destroy();
        return;
    }
    board->changeIsCanBeTrigger(targetRow_, targetColumn_, false);
    // The piece stays in Removing during the flight; the landing sets it back to Idle before
    // striking. A treasure is not held.
    if (BoxSprite* piece = board->getCandy(targetRow_, targetColumn_, true))
        if (piece->getType() != kind::Treasure)
            piece->setState(State::Removing);
    initFlyTrack();
    fly();
}

void ButterflyBoxSprite::changeLayerAndCreateFlyingAni() {
    zq::AniPlayer* look = getAnimation();
    Board* board = getBoard();
    if (!look || !board)
        return;
    eng::Node* layer = board->getLayer(Board::ZOrder::InFlight);
    if (layer && getParent() != layer) {
        // Leaving the parent may drop the last reference, so this one keeps the butterfly alive
        // until the new layer has it.
        eng::Ptr<ButterflyBoxSprite> keep(this);
        removeFromParent();
        layer->addChild(this, getLocalZOrder());
    }
    // Read before the look is removed, since the new look and the trail are placed from it.
    eng::Vec2 at = look->getPosition();
    removeChild(look);
    // The flying look replaces the sitting one, frame and all; the node keeps its size for its children's places.
    setTextureRect(eng::Rect(0, 0, 0, 0), false, getContentSize());
    const zorm::Element* e = getElement();
    if (auto second = e ? PlayEffectLogic::animationOf(e->anim5) : std::nullopt)
        if (zq::AniPlayer* flying = zq::AniPlayer::create(*second)) {
            flying->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
            flying->setPosition(at);
            addChild(flying, kFlyingLookZ);
        }
    PlayEffectLogic::createParticle(this, kTrail, at - eng::Vec2(0, kTrailBelow), kTrailZ);
}

// Passing the x difference first measures the angle clockwise from straight up, as a rotation
// needs it: a point equally far up and right gives 45, one straight left gives -90.
float ButterflyBoxSprite::headingTo(eng::Vec2 from, eng::Vec2 to) {
    return static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180.0 / std::numbers::pi);
}

// In the edge columns the looping tracks swing inwards: 1 and 2 to the right, 4 and 5 to the left.
// In an inner column at heading 60, a set bit gives track 1, a short swing right, and a clear bit
// gives 6, the long way round by the left. The limits differ at exactly -45: the right column
// takes track 4, an inner column 3 or 0.
int ButterflyBoxSprite::trackFor(float heading, int column, bool belowTarget, bool bit) {
    if (heading == 0.0f)
        return belowTarget ? 0 : column == kRightColumn ? 5 : 2;
    if (column == 0)
        return heading <= 45.0f ? 0 : heading <= 135.0f ? 1 : 2;
    if (column == kRightColumn)
        return heading > -45.0f ? 0 : heading >= -135.0f ? 4 : 5;
    if (heading > 0.0f)
        return heading <= 45.0f ? (bit ? 6 : 0) : heading <= 135.0f ? (bit ? 1 : 6) : (bit ? 2 : 6);
    return heading >= -45.0f ? (bit ? 3 : 0) : heading >= -135.0f ? (bit ? 4 : 3) : (bit ? 5 : 3);
}

void ButterflyBoxSprite::initFlyTrack() {
    targetPoint_ = BoxSprite::cellCentre(targetRow_, targetColumn_);
    float heading = headingTo(getPosition(), targetPoint_);
    // The bit is drawn only where trackFor() reads it.
    bool bit = getCol() > 0 && getCol() < kRightColumn && heading != 0.0f ? lrandBit() : false;
    track_ = trackFor(heading, getCol(), getRow() < targetRow_, bit);
}

void ButterflyBoxSprite::fly() {
    zq::SoundManager::getInstance().playSound(kFlightSound, false, 1.0f, nullptr);
    if (track_ == 0)
        curveLineFly();
    else
        curveWithPointsFly();
}

// Turns once over flightUnit_, then corrects the facing every 0.1 s, because the direction to the
// target keeps changing along a curve. The correction waits for the turn to end, or both would set
// the rotation.
void ButterflyBoxSprite::rotateToTarget(eng::Vec2 point) {
    eng::Weak<ButterflyBoxSprite> weak(this);
    runAction(eng::Sequence::create(
        eng::RotateTo::create(flightUnit_, headingTo(getPosition(), point)), eng::CallFunc::create([weak] {
            if (ButterflyBoxSprite* self = weak.get())
                self->schedule([self](float dt) { self->faceToTargetPoint(dt); }, kFacingInterval, kFaceTarget);
        })));
}

void ButterflyBoxSprite::faceToTargetPoint(float) {
    setRotation(headingTo(getPosition(), targetPoint_));
}

void ButterflyBoxSprite::faceToNextPoint(float) {
    setRotation(headingTo(getPosition(), nextPoint_));
}

void ButterflyBoxSprite::curveLineFly() {
    rotateToTarget(targetPoint_);
    eng::Vec2 start = getPosition(), way = targetPoint_ - start;
    // Separate draws give each axis 0.0 to 0.8, and unequal ones bend the path. With way = (100,
    // 200), tx = 0.8 and ty = 0.2 the control point lies at start + (80, 40), off the straight
    // line.
    float tx = static_cast<float>(eng::random::lrand48() % kControlTenths) / 10.0f;
    float ty = static_cast<float>(eng::random::lrand48() % kControlTenths) / 10.0f;
    eng::BezierConfig curve;
    curve.controlPoint1 = start;
    curve.controlPoint2 = start + eng::Vec2(way.x * tx, way.y * ty);
    curve.endPosition = targetPoint_;
    eng::Weak<ButterflyBoxSprite> weak(this);
    runAction(eng::Sequence::create(eng::EaseSineInOut::create(eng::BezierTo::create(3 * flightUnit_, curve)),
                                    eng::CallFunc::create([weak] {
                                        if (ButterflyBoxSprite* self = weak.get())
                                            self->flyComplete();
                                    })));
}

void ButterflyBoxSprite::curveWithPointsFly() {
    const eng::Vec2 s = getPosition();
    const float d = kCellSpan;
    const eng::Vec2 upRight(s.x + d, s.y + d), right(s.x + 2 * d, s.y), downRight(s.x + d, s.y - d);
    const eng::Vec2 upLeft(s.x - d, s.y + d), left(s.x - 2 * d, s.y), downLeft(s.x - d, s.y - d);
    // Tracks 1 to 3 swing right and 4 to 6 left, each adding one more point to the loop; 6 is the
    // default case.
    switch (track_) {
    case 1: curvePoints_ = {upRight}; break;
    case 2: curvePoints_ = {upRight, right}; break;
    case 3: curvePoints_ = {upRight, right, downRight}; break;
    case 4: curvePoints_ = {upLeft}; break;
    case 5: curvePoints_ = {upLeft, left}; break;
    default: curvePoints_ = {upLeft, left, downLeft}; break;
    }
    curvePoints_.push_back(targetPoint_);
    flightUnit_ += static_cast<float>(eng::random::lrand48() % kUnitGrowthSteps + 1) * kUnitGrowthStep;
    const auto n = static_cast<float>(curvePoints_.size());
    // The minimum matters only for tracks 1 and 4, which have two points: a unit of 0.53 gives
    // 1.06 s, raised to 1.4. Three points take 1.59 s and four 2.12 s.
    const float duration = std::max(flightUnit_ * n, kMinCurvedFlight);

    std::vector<eng::Vec2> spline{s};
    spline.insert(spline.end(), curvePoints_.begin(), curvePoints_.end());
    nextPointIndex_ = 0;
    // The first point is set at once, because the schedule waits duration / n before its first
    // tick. The ticks then bring in the remaining points.
    refreshTargetPoint(0);
    schedule([this](float dt) { refreshTargetPoint(dt); }, duration / n, kRefresh);
    eng::Weak<ButterflyBoxSprite> weak(this);
    runAction(
        eng::Sequence::create(eng::CardinalSplineTo::create(duration, spline, -1.0f), eng::CallFunc::create([weak] {
                                  if (ButterflyBoxSprite* self = weak.get())
                                      self->flyComplete();
                              })));
}

void ButterflyBoxSprite::refreshTargetPoint(float) {
    if (nextPointIndex_ >= static_cast<int>(curvePoints_.size())) {
        unschedule(kRefresh);
        return;
    }
    nextPoint_ = curvePoints_[static_cast<std::size_t>(nextPointIndex_++)];
    // The old facing has to stop before the new turn begins, or it would keep overwriting the
    // rotation.
    unschedule(kFaceTarget);
    unschedule(kFaceNext);
    float heading = headingTo(getPosition(), nextPoint_);
    float turn = std::abs(heading) > kWideTurn ? flightUnit_ * kWideTurnFactor : flightUnit_;
    eng::Weak<ButterflyBoxSprite> weak(this);
    runAction(eng::Sequence::create(eng::RotateTo::create(turn, heading), eng::CallFunc::create([weak] {
                                        if (ButterflyBoxSprite* self = weak.get())
                                            self->schedule([self](float dt) { self->faceToNextPoint(dt); },
                                                           kFacingInterval, kFaceNext);
                                    })));
}

void ButterflyBoxSprite::flyComplete() {
    unschedule(kFaceTarget);
    unschedule(kFaceNext);
    unschedule(kRefresh);
    Board* board = getBoard();
    CellInfo* cell = board ? board->getCellInfo(targetRow_, targetColumn_) : nullptr;
    if (!board || !cell) {
        releaseLocks();
        ColorBoxSprite::destroy();
        return;
    }
    BoxSprite* standing = board->getCandy(targetRow_, targetColumn_, false);
    // Gold spreads only from a butterfly that set off from golden floor, and only to an uncovered
    // cell. This comes before the strike, which may remove the piece whose type is read here.
    if (golden_ && !cell->hasTop() && standing && kind::isColourBearing(standing->getType()))
        cell->setBottomTypeAsGoldenFloor(standing->getType(), kind::GoldenMarker);

    BoxSprite* piece = board->getCandy(targetRow_, targetColumn_, true);
    const CandyColor colour = kind::colourOf(getType());
    if (mode_ == Row || mode_ == Column || mode_ == Blast) {
        if (piece)
            piece->setState(State::Idle);
        CandyAndTargetID fired = kind::ofColour(mode_ == Row      ? kind::HorizontalStripe
                                                : mode_ == Column ? kind::VerticalStripe
                                                                  : kind::Bomb,
                                                colour);
        // A butterfly's line takes its own cell too, shows its particle and holds other butterflies back.
        board->doSpecialItemLogic(fired, targetRow_, targetColumn_, false, {}, true, true, false);
    } else if (piece) {
        hitTarget(piece, cell);
    } else {
        hitCellWithoutPiece();
    }
    // The locks go first, while the board and the butterfly's own row and column can still be
    // read. The base destroy() is named because this class's own would normally find takingOff_
    // set and return.
    releaseLocks();
    ColorBoxSprite::destroy();
}

void ButterflyBoxSprite::hitTarget(BoxSprite* piece, const CellInfo* cell) {
    Board* board = getBoard();
    if (cell->hasTop()) {
        piece->setState(State::Idle);
        board->changeIsCanBeTrigger(targetRow_, targetColumn_, false);
        board->deleteBoxSprite(piece, landingHit(piece));
        return;
    }
    // An uncovered treasure is left alone; attack() did not change its state, so there is nothing
    // to undo.
    if (piece->getType() == kind::Treasure)
        return;
    // Read before the deletion, after which the piece may no longer be there to ask.
    const bool butterfly = kind::isButterfly(piece->getType());
    piece->setFloorCollectWithCandyType(getType());
    piece->setIsDeleteOthers(false);
    piece->setState(State::Idle);
    board->deleteBoxSprite(piece, landingHit(piece));
    if (butterfly)
        board->addDestroyButterflyDelayTimes(track_ == 0 ? 2 : 1);
}

// At most one thing takes the hit: the cover, else the first floor, else the second. A charger is
// passed over, so the floors under it are tried instead.
void ButterflyBoxSprite::hitCellWithoutPiece() {
    Board* board = getBoard();
    Board::Pair covers = board->getTop(targetRow_, targetColumn_);
    BoxSprite* cover = covers.first ? covers.first : covers.second;
    if (cover && cover->getType() != kind::Charger) {
        board->changeIsCanBeTrigger(targetRow_, targetColumn_, false);
        cover->destroy();
        return;
    }
    Board::Pair floors = board->getBottom(targetRow_, targetColumn_);
    if (floors.first) {
        floors.first->destroy();
        return;
    }
    if (!floors.second)
        return;
    CandyAndTargetID k = floors.second->getType();
    if (kind::isExploreRoad(k) || kind::isConveyor(k) || k == kind::GoldenFloor || kind::isDyeingFloor(k) ||
        kind::isCollectFloor(k) || kind::isFlipFloor(k))
        return;
    floors.second->destroy();
}

void ButterflyBoxSprite::releaseLocks() {
    if (Board* board = getBoard()) {
        board->deleteButterflyTargetLockVec({targetRow_, targetColumn_});
        board->deleteButterflyTargetLockVec({getRow(), getCol()});
    }
}
