#pragma once
// A recorder a few tests read for what the rules asked of operations that used to be stood in for here; those
// tests are moving over to observing the real effects.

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
    std::vector<Struck> struck;
    int reshuffles = 0;
    void clear() { *this = Calls{}; }
};

Calls& calls();

} // namespace boardtest::pending
