/*
 * Sets up a fixed, breakable cover whose destruction a charger in the same cell absorbs.
 */
#include "Classes/board/MaskBoxSprite.h"

#include "Classes/board/ObstacleHit.h"

bool MaskBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void MaskBoxSprite::destroy() {
    Board* board = getBoard();
    if (!board || dying)
        return;
    if (BoxSprite* charger = board->getTop(getRow(), getCol()).second; charger && charger->getType() == kind::Charger) {
        charger->destroy();
        return;
    }
    // The cover word is cleared only while it still names a mask, so another cover's word is kept.
    if (CellInfo* cell = board->getCellInfo(getRow(), getCol()); cell && cell->covers[0] == kind::Mask)
        cell->covers[0] = 0;
    BoxSprite::destroy();
}
