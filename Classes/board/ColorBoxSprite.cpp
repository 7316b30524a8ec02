#include "Classes/board/ColorBoxSprite.h"

bool ColorBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}
