/*
 * Lists the pieces an infection block could infect without changing them, so the caller makes the
 * choice.
 */
#include "Classes/board/InfectionBlockBoxSprite.h"

#include "Classes/board/ObstacleHit.h"

bool InfectionBlockBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = false;
    return BoxSprite::initWithType(kind);
}

void InfectionBlockBoxSprite::destroy() {
    // The base destroy is not called, so nothing here starts the block's removal; only its state
    // goes back to idle.
    setState(State::Idle);
}

std::vector<BoxSprite*> InfectionBlockBoxSprite::getCanInfectBoxSprite() {
    std::vector<BoxSprite*> found;
    Board* board = getBoard();
    if (!board)
        return found;
    for (int row = getRow() - 1; row <= getRow() + 1; ++row)
        for (int column = getCol() - 1; column <= getCol() + 1; ++column) {
            if (row == getRow() && column == getCol())
                continue;
            // A block in row 0 asks for row -1 too; the bounds are left to openCell, and a null
            // cell is skipped.
            const CellInfo* cell = obstacle::openCell(*board, row, column);
            if (!cell || cell->isHaveTop())
                continue;
            BoxSprite* piece = board->getCandy(row, column, false);
            if (piece && kind::isColourBearing(piece->getType()))
                found.push_back(piece);
        }
    return found;
}
