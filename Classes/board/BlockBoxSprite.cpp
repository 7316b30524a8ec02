#include "Classes/board/BlockBoxSprite.h"

bool BlockBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}
