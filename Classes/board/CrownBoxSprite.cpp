/*
 * Sets its flags before the base set-up and passes hits on until it is dying.
 */
#include "Classes/board/CrownBoxSprite.h"

bool CrownBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void CrownBoxSprite::destroy() {
    if (dying)
        return;
    BoxSprite::destroy();
}
