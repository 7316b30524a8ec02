/*
 * Asks the level for its current board on every call, so a change of board needs no update here;
 * with no board, input is refused and no piece is found.
 */
#include "Classes/board/BaseInteraction.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

Board* BaseInteraction::board() const {
    return level_ ? level_->getCurrentBoard() : nullptr;
}

bool BaseInteraction::inputAllowed(bool swap) const {
    Board* b = board();
    if (!b || b->getBoardState() != BoxSprite::State::Idle || level_->victoryMark || level_->delaying)
        return false;
    return !swap || !b->isRunning();
}

BoxSprite* BaseInteraction::pieceAt(const eng::Vec2& point) const {
    Board* b = board();
    return b ? b->getTouchBoxSprite(b->pieces, point) : nullptr;
}
