/*
 * Picks a booster's target on touch and applies the booster later, in a separate call. The touch
 * stores the target and reports it to the owner; `useProp` then reads it back. The subclasses
 * change only which board check accepts the piece and whether covers are tried first.
 */
#include "Classes/board/HammerInteraction.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelController.h"

bool HammerInteraction::accepts(BoxSprite* piece) const {
    return board()->canUseHammer(piece);
}

bool CrossInteraction::accepts(BoxSprite* piece) const {
    return board()->canUseCross(piece);
}

bool ColorInteraction::accepts(BoxSprite* piece) const {
    return board()->canUseColor(piece);
}

void HammerInteraction::handleComplete() {
    owner_->onInteractionComplete(Interaction(target_.get()));
}

void HammerInteraction::handleTouchBegin(const eng::Vec2& point) {
    if (!inputAllowed(false))
        return;
    Board* b = board();
    BoxSprite* piece = aimsAtCovers() ? b->getTouchBoxSprite(b->tops, point) : nullptr;
    // No cover, or a border, falls back to the piece at the same point.
    if (!piece || kind::isBorder(piece->getType()))
        piece = pieceAt(point);
    if (!piece || !piece->isBreakable() || state_ != kWaitingState || !accepts(piece))
        return;
    target_ = piece;
    handleComplete();
}

void HammerInteraction::useProp() {
    // The target is held weakly and may have gone since the touch; then nothing is recorded or
    // played.
    BoxSprite* target = target_.get();
    Board* b = board();
    if (!target || !b)
        return;
    // Location takes the column first, then the row.
    BoardHost::current().recordBooster(
        type_, {game::Location(target->getCol(), target->getRow(), level_->getCurrentBoardIndex())});
    b->usePropAfterAni(type_, target, true);
}
