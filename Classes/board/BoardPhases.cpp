// The obstacles' turn after a move. Once the board has come to rest after a move, `doSpecilBoxSpriteLogic` queues
// the end-of-move phases in their fixed order and then runs one phase per idle frame, so that a phase that starts
// animations makes the board busy and the controller waits before the next. With no move pending and the queue
// empty, the same call runs the board's idle duties. The phases' own work on each obstacle is the obstacle's
// family's (its header names the operation); this file holds the order, the flags and the arming.
#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/ChargerBoxSprite.h"
#include "Classes/board/CollectFloorSprite.h"
#include "Classes/board/ElfBoxSprite.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/StepBombBoxSprite.h"

#include <algorithm>

namespace {

// A piece held by a charger without a slot shows smaller under it.
constexpr float kChargerHeldScale = 0.6f;

// A phase that runs once: the queue drops it after its call.
std::function<bool()> once(std::function<void()> work) {
    return [work = std::move(work)] {
        work();
        return false;
    };
}

bool inMatchList(const Board& board, const BoxSprite* piece) {
    return std::any_of(board.matchList.begin(), board.matchList.end(),
                       [piece](const eng::Weak<BoxSprite>& w) { return w.get() == piece; });
}

// The step bombs count after every move; found by their family on the pieces, in the order created.
void countStepBombs(Board& board) {
    Board::Pieces copy = board.pieces;
    for (auto& p : copy)
        if (auto* bomb = dynamic_cast<StepBombBoxSprite*>(p.get()))
            bomb->step();
}

void queueEndOfMovePhases(Board& b) {
    auto& q = b.phaseQueue;
    if (b.hasChangeColourBalls)
        q.push_back(once([&b] { b.disposeChangeColorBalls(); }));
    if (!b.iceBroken)
        q.push_back(once([&b] { b.makeIceNeighbour(); }));
    q.push_back(once([&b] { b.ElfRun(); }));
    q.push_back(once([&b] {
        if (b.dyeingFloorRun())
            b.collectFloorPending = true;
        b.dyeingFloorPending = false;
    }));
    q.push_back([&b] { return b.deskLampRun(); });
    q.push_back(once([&b] {
        if (b.convoyersRun())
            b.collectFloorPending = true;
    }));
    if (!b.batteryEnergy.empty())
        q.push_back(once([&b] { b.recoverBattery(); }));
    if (!b.collectFloorPending)
        b.collectFloorPending = b.collectFloorRun();
    q.push_back(once([&b] { countStepBombs(b); }));
    if (!b.rockBroken) {
        b.rockPhaseArmed = true;
        q.push_back(once([&b] {
            if (!b.rockPhaseArmed)
                return;
            if (!b.rockBroken && !b.exploreRunning) {
                b.makeNewRock();
                b.rockPhaseArmed = false;
            }
            if (b.rockPhaseArmed)
                b.rockBroken = false;
        }));
    }
    q.push_back(once([&b] {
        if (b.chargerBoxsRun())
            b.collectFloorPending = true;
    }));
    q.push_back(once([&b] {
        if (b.flipFloorRun())
            b.collectFloorPending = true;
    }));
    b.iceBroken = false;
    b.rockBroken = false;
    b.endOfMove = false;
}

void runIdleDuties(Board& b, float dt) {
    if (b.exploreGirl)
        b.exploreGirl->doYield(dt);
    if (b.exchangePending) {
        b.collectCup();
        b.exchangePending = false;
    } else if (b.collectFloorPending) {
        b.collectFloorPending = b.collectFloorRun();
    } else if (b.exploreEnergy > 0) {
        b.exploreRunning = true;
        b.exploreRun();
    } else if (b.chargerBoxsRun()) {
        b.collectFloorPending = true;
    } else {
        b.bombBattery();
        b.deskLampRun();
    }
}

} // namespace

bool Board::doSpecilBoxSpriteLogic(float dt) {
    if (endOfMove) {
        queueEndOfMovePhases(*this);
        return phaseQueue.empty();
    }
    if (!phaseQueue.empty()) {
        if (collectFloorPending) {
            collectFloorPending = collectFloorRun();
        } else {
            // A copy: the phase may be the last reference to what it captured once the queue moves on.
            std::function<bool()> phase = phaseQueue.front();
            if (!phase() && !phaseQueue.empty())
                phaseQueue.pop_front();
        }
        return phaseQueue.empty();
    }
    runIdleDuties(*this, dt);
    return true;
}

void Board::setRockBroken(bool on) {
    if (endOfMove || rockPhaseArmed)
        rockBroken = on;
    if (controller_)
        controller_->obstacleMark = true;
}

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

bool Board::recoverBattery() {
    int energy = controller_ ? controller_->getLevel().batteryEnergy : 0;
    for (BatterySprite* battery : batteries)
        if (battery->getCharge() == -1)
            battery->recover(energy);
    return true;
}

bool Board::collectCup() {
    Pieces treasures;
    for (auto& p : pieces)
        if (p->getType() == kind::Treasure)
            treasures.push_back(p);
    for (auto& t : treasures)
        t->destroy();
    return !treasures.empty();
}

bool Board::hasChargerBoxsRun() const {
    return std::any_of(chargers.begin(), chargers.end(), [](const ChargerBoxSprite* c) { return c->hasEnergesis(); });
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
        auto* charger = dynamic_cast<ChargerBoxSprite*>(t.get());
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
