/*
 * Removes the ball as a colour piece once, but leaves the hit to BoxSprite::destroy under a
 * charger cover.
 */
#include "Classes/board/ChanegColorBallSprite.h"

#include "Classes/board/Board.h"

void ChanegColorBallSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    if (cover && cover->getType() == kind::Charger) {
        BoxSprite::destroy();
        return;
    }
    if (!dying)
        ColorBoxSprite::destroy();
}
