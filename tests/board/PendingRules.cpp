// Stand-ins for the board operations of other rules; see PendingRules.h.
#include "PendingRules.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

namespace boardtest::pending {
Calls& calls() {
    static Calls c;
    return c;
}
} // namespace boardtest::pending

using boardtest::pending::calls;

eng::Sprite* Board::createAllTargetCopySprite(CandyAndTargetID) {
    return nullptr;
}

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

// The controller's share of a move: the count only.
void LevelController::reduceMoveCount(int n) {
    if (timed || moves < 1)
        return;
    moves -= n;
}
void LevelController::stopUpdate() {}
void LevelController::startUpdate() {}

