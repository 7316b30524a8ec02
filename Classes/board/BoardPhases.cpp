// The obstacles' turn after a move. Once the board has come to rest after a move, `doSpecilBoxSpriteLogic` queues
// the end-of-move phases in their fixed order and then runs one phase per idle frame, so that a phase that starts
// animations makes the board busy and the controller waits before the next. With no move pending and the queue
// empty, the same call runs the board's idle duties. The phases' own work on each obstacle is the obstacle's
// family's (its header names the operation); this file holds the order, the flags and the arming.
#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/StepBombBoxSprite.h"

#include <algorithm>

namespace {

// A phase that runs once: the queue drops it after its call.
std::function<bool()> once(std::function<void()> work) {
    return [work = std::move(work)] {
        work();
        return false;
    };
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
