/*
 * Takes the level RandomLevel makes for a seed and scatters obstacles, floors and covers over its
 * plain cells, then adds goals counted from the result. The scatter has an engine of its own, so
 * the base level is the same with or without obstacles. How many draws a cell uses depends on what
 * it gets, so changing one chance shifts all later cells of that seed.
 */
#include "Classes/board/RandomObstacles.h"

#include "Classes/board/CandyKind.h"
#include "Classes/board/RandomLevel.h"

#include <random>

namespace game {

namespace {

// Chances out of 100 per plain cell, tried in this order; a cell takes at most one piece, one of each floor layer
// and one cover.
constexpr unsigned kRock = 3, kShell = 3, kHoneyPot = 2, kCrown = 1;
constexpr unsigned kIce = 8, kWood = 7, kHoneyFloor = 3;
constexpr unsigned kMask = 4, kBox = 3, kStick = 4;
// One level in this many has an infection block.
constexpr unsigned kInfectionLevels = 3;
constexpr int kFirstLayer = 1, kSecondLayer = 2;

class Scatter {
public:
    // RandomLevel seeds its engine with the bare seed; altering it here keeps the scatter from
    // repeating the numbers that shaped the board.
    explicit Scatter(uint32_t seed) : rng_(seed ^ 0x9e3779b9u) {}

    bool chance(unsigned percent) { return rng_() % 100 < percent; }
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

private:
    std::mt19937 rng_;
};

int piecesOf(const Level::Rows& cells, CandyAndTargetID k) {
    int n = 0;
    for (const auto& row : cells)
        for (const CellInfo& cell : row)
            n += !cell.noCell && cell.candy == k;
    return n;
}

void addGoal(Level& level, CandyAndTargetID k, int present) {
    if (present > 0)
        level.targets.emplace_back(k, present);
}

} // namespace

bool RandomObstacles::tracksExactly(const Level& level, CandyAndTargetID goal) {
    if (goal == kind::Ice || goal == kind::Wood || goal == kind::Shell)
        return true;
    const Level::Rows* cells = level.cells(0);
    // Rocks qualify only when the level starts without an infection block; a level lacking area 0
    // does not qualify.
    return goal == kind::Rock && cells && piecesOf(*cells, kind::Infection) == 0;
}

std::unique_ptr<Level> RandomObstacles::make(uint32_t seed) {
    std::unique_ptr<Level> level = RandomLevel::make(seed);
    Scatter s(seed);
    Level::Rows& cells = level->areaCells[0];
    bool infection = s.pick(kInfectionLevels) == 0;
    for (auto& row : cells)
        for (CellInfo& cell : row) {
            // Holes, generators, blocks and special pieces stay as they were made.
            if (cell.noCell || cell.generator || cell.candy != kind::RandomColour)
                continue;
            // The infection block goes to the first eligible cell in row order, which takes
            // nothing else.
            if (infection) {
                cell.candy = kind::Infection;
                infection = false;
                continue;
            }
            // Each chance is tried only after the ones before it failed, so a shell comes up in 3%
            // of the remaining 97%, about 2.9% of cells.
            if (s.chance(kRock))
                cell.candy = kind::Rock;
            else if (s.chance(kShell))
                cell.candy = kind::Shell;
            else if (s.chance(kHoneyPot))
                cell.candy = kind::HoneyPot;
            else if (s.chance(kCrown))
                cell.candy = kind::Crown;
            // Taken after the piece is settled: ice, masks and boxes need a cell still holding a
            // plain colour, while wood, honey floor and sticks may share a cell with a rock or
            // shell.
            bool colour = cell.candy == kind::RandomColour;
            if (s.chance(kWood))
                cell.setBottomType(kind::Wood + s.pick(3), kFirstLayer);
            else if (s.chance(kHoneyFloor))
                cell.setBottomType(kind::HoneyFloor, kFirstLayer);
            if (colour && s.chance(kIce))
                cell.setBottomType(kind::Ice, kSecondLayer);
            if (colour && s.chance(kMask))
                cell.setTopType(kind::Mask, kFirstLayer);
            else if (colour && s.chance(kBox))
                cell.setTopType(kind::TreasureBox + s.pick(4), kFirstLayer);
            if (s.chance(kStick))
                cell.setTopType(kind::Border + s.pick(kind::BorderLast - kind::Border + 1), kSecondLayer);
        }
    // Counting has to wait until the scatter is done, so that each goal equals what stands on the
    // board. A family with none present gets no goal.
    addGoal(*level, kind::Ice, Level::count(cells, kind::Ice));
    // The three wood kinds that pick(3) can lay are summed into one goal.
    addGoal(*level, kind::Wood, Level::count(cells, {kind::Wood, kind::Wood + 1, kind::Wood + 2}));
    addGoal(*level, kind::Shell, piecesOf(cells, kind::Shell));
    addGoal(*level, kind::Rock, piecesOf(cells, kind::Rock));
    return level;
}

} // namespace game
