#pragma once
// Stand-ins, for these tests only, for board operations whose rules are written elsewhere (arming, batteries, tile
// flashes, the no-move test and reshuffle, hints, the end-of-move phases, the ray and the burst of the colour bomb,
// the boosters' previews and uses, effects played with particles). Each records what the rules asked of it, so a
// test can check the call. Delete a stand-in from PendingRules.cpp as soon as its rule is in the board library: the
// two would clash at link time.

#include "Classes/board/BoxSprite.h"
#include "Classes/board/DeleteOptions.h"

#include <vector>

namespace boardtest::pending {

struct Struck {
    eng::Ptr<BoxSprite> piece;
    bool hideBirdLayer;
    bool backToLayer;
    int mode;
};

struct Calls {
    // Cells armed, in order.
    std::vector<std::array<int, 2>> armed;
    std::vector<CandyColor> batteryEnergy;
    int reshuffles = 0;
    std::vector<Struck> struck;
    void clear() { *this = Calls{}; }
};

Calls& calls();

} // namespace boardtest::pending
