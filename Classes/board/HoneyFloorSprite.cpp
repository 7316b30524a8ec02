/*
 * Clears the honey's floor word and then removes the sprite, unless a charger takes the hit or the
 * floor is already dying.
 */
#include "Classes/board/HoneyFloorSprite.h"

#include "Classes/board/ObstacleHit.h"

void HoneyFloorSprite::destroy() {
    if (obstacle::chargerTakesHit(*this) || dying)
        return;
    Board* board = getBoard();
    if (!board)
        return;
    if (CellInfo* cell = board->getCellInfo(getRow(), getCol()))
        cell->floors[0] = 0;
    BoxSprite::destroy();
}
