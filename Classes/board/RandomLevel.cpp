/*
 * Builds a whole level from one std::mt19937 stream: colour count, gravity, board shape, a
 * starting piece for each real cell, move count and goals, in that order. Every helper draws from
 * the same engine, so adding, dropping or reordering a draw changes everything after it for the
 * same seed. Draws are reduced with %, because the engine's output is fixed by the standard while
 * that of the library's distributions is not.
 */
#include "Classes/board/RandomLevel.h"

#include "Classes/board/CandyKind.h"
#include "Classes/board/Direction.h"

#include <array>
#include <random>

namespace game {

namespace {

constexpr int kSize = Level::kBoardSize;
constexpr int kMinColours = 4, kMaxColours = 6;
// Out of 100 real cells, roughly: blocks, then special pieces.
constexpr unsigned kBlockPercent = 6, kSpecialPercent = 4;
constexpr int kMinMoves = 20, kMaxMoves = 40;
constexpr int kMaxGoals = 3;
const std::array<Gravity, 4> kGravities{Gravity::Down, Gravity::Up, Gravity::Left, Gravity::Right};

// The step against the gravity: where a cell's pieces come from, as (row, column). Row 0 is the bottom.
std::array<int, 2> upstream(Gravity g) {
    switch (g) {
    case Gravity::Down: return {1, 0};
    case Gravity::Up: return {-1, 0};
    case Gravity::Left: return {0, 1};
    case Gravity::Right: return {0, -1};
    }
    // Reached only by a value outside the four cases; it is then treated as Down.
    return {1, 0};
}

bool inside(int row, int column) {
    return row >= 0 && row < kSize && column >= 0 && column < kSize;
}

using Shape = std::array<std::array<bool, kSize>, kSize>; // true: a real cell

// Cut-outs that boards are made of: clipped corners, a mirrored notch on the sides, scattered single holes.
Shape makeShape(std::mt19937& rng) {
    Shape real{};
    for (auto& row : real)
        row.fill(true);
    auto pick = [&](unsigned n) { return static_cast<int>(rng() % n); };
    // A corner size of 0 to 2 is clipped from all four corners alike: size 2 removes two cells in
    // the edge row and one in the next, three per corner.
    int corner = pick(3);
    for (int r = 0; r < corner; ++r)
        for (int c = 0; c < corner - r; ++c) {
            real[r][c] = real[r][kSize - 1 - c] = false;
            real[kSize - 1 - r][c] = real[kSize - 1 - r][kSize - 1 - c] = false;
        }
    if (pick(2) == 0) {
        // The notch row lies in 2 .. kSize - 3, clear of the clipped corners. kSize must stay
        // above 4, or pick would divide by zero.
        int row = 2 + pick(kSize - 4);
        real[row][0] = real[row][kSize - 1] = false;
    }
    // Up to four holes, none on the outer ring. Two may land on the same cell, which just leaves
    // fewer holes.
    for (int holes = pick(5); holes > 0; --holes)
        real[1 + pick(kSize - 2)][1 + pick(kSize - 2)] = false;
    return real;
}

CandyAndTargetID startPiece(std::mt19937& rng, int colours, bool generator) {
    unsigned roll = rng() % 100;
    // A generator never starts as a block. Its rolls 0 to 5 fall through to the special pieces, so
    // it gets those on 10 rolls in 100 where other cells get them on 4.
    if (!generator && roll < kBlockPercent)
        return kind::Block + static_cast<int>(rng() % 4);
    if (roll < kBlockPercent + kSpecialPercent) {
        const CandyAndTargetID families[] = {kind::VerticalStripe, kind::HorizontalStripe, kind::Bomb};
        if (rng() % 4 == 0)
            return kind::ColourBomb;
        // One draw a statement: the order of two draws in one expression is the compiler's choice.
        CandyAndTargetID family = families[rng() % 3];
        // Members of a family follow each other by colour, so the offset must stay below the
        // level's colour count.
        return family + static_cast<int>(rng() % static_cast<unsigned>(colours));
    }
    return kind::RandomColour;
}

std::vector<Target> makeGoals(std::mt19937& rng, int colours) {
    std::vector<Target> goals;
    auto between = [&](int a, int b) { return a + static_cast<int>(rng() % static_cast<unsigned>(b - a + 1)); };
    int n = between(1, kMaxGoals);
    for (int i = 0; i < n; ++i) {
        Target t;
        switch (rng() % 4) {
        // Score goals are round hundreds from 2000 to 20000.
        case 0: t = Target(kind::ScoreGoal, between(20, 200) * 100); break;
        case 1: {
            CandyAndTargetID k = kind::AnyVerticalGoal + between(0, 2);
            t = Target(k, between(2, 8));
            break;
        }
        case 2: t = Target(kind::ColourBomb, between(1, 3)); break;
        default: {
            CandyAndTargetID k = kind::Red + between(0, colours - 1);
            t = Target(k, between(15, 60));
            break;
        }
        }
        bool duplicate = false;
        for (const Target& g : goals)
            duplicate = duplicate || g.kind == t.kind;
        // A repeated kind is dropped, not redrawn, so three rolls may give fewer goals. The first
        // is always kept, so the list is never empty.
        if (!duplicate)
            goals.push_back(t);
    }
    return goals;
}

} // namespace

std::unique_ptr<Level> RandomLevel::make(uint32_t seed) {
    std::mt19937 rng(seed);
    auto level = std::make_unique<Level>();
    int colours = kMinColours + static_cast<int>(rng() % (kMaxColours - kMinColours + 1));
    Gravity gravity = kGravities[rng() % kGravities.size()];
    Shape real = makeShape(rng);
    auto [ur, uc] = upstream(gravity);

    Level::Rows& cells = level->areaCells[0];
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            bool isReal = real[row][column];
            // A cell generates when its upstream neighbour is off the board or a hole. With
            // gravity Down that covers the top row and each real cell right below a hole. The
            // inside test must come first, as it guards the index.
            bool generator = isReal && (!inside(row + ur, column + uc) || !real[row + ur][column + uc]);
            CandyAndTargetID piece = isReal ? startPiece(rng, colours, generator) : kind::EmptyStart;
            CellInfo& cell = cells[row][column];
            cell.initCellInfo(0, row, column, !isReal, {}, {}, static_cast<int32_t>(gravity), piece);
            cell.generator = generator;
        }
    level->levelId = static_cast<int32_t>(seed);
    level->orderMap.fill(Level::kNoArea);
    level->orderMap[0] = 0;
    // The bag holds each colour number from 1 to the colour count once.
    for (int c = 1; c <= colours; ++c)
        level->refillBag.push_back(c);
    level->colourCount = colours;
    level->moves = kMinMoves + static_cast<int>(rng() % (kMaxMoves - kMinMoves + 1));
    level->targets = makeGoals(rng, colours);
    return level;
}

} // namespace game
