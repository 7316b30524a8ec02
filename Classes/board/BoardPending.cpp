// Whether an end-of-move phase is still pending. Apart from the other queries because it needs the chargers' and
// flip floors' own tests, which come with their families.
#include "Classes/board/Board.h"

bool Board::hasCandyRunning(bool withFlipFloors) const {
    if (collectFloorPending || dyeingFloorPending || exploreEnergy != 0 || hasChargerBoxsRun())
        return true;
    return withFlipFloors && anyFlipFloorToTurn();
}
