#include "Classes/board/BlockBoxSprite.h"

#include "Classes/board/ObstacleHit.h"

namespace {

constexpr const char* kBreakSound = "sounds/battle_wood_break.mp3";

} // namespace

bool BlockBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    // The break sound is played by every hit, not only by the last one.
    playDeathSound = false;
    bool looked = BoxSprite::initWithType(kind);
    updateLevelLabel(kind - kind::Block + 1);
    return looked;
}

void BlockBoxSprite::destroy() {
    if (obstacle::chargerTakesHit(*this) || !obstacle::takeArmedHit(*this))
        return;
    obstacle::playSound(kBreakSound);
    CandyAndTargetID k = getType();
    if (k > kind::Block) {
        showDeadEffect(nullptr);
        initWithType(k - 1);
        return;
    }
    BoxSprite::destroy();
}
