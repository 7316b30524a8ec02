// The bookkeeping the end-of-move phases share with the pieces: arming the obstacles a hit may break, the battery
// counters fed by removed pieces, the chargers and elves recording their start, and the two tests of pending
// phases the controller asks about while the board settles.
#include "Classes/board/Board.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/ElfBoxSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"

#include <algorithm>

namespace {

// A piece held by a charger without a slot shows smaller under it.
constexpr float kChargerHeldScale = 0.6f;

bool inMatchList(const Board& board, const BoxSprite* piece) {
    return std::any_of(board.matchList.begin(), board.matchList.end(),
                       [piece](const eng::Weak<BoxSprite>& w) { return w.get() == piece; });
}

} // namespace

void Board::addBatteryColor(int colour) {
    batteryEnergy.try_emplace(colour, 0);
}

void Board::addBatteryEnergy(CandyColor colour) {
    auto it = batteryEnergy.find(static_cast<int>(colour));
    if (it != batteryEnergy.end())
        ++it->second;
}

int32_t Board::batteryEnergyOf(int colour) const {
    auto it = batteryEnergy.find(colour);
    return it == batteryEnergy.end() ? 0 : it->second;
}

bool Board::hasChargerBoxsRun() const {
    return std::any_of(chargers.begin(), chargers.end(), [](const ChargeBoxSprite* c) { return c->hasEnergesis(); });
}

bool Board::anyFlipFloorToTurn() const {
    return std::any_of(flipFloors.begin(), flipFloors.end(),
                       [](const FlipFloorBoxSprite* f) { return f->isNeedFlip(); });
}

void Board::changeIsCanBeTrigger(int row, int column, bool checkList) {
    if (!inBoard(row, column))
        return;
    BoxSprite* cover = getTop(row, column).first;
    auto qualifies = [&](BoxSprite* p) {
        return p && cheakIsCanBeTriggerBoxSprite(p->getType()) && !(checkList && inMatchList(*this, p));
    };
    if (qualifies(cover)) {
        cover->canBeTriggered = true;
        return;
    }
    BoxSprite* piece = getCandy(row, column, false);
    if (qualifies(piece))
        piece->canBeTriggered = true;
}

void Board::initAllElfsWithCreateData() {
    for (auto& p : pieces)
        if (auto* elf = dynamic_cast<ElfBoxSprite*>(p.get()))
            elf->initCreateCellData();
}

void Board::initAllChargeWithCreateData() {
    chargers.clear();
    for (auto& t : tops) {
        auto* charger = dynamic_cast<ChargeBoxSprite*>(t.get());
        if (!charger)
            continue;
        BoxSprite* piece = getCandy(charger->getRow(), charger->getCol(), false);
        if (!piece)
            continue;
        charger->initWithCopyType(piece->getType());
        chargers.push_back(charger);
        if (!charger->pushToSlot(piece))
            piece->setScale(kChargerHeldScale);
    }
}
