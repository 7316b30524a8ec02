// The standard movements of a piece: the swap, the stick bump, path following and the landing bounce.
#include "Classes/board/Board.h"
#include "Classes/board/BoxSprite.h"
#include "Classes/board/LevelController.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace {

constexpr float kSwapSeconds = 0.2f;
constexpr float kSwapHalf = kSwapSeconds / 2;
// The front piece grows by 30 % over the other, which shrinks to half.
constexpr float kFrontScale = 0.936f, kBackScale = 0.36f;
constexpr int kFrontRaise = 10;

constexpr float kStickBump = 25.0f, kStickHalf = 0.1f;

constexpr float kLegSeconds = 0.07f;

constexpr float kBounceFar = 6.0f, kBounceNear = 3.0f, kBounceFarSeconds = 0.08f, kBounceNearSeconds = 0.02f;

// Board y grows upwards, so Up is positive. Any other direction gives no offset, and the bump then
// stays on the spot.
eng::Vec2 stickOffset(SlideDirection d) {
    switch (d) {
    case SlideDirection::Up: return {0, kStickBump};
    case SlideDirection::Down: return {0, -kStickBump};
    case SlideDirection::Left: return {-kStickBump, 0};
    case SlideDirection::Right: return {kStickBump, 0};
    default: return {0, 0};
    }
}

// The bounce goes against the fall: a piece falling left bounces right.
bool bounceDirection(int32_t gravity, eng::Vec2& out) {
    switch (static_cast<Gravity>(gravity)) {
    case Gravity::Left: out = {1, 0}; return true;
    case Gravity::Right: out = {-1, 0}; return true;
    case Gravity::Up: out = {0, -1}; return true;
    case Gravity::Down: out = {0, 1}; return true;
    }
    // The cell stores its gravity as a plain number; a value outside the four directions leaves
    // out untouched, and upspring then skips the bounce.
    return false;
}

} // namespace

void BoxSprite::go(int row, int column, bool front, std::function<void()> done) {
    // The books change at once, 0.2 s before the node arrives, so the rules already see the piece
    // in its new cell.
    row_ = row;
    column_ = column;
    state_ = State::Moving;
    int z = getLocalZOrder();
    if (front)
        setLocalZOrder(z + kFrontRaise);
    // The scales are absolute, not factors: 0.72 * 1.3 = 0.936 and 0.72 * 0.5 = 0.36. Each half
    // takes 0.1 s, so the scaling ends together with the move.
    auto* scale = eng::Sequence::create(eng::ScaleTo::create(kSwapHalf, front ? kFrontScale : kBackScale),
                                        eng::ScaleTo::create(kSwapHalf, kPieceScale));
    auto* move = eng::MoveTo::create(kSwapSeconds, cellCentre(row, column));
    // Depth and state are put back before done runs, so a callback that starts another movement
    // finds an idle piece and its new state is not overwritten.
    runAction(eng::Sequence::create(eng::Spawn::create(scale, move), eng::CallFunc::create([this, z, done] {
                                        setLocalZOrder(z);
                                        state_ = State::Idle;
                                        if (done)
                                            done();
                                    })));
}

void BoxSprite::collideStick(SlideDirection direction) {
    state_ = State::Moving;
    // Both moves aim at absolute points taken from the cell, so the piece ends exactly on its
    // centre even if it started slightly off.
    eng::Vec2 centre = cellCentre(row_, column_);
    runAction(eng::Sequence::create(eng::MoveTo::create(kStickHalf, centre + stickOffset(direction)),
                                    eng::MoveTo::create(kStickHalf, centre),
                                    eng::CallFunc::create([this] { state_ = State::Idle; })));
}

bool BoxSprite::addNextPt(const PathPos& leg) {
    if (leg.hasDelay()) {
        path_.push_back(leg);
        return true;
    }
    // goNextPt empties path_ as soon as its steps are built, so only legs not yet started are
    // compared.
    bool repeated =
        std::any_of(path_.begin(), path_.end(), [&](const PathPos& p) { return !p.hasDelay() && p.sameTarget(leg); });
    if (repeated)
        return false;
    path_.push_back(leg);
    // The cell runs ahead of the node. The exit test in goNextPt relies on this to look at the end
    // of the path.
    row_ = leg.row;
    column_ = leg.column;
    if (leg.portal && board_ && board_->getController())
        if (Board* other = board_->getController()->getBoard(leg.jumpBoard))
            board_ = other;
    return true;
}

