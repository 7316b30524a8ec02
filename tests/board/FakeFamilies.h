/*
 * Replaces the acting methods of the obstacle classes with ones that only record a word, so the
 * order of the board's phases can be read without their effects. A piece made by fake() is called
 * by the board through its base class, and note() appends to the list behind phaseLog(). That list
 * lives as long as the test program, so entries pile up until a test clears it. Queries such as
 * hasEnergesis answer from plain fields that a test sets on the piece.
 */
#pragma once
// Stand-ins for the obstacle families the end-of-move phases drive, so a test sees which phase ran when: each
// operation writes its name to one log, and answers what the test set.

#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/CollectFloorSprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/DyeingFloorSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"
#include "Classes/board/IConvoyer.h"
#include "Classes/board/IceBoxSprite.h"
#include "Classes/board/RockBoxSprite.h"
#include "Classes/board/StepBombBoxSprite.h"

#include <string>
#include <vector>

namespace boardtest {

// The function is inline, so the test sources that include this header share one static list. It
// is returned by reference so a caller can clear it.
inline std::vector<std::string>& phaseLog() {
    static std::vector<std::string> log;
    return log;
}
inline void note(const char* what) {
    phaseLog().emplace_back(what);
}

template <class T>
T* fake(CandyAndTargetID k) {
    T* made = eng::createAutoreleased<T>();
    made->initWithType(k);
    return made;
}

struct FakeIce : IceBoxSprite {
    // The comma runs note first and then yields false, which tells the caller that no ice was
    // made.
    bool makeIceNeighbour() override { return note("ice"), false; }
};
struct FakeRock : RockBoxSprite {
    bool makeRockNeighbour() override { return note("rock"), false; }
};
struct FakeStepBomb : StepBombBoxSprite {
    void step() override { note("step"); }
};
struct FakeDyeing : DyeingFloorSprite {
    void run() override { note("dyeing"); }
};
struct FakeCollect : CollectFloorSprite {
    bool run() override { return note("collect"), false; }
};
struct FakeFlip : FlipFloorBoxSprite {
    bool run() override { return note("flip"), false; }
    bool isNeedFlip() const override { return needFlip; }
    bool needFlip = false;
};
struct FakeBelt : IConvoyer {
    void run() override { note("belt"); }
    IntPos nextLocation() override { return {getRow(), getCol() + 1}; }
    float rotationForPortalEnter() const override { return 0; }
};
struct FakeLamp : DeskLampBoxSprite {
    // Logs on being asked, not on being lit, so a lamp asked twice leaves two entries.
    bool isLit() const override { return note("lamp"), lit; }
    void destroy() override { note("lamp gone"); }
    bool lit = false;
};
struct FakeCharger : ChargeBoxSprite {
    void initWithCopyType(CandyAndTargetID k) override { model = k; }
    bool hasEnergesis() const override { return full; }
    bool energesis() override { return note("charge"), false; }
    CandyAndTargetID model = 0;
    bool full = false;
};
struct FakeBattery : BatterySprite {
    int getCharge() const override { return charge; }
    // A drain stops at 0: charge 3 less 5 gives 0. The value -1 is thus left to bomb alone.
    void destroy(int n) override {
        note("drain");
        charge = std::max(0, charge - n);
    }
    // The hit is kept and not called, so the test chooses when the blast lands by calling blastHit
    // itself.
    void bomb(const std::function<void()>& hit) override {
        note("blast");
        charge = -1;
        blastHit = hit;
    }
    // An n below 1 means a full charge of 3; recover(2) gives 2.
    void recover(int n) override {
        note("recover");
        charge = n < 1 ? 3 : n;
    }
    int charge = 3;
    std::function<void()> blastHit;
};

} // namespace boardtest
