/*
 * Turns one touch gesture into one swap request for the owner. The press stores a point, not a
 * piece; a later move or release, depending on the mode, resolves both cells and asks the board
 * whether they may swap.
 */
#include "Classes/board/NormalSwapInteraction.h"

#include "Classes/board/Board.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/SwapClass.h"

void NormalSwapInteraction::onEnter() {
    start_.reset();
    first_ = nullptr;
    second_ = nullptr;
}

void NormalSwapInteraction::handleComplete() {
    owner_->onInteractionComplete(Interaction(first_.get(), second_.get()));
    // Clearing start_ makes the rest of the same gesture do nothing until the next press.
    onEnter();
}

void NormalSwapInteraction::handleTouchBegin(const eng::Vec2& point) {
    onEnter();
    if (!inputAllowed(true))
        return;
    BoxSprite* piece = pieceAt(point);
    if (piece && piece->isMovable())
        start_ = point;
}

void NormalSwapInteraction::handleTouchMove(const eng::Vec2& point) {
    if (!releaseMode_)
        handleTouched(point);
}

void NormalSwapInteraction::handleTouchEnd(const eng::Vec2& point) {
    if (releaseMode_)
        handleTouched(point);
}

void NormalSwapInteraction::handleTouched(const eng::Vec2& point) {
    if (!start_ || !inputAllowed(true))
        return;
    // Looked up afresh, because the pressed cell may hold another piece by now.
    BoxSprite* first = pieceAt(*start_);
    BoxSprite* second = pieceAt(point);
    if (!second || !second->isMovable() || !first)
        return;
    // Still in the pressed cell: start_ stays, so sliding on can finish the move.
    if (first->getRow() == second->getRow() && first->getCol() == second->getCol())
        return;
    const int allowed = board()->canBeSwaped(first, second);
    // A stick between the cells still completes the gesture: the swap bounces off it.
    if (allowed != swaprule::kAllowed && allowed != swaprule::kBlockedByStick)
        return;
    first_ = first;
    second_ = second;
    handleComplete();
}