void BoxSprite::takeTreasureOffBooks() {
    LevelController* controller = board_ ? board_->getController() : nullptr;
    if (!controller)
        return;
    auto& list = board_->pieces;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    // A treasure already taken off is not in the list, so a second call changes nothing and the
    // quota drops only once.
    if (it == list.end())
        return;
    --controller->dropQuota[kind::Treasure];
    list.erase(it);
    controller->treasureDropped = false;
}

void BoxSprite::goNextPt() {
    // Reads the cell and board that addNextPt has already advanced, so it asks where the path
    // ends, not where the node is now.
    auto onExit = [this] {
        const CellInfo* cell = board_ ? board_->getCellInfo(row_, column_) : nullptr;
        return kind_ == kind::Treasure && cell && cell->exit;
    };
    // Legs added during a fall wait in path_, and the callback at the end of the running sequence
    // calls goNextPt again for them. A treasure whose new legs reach an exit leaves the books now
    // and is destroyed after that second run.
    if (state_ == State::Falling) {
        if (onExit())
            takeTreasureOffBooks();
        return;
    }
    state_ = State::Falling;
    lastPosition_ = getPosition();
    // Ends a landing bounce too, whose last step would otherwise set an older state over Falling.
    stopAllActions();
    setOpacity(255);
    fallen = true;
    ++pathCount_;

    std::vector<eng::FiniteTimeAction*> steps;
    for (const PathPos& leg : path_) {
        // A wait leg, 0 included, ends by showing the piece, which may have been hidden until
        // then. A wait of 0.1 s and three moves take 0.1 + 3 * 0.07 = 0.31 s.
        if (leg.delay >= 0.0f) {
            steps.push_back(eng::DelayTime::create(leg.delay));
            steps.push_back(eng::Show::create());
        } else if (leg.portal) {
            eng::Vec2 at = cellCentre(leg.jumpRow, leg.jumpColumn);
            steps.push_back(eng::CallFunc::create([this, at] {
                if (eng::Node* layer = board_ ? board_->getLayer(Board::ZOrder::Pieces) : nullptr)
                    if (getParent() != layer) {
                        // Changing the layer drops the parent's reference, so keep bridges the
                        // gap. Removal without cleanup lets this very sequence go on in the new
                        // layer.
                        eng::Ptr<BoxSprite> keep(this);
                        removeFromParentAndCleanup(false);
                        layer->addChild(this);
                    }
                setPosition(at);
            }));
        } else {
            steps.push_back(eng::MoveTo::create(kLegSeconds, cellCentre(leg.row, leg.column)));
        }
    }
    bool destroyAtEnd = false;
    if (onExit()) {
        takeTreasureOffBooks();
        destroyAtEnd = true;
    }
    path_.clear();
    steps.push_back(eng::CallFunc::create([this, destroyAtEnd] {
        // Idle has to come first: goNextPt returns early while the state is still Falling.
        state_ = State::Idle;
        if (destroyAtEnd)
            destroy();
        else if (!path_.empty())
            goNextPt();
    }));
    runAction(eng::Sequence::create(steps));
}

void BoxSprite::resetPathCount() {
    pathCount_ = 0;
    upspring();
}

void BoxSprite::upspring() {
    const CellInfo* cell = board_ ? board_->getCellInfo(row_, column_) : nullptr;
    if (!cell)
        return;
    State before = state_;
    eng::Vec2 d;
    if (!bounceDirection(cell->gravity, d))
        return;
    // Set only once a direction is known, since nothing would end the Landing state without a
    // bounce.
    state_ = State::Landing;
    // For a fall downwards: up 6 and back, then up 3 and back, 2 * 0.08 + 2 * 0.02 = 0.2 s. The
    // relative moves cancel out, so the piece ends where it began.
    auto* bounce = eng::Sequence::create(eng::MoveBy::create(kBounceFarSeconds, d * kBounceFar),
                                         eng::MoveBy::create(kBounceFarSeconds, -d * kBounceFar),
                                         eng::MoveBy::create(kBounceNearSeconds, d * kBounceNear),
                                         eng::MoveBy::create(kBounceNearSeconds, -d * kBounceNear),
                                         eng::CallFunc::create([this, before] { state_ = before; }));
    bounce->setTag(kLandingTag);
    runAction(bounce);
}
