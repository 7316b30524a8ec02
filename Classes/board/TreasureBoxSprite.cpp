#include "Classes/board/TreasureBoxSprite.h"

bool TreasureBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = false;
    return BoxSprite::initWithType(kind);
}
