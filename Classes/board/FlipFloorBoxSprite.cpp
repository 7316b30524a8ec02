/*
 * Runs the flip cycle of a floor that shows or hides its cell's contents. Each `run` either
 * advances the tip stage or starts a turn, and both turns go through `doFlip`, which changes
 * visibility, kind and the cell's second floor word together. Turning up calls it after the
 * animation, turning down before it, so the contents stay hidden while either animation plays.
 */
#include "Classes/board/FlipFloorBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/SkeletonPlay.h"

#include "Classes/zormCore/component/animation/Spine.h"

#include <fmt/format.h>

namespace {

constexpr int kLookTrack = 0;
constexpr int kShineTrack = 1;

} // namespace

bool FlipFloorBoxSprite::initWithType(CandyAndTargetID kind) {
    usesSkeletonNode_ = true;
    bool made = BoxSprite::initWithType(kind);
    hideStillFrameUnderLook(*this);
    return made;
}

// The kind is already face down here, so `doFlip` only hides the contents and writes the floor
// word, without rebuilding the look.
void FlipFloorBoxSprite::doInitCheck() {
    if (!isFaceUp())
        doFlip(false);
}

void FlipFloorBoxSprite::doFlip(bool faceUp) {
    Board* board = getBoard();
    if (!board)
        return;
    int row = getRow(), column = getCol();
    for (BoxSprite* hidden :
         {board->getCandy(row, column, false), board->getTop(row, column).first, board->getBottom(row, column).first})
        if (hidden)
            hidden->setVisible(faceUp);
    CandyAndTargetID face = faceUp ? kind::FlipFloorUp : kind::FlipFloorDown;
    if (face != getType()) {
        // The kind goes with its own element's look: a new skeleton, so the floor keeps its place and scale.
        float scale = getScale();
        // Saved because a turn calls this while the state is Animating, which must last until the
        // turn's callback sets Idle.
        State state = getState();
        initWithType(face);
        setScale(scale);
        setState(state);
        setPos(row, column);
    }
    if (CellInfo* cell = board->getCellInfo(row, column))
        cell->floors[1] = face;
}

// From stage 1, two runs show stages 2 and 3 and return false; the third resets to 1 and turns. At
// stage 2 face up the animation is "stand02_tip02".
bool FlipFloorBoxSprite::run() {
    if (tip_ < kLastTip) {
        ++tip_;
        loopSkeleton(getSkeletonNode(), kLookTrack,
                     fmt::format(fmt::runtime(isFaceUp() ? kStandUp : kStandDown), tip_));
        return false;
    }
    tip_ = kFirstTip;
    setState(State::Animating);
    if (isFaceUp())
        turnDown();
    else
        turnUp();
    return true;
}

void FlipFloorBoxSprite::turnUp() {
    eng::Weak<FlipFloorBoxSprite> self(this);
    // The weak reference covers a floor that is gone before the animation ends.
    playSkeletonOnce(getSkeletonNode(), kLookTrack, kTurnUp, [self] {
        FlipFloorBoxSprite* floor = self.get();
        if (!floor)
            return;
        floor->doFlip(true);
        // The skeleton is fetched again because `doFlip` has just rebuilt the look for the new
        // kind.
        loopSkeleton(floor->getSkeletonNode(), kLookTrack, fmt::format(fmt::runtime(kStandUp), kFirstTip));
        loopSkeleton(floor->getSkeletonNode(), kShineTrack, kShine);
        floor->setState(State::Idle);
    });
}

void FlipFloorBoxSprite::turnDown() {
    doFlip(false);
    eng::Weak<FlipFloorBoxSprite> self(this);
    playSkeletonOnce(getSkeletonNode(), kLookTrack, kTurnDown, [self] {
        FlipFloorBoxSprite* floor = self.get();
        if (!floor)
            return;
        loopSkeleton(floor->getSkeletonNode(), kLookTrack, fmt::format(fmt::runtime(kStandDown), kFirstTip));
        floor->setState(State::Idle);
    });
}
