/*
 * Lets a movable piece be collected only on an exit cell, with its own sound in place of the death
 * sound.
 */
#include "Classes/board/TreasureBoxSprite.h"

#include "Classes/board/ObstacleHit.h"

namespace {

constexpr const char* kCollectSound = "sounds/battle_treasure_land.mp3";

} // namespace

bool TreasureBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = false;
    // It sounds its landing on the exit instead of a death.
    playDeathSound = false;
    return BoxSprite::initWithType(kind);
}

void TreasureBoxSprite::destroy() {
    // The charger is asked first, so it can take the hit even when the piece stands on an exit.
    if (obstacle::chargerTakesHit(*this) || dying)
        return;
    Board* board = getBoard();
    const CellInfo* cell = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    if (!cell || !cell->exit) {
        setState(State::Idle);
        return;
    }
    obstacle::playSound(kCollectSound);
    BoxSprite::destroy();
}
