/*
 * Lets the colour piece's death run once, with its variant fixed.
 */
#include "Classes/board/HorizontalBoxSprite.h"

void HorizontalBoxSprite::destroy() {
    if (dying)
        return;
    randomDeathVariant = false;
    ColorBoxSprite::destroy();
}
