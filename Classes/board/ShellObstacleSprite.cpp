/*
 * Pays out what a shell is worth when an armed hit takes it, before the base class destroys it;
 * without an armed hit nothing changes.
 */
#include "Classes/board/ShellObstacleSprite.h"

#include "Classes/board/ObstacleHit.h"

bool ShellObstacleSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void ShellObstacleSprite::destroy() {
    if (!obstacle::takeArmedHit(*this))
        return;
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    CandyAndTargetID k = getType();
    if (controller && kind::in(k, kind::TimeShell, kind::TimeShellLast)) {
        // The distance from the counted shell gives the steps: 418 - 415 = 3, so 15 seconds.
        controller->addTime(kSecondsPerStep * static_cast<float>(k - kind::TimedShell), false);
        // The time shells share one death look.
        randomDeathVariant = false;
    } else if (controller && k == kind::TimedShell) {
        ++controller->shellsCollected;
    }
    BoxSprite::destroy();
}
