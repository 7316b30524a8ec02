/*
 * Collects the touches of two boosters and hands the result to the owner, which receives both
 * pieces for an exchange and an empty Interaction for a refresh.
 */
#include "Classes/board/ExchangeInteraction.h"

#include "Classes/board/Board.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/SwapClass.h"

void ExchangeInteraction::handleComplete() {
    owner_->onInteractionComplete(Interaction(first_.get(), second_.get()));
}

void ExchangeInteraction::handleTouchBegin(const eng::Vec2& point) {
    if (!inputAllowed(false))
        return;
    BoxSprite* piece = pieceAt(point);
    if (!piece || !board()->canUseExchange(piece))
        return;
    first_ = piece;
    board()->drawExchangeItem(piece);
}

void ExchangeInteraction::handleTouchMove(const eng::Vec2& point) {
    // Held weakly: if the chosen piece disappears during the touch, this is null and the slide is
    // ignored.
    BoxSprite* first = first_.get();
    if (!first || !inputAllowed(false))
        return;
    BoxSprite* piece = pieceAt(point);
    if (!piece || !piece->isMovable())
        return;
    if (piece->getRow() == first->getRow() && piece->getCol() == first->getCol())
        return;
    // A stick between the two is accepted as well; other refusals leave the first piece chosen.
    const int allowed = board()->canBeSwaped(first, piece);
    if (allowed != swaprule::kAllowed && allowed != swaprule::kBlockedByStick)
        return;
    second_ = piece;
    handleComplete();
}

void RefreshInteraction::useProp() {
    owner_->onInteractionComplete(Interaction());
}
