/*
 * Turns random death variants off, then removes the piece once.
 */
#include "Classes/board/VerticalBoxSprite.h"

void VerticalBoxSprite::destroy() {
    if (dying)
        return;
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}
