/*
 * Sets up the gift unmovable and closed until open() makes it breakable.
 */
#include "Classes/board/ExploreGiftSprite.h"

bool ExploreGiftSprite::initWithType(CandyAndTargetID kind) {
    bool ok = BoxSprite::initWithType(kind);
    movable_ = false;
    breakable_ = false;
    return ok;
}
