/*
 * Takes one layer off a wooden floor for each hit, changing the sprite and the cell's first floor
 * entry together. A charger above is tested first and ends the floor at once, without sound or
 * dead effect.
 */
#include "Classes/board/BoardBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

namespace {

constexpr const char* kBreakSound = "sounds/battle_wood_break.mp3";
constexpr int kFloorLayer1 = 1;

} // namespace

void BoardBoxSprite::destroy() {
    Board* board = getBoard();
    CellInfo* cell = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    if (!cell)
        return;
    BoxSprite* cover = board->getTop(getRow(), getCol()).first;
    if (cover && cover->getType() == kind::Charger) {
        cell->floors[0] = 0;
        dying = true;
        _clean();
        return;
    }
    if (dying || getState() == State::Removing)
        return;
    zq::SoundManager::getInstance().playSound(kBreakSound, false, 1.0f, nullptr);
    CandyAndTargetID k = getType();
    if (k == kind::Wood + 1 || k == kind::Wood + 2) {
        // Kind 22 becomes 21 and 21 becomes 20, in the cell as well as in the sprite; kind 20 goes
        // on to the last step below.
        cell->setBottomType(k - 1, kFloorLayer1);
        showDeadEffect(nullptr);
        initWithType(k - 1);
        return;
    }
    // The last layer: only the wood's own floor layer is cleared.
    cell->floors[0] = 0;
    BoxSprite::destroy();
}
