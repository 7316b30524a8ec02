/*
 * Builds a road tile, clearing breakable_ once the base has set up.
 */
#include "Classes/board/ExploreRoadSprite.h"

bool ExploreRoadSprite::initWithType(CandyAndTargetID kind) {
    bool ok = BoxSprite::initWithType(kind);
    breakable_ = false;
    return ok;
}
