// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

#include "Classes/board/Board.h"

#include <functional>

namespace boardtest::pending {
Calls& calls() {
    static Calls c;
    return c;
}
} // namespace boardtest::pending

using boardtest::pending::calls;

void Board::addDestroyButterflyDelayTimes(const int& n) {
    calls().butterflyDelayUnits += n;
}

void Board::addDestroyButterflyDelayTimes(BoxSprite* piece) {
    calls().butterflyDelayPieces.emplace_back(piece);
}

BoxSprite* Board::findTarget(BoxSprite*, const CellSet&) {
    return nullptr;
}

void Board::destroyButterfly(BoxSprite* butterfly, const CellSet&, std::function<void()> done) {
    removeCandy(butterfly);
    if (done)
        done();
}
