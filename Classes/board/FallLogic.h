#pragma once
// Moves pieces into empty cells after removals: straight along each cell's gravity, through the links between
// boards, diagonally past obstacles, and as new pieces out of generator cells.
//
// Which cell may feed which is worked out ahead as each cell's fall sources, and rebuilt only when the controller's
// obstacle mark says the board's shape changed. Primary sources are cells reached from a generator or a link entry;
// secondary sources are cells that hold pieces but are fed by nothing, so those pieces still settle. One call of
// `tryDoFall` per frame moves every piece at most one cell: a cell filled in this step is never a source again in
// the same step. Every choice between sources draws from the level's generator, so a seed replays the refill.

#include "Classes/board/Direction.h"
#include "Classes/board/Location.h"
#include "Classes/board/TileSource.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class LevelController;
class CellInfo;

namespace game {

class FallLogic {
public:
    using Sides = std::vector<Direction::Type>;
    // A pair of ends that must both block for the wall to block: the giving cell's sides, the receiving cell's
    // sides, and, for the end with no sides, the direction of the cell whose absence or immovable piece blocks it.
    struct Wall {
        std::pair<Sides, Sides> sides;
        Direction::Type x = Direction::NONE;
    };
    struct Condition {
        Direction::Type first = Direction::NONE;
        Direction::Type second = Direction::NONE;
        std::vector<Wall> walls;
    };
    // Straight conditions by (opposite of the move, move); diagonal conditions by (direction from the receiving to
    // the giving cell, gravity of the giving cell).
    static const std::map<TileFallType, std::vector<Condition>> FALLS;

    using Move = std::pair<Location, Location>;

    // One fall step; true when any piece moved or was created.
    static bool tryDoFall(LevelController* controller);

    // ---- fall sources
    static void paving(LevelController* controller);
    static void paving0(LevelController* controller, const Location& at, TileFallType type);
    static void paving1(LevelController* controller, const Location& at, TileFallType type);

    // ---- filling
    static void tryDoFallBegan(LevelController* controller, TileFallType type, std::vector<Location>& targets,
                               std::set<Location>& moved);
    // The locations that may feed the target by that way of falling.
    static std::vector<Location> tryFall(LevelController* controller, const Location& target, TileFallType type,
                                         const std::set<Location>& moved);
    static void doFall(LevelController* controller, const Location& target,
                       const std::pair<TileFallType, Location>& how);

    // ---- walls: true when borders or obstacles block the move from the first to the second cell
    static bool isIsolation(LevelController* controller, const Move& move);
    static bool isIsolation(LevelController* controller, const Move& move, TileFallType type);
    static bool isIsolation(LevelController* controller, const Move& move, TileFallType type,
                            const std::vector<Wall>& walls);

private:
    // The cell f is paveable and the move from `from` to it is not walled off.
    static bool reached(LevelController* controller, const Location& from, const Location& f);
    static bool endBlocks(LevelController* controller, const Location& at, const Sides& sides, Direction::Type x);
    static bool sideBlocks(LevelController* controller, const Location& at, Direction::Type side);
};

} // namespace game
