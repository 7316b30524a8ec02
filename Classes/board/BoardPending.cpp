// Whether an end-of-move phase is still pending. Apart from the other queries because it needs the chargers' and
// flip floors' own tests, which come with their families.
#include "Classes/board/Board.h"

bool Board::hasCandyRunning(bool withFlipFloors) const {
    if (collectFloorPending || dyeingFloorPending || exploreEnergy != 0 || hasChargerBoxsRun())
        return true;
    return withFlipFloors && anyFlipFloorToTurn();
}

bool Board::holdsOffGameOver() const {
    if (endOfMove || !phaseQueue.empty())
        return hasCandyRunning(true);
    // A flip floor that has reached its last stage turns only at the next move's phases, and a release that made no
    // move leaves the dyeing flag up: at 0 moves neither would ever clear.
    return collectFloorPending || exploreEnergy != 0 || hasChargerBoxsRun();
}
