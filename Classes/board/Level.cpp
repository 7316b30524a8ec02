/*
 * Builds the playable state of a level from its config: goals, colour weights, the refill bag, the
 * grid of each area and the links between cells. initWithConfig drives this and its order matters:
 * the weights are shifted before the bag is filled from them, and the grids are built before
 * fixTarget counts their cells. The other methods draw colours from the bag, count cells, hand out
 * the grids and take moves back after a win streak.
 */
#include "Classes/board/Level.h"

#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/Random.h"

#include <algorithm>

namespace {

constexpr int32_t kMinChargerEnergy = 1;
constexpr int32_t kDefaultChargerEnergy = 3;

// The weight shift for a player who keeps losing: from 5 losses on, one point, then one more every two losses, ten
// at most.
constexpr int kFirstLossesShifted = 5;
constexpr int kMaxShift = 10;
// A colour gives up weight only down to this value, so one at 5 or less gives nothing.
constexpr int32_t kWeightFloor = 5;
constexpr int32_t kShiftedColour = static_cast<int32_t>(CandyColor::Red);

// A win streak on the newest level takes moves back.
constexpr int kLongStreak = 10;
constexpr int kShortStreak = 5;
constexpr int32_t kLongStreakMoves = 3;
constexpr int32_t kShortStreakMoves = 5;

bool inBounds(int row, int column) {
    return row >= 0 && row < Level::kBoardSize && column >= 0 && column < Level::kBoardSize;
}

int32_t gridAt(const LevelConfig::Grid& grid, int row, int column) {
    return grid[row][column]; // grids are at least 9 by 9 once read
}

} // namespace

// Expects a fresh Level, since goals are appended to those already held. A null config changes
// nothing.
void Level::initWithConfig(const LevelConfig* config) {
    if (!config)
        return;
    levelId = config->levelId;
    colourCount = config->colourCount;
    seed = config->seed;
    hard = LevelManager::getInstance().isHardMode(levelId) != 0;
    moves = config->moves;
    starScores = config->rankScores;

    for (const auto& t : config->targets) {
        if (t.empty())
            continue;
        CandyAndTargetID k = kind::remapLegacyGoal(t[0]);
        if (k == kind::Treasure)
            treasureGoal = true;
        // A goal without a second number starts with 0 needed, which fixTarget fills in for the
        // golden floor.
        targets.emplace_back(k, 0, t.size() > 1 ? t[1] : 0);
    }

    // The two lists are paired by position and the longer one's tail is ignored; a colour listed
    // twice keeps its later weight.
    for (std::size_t i = 0; i < config->colours.size() && i < config->colourWeights.size(); ++i)
        colourWeights[config->colours[i]] = config->colourWeights[i];
    extraRefillKinds.assign(std::max(config->shellCount, 0), kind::Shell);
    extraRefillKinds.insert(extraRefillKinds.end(), std::max(config->honeyCount, 0), kind::HoneyPot);

    changeProbility();

    changeColourPercent = config->changeColourPercent;
    exploreEnergyPercent = config->exploreEnergyPercent;
    butterflyCap = config->butterflyCap;
    // Anything below 1, zero included, becomes 3.
    chargerEnergy = config->chargerEnergy < kMinChargerEnergy ? kDefaultChargerEnergy : config->chargerEnergy;
    exploreEnergyCap = config->exploreEnergyCap;
    batteryEnergy = config->batteryEnergy;
    stepBombSteps = config->stepBomb.steps;

    refillBag.clear();
    // Each colour goes in as often as its weight, so an even draw from the bag follows the
    // weights: with 5 and 15 the bag holds 20 entries and the second colour comes up three times
    // in four. A negative weight adds nothing.
    for (const auto& [colour, weight] : colourWeights)
        refillBag.insert(refillBag.end(), std::max(weight, 0), colour);

    orderMap.fill(kNoArea);
    buildCells(*config);

    falls.clear();
    for (const auto& f : config->generate.falls) {
        Fall fall;
        // Assigns the config part alone, so the fields that Fall adds keep their starting values.
        static_cast<LevelConfig::Fall&>(fall) = f;
        falls.push_back(std::move(fall));
    }
    eggs = config->generate.eggs;
    fixTarget();
}

void Level::buildCells(const LevelConfig& config) {
    areaCells.clear();
    for (std::size_t j = 0; j < config.areas.size(); ++j) {
        const auto& area = config.areas[j];
        int index = static_cast<int>(j);
        Rows& rows = areaCells[index];
        for (int k = 0; k < kBoardSize; ++k) {
            // Config rows run from the top down and board rows from the bottom up, so k = 0 lands
            // in the highest row. The points of creates and boxes below already use board rows and
            // are not turned over.
            int row = kBoardSize - 1 - k;
            for (int l = 0; l < kBoardSize; ++l)
                rows[row][l].initCellInfo(index, row, l, gridAt(area.board, k, l) == 0,
                                          {gridAt(area.bottom, k, l), gridAt(area.bottom2, k, l)},
                                          {gridAt(area.top, k, l), gridAt(area.top2, k, l)}, gridAt(area.gravity, k, l),
                                          gridAt(area.candy, k, l));
        }
        // Points hold the column first, then the row; short ones and those outside the board are
        // skipped.
        for (const auto& p : area.creates)
            if (p.size() >= 2 && inBounds(p[1], p[0]))
                rows[p[1]][p[0]].generator = true;
        for (const auto& p : area.boxes)
            if (p.size() >= 2 && inBounds(p[1], p[0]))
                rows[p[1]][p[0]].exit = true;
        if (area.order >= 0 && area.order < LevelConfig::kMaxAreas)
            orderMap[area.order] = index;
    }

    auto areaOfOrder = [this](int32_t order) {
        return order >= 0 && order < LevelConfig::kMaxAreas ? orderMap[order] : kNoArea;
    };
    // Links name areas by their order, so they have to wait until every area has entered itself in
    // orderMap. Each is source order, column, row, then the same for the target: {0, 4, 0, 1, 4,
    // 8} leads from row 0, column 4 of order 0 to row 8, column 4 of order 1.
    for (const auto& area : config.areas)
        for (const auto& link : area.connects) {
            if (link.size() < 6)
                continue;
            CellInfo* to = cellAt(areaOfOrder(link[3]), link[5], link[4]);
            CellInfo* from = cellAt(areaOfOrder(link[0]), link[2], link[1]);
            if (!to || !from)
                continue;
            // Both ends point straight into areaCells, so these links die with the grids when they
            // are cleared.
            to->entryLink = from;
            from->exitLink = to;
        }

    // Portals name an area by its index, not by its order as the links do. The first end keeps the
    // other's place under the portal's id and the second under id + 1, so the key tells which end
    // a cell is.
    for (const auto& portal : config.portals) {
        if (CellInfo* a = cellAt(portal.p1.z(), portal.p1.y(), portal.p1.x()))
            a->portals[portal.id] = portal.p2;
        if (CellInfo* b = cellAt(portal.p2.z(), portal.p2.y(), portal.p2.x()))
            b->portals[portal.id + 1] = portal.p1;
    }
}

CellInfo* Level::cellAt(int area, int row, int column) {
    // Uses find because operator[] would add an empty grid for an unknown area.
    auto it = areaCells.find(area);
    if (it == areaCells.end() || !inBounds(row, column))
        return nullptr;
    return &it->second[row][column];
}

void Level::changeProbility() {
    std::optional<int> lost = BoardHost::current().lostCount();
    if (!lost || *lost < kFirstLossesShifted)
        return;
    int v = *lost;
    // 5 and 6 losses give 1, 7 give 2 and 9 give 3; the cap of 10 is reached at 23.
    int32_t b = v == kFirstLossesShifted ? 1 : std::min(1 + (v - kFirstLossesShifted) / 2, kMaxShift);
    if (auto red = colourWeights.find(kShiftedColour); red != colourWeights.end())
        red->second += b;

    auto isOtherColour = [](int32_t c) { return c > kShiftedColour && c <= kind::kColourCount; };
    auto isForeign = [](int32_t c) { return c < kShiftedColour || c > kind::kColourCount; };
    // What red gained is taken from the other normal colours first, then from keys outside the
    // colour range, until b is used up or nobody has weight to spare.
    for (int pass = 0; pass < 3 && b > 0; ++pass)
        for (auto& [colour, weight] : colourWeights) {
            if (b <= 0)
                break;
            if (!(pass == 0 ? isOtherColour(colour) : isForeign(colour)) || weight < kWeightFloor + 1)
                continue;
            // With b = 3, a weight of 7 cannot pay in full: it drops to 5 and leaves b = 1, and a
            // following weight of 20 then pays the rest and becomes 19.
            if (weight > b + kWeightFloor) {
                weight -= b;
                b = 0;
            } else {
                b -= weight - kWeightFloor;
                weight = kWeightFloor;
            }
        }
}

void Level::fixTarget() {
    // Only area 0 is counted, even in a level with several areas.
    const Rows* first = cells(0);
    if (!first)
        return;
    for (auto& target : targets) {
        if (target.kind != kind::GoldenFloor)
            continue;
        // Golden floor that is there from the start counts as collected already.
        target.collected = count(*first, kind::GoldenFloor);
        // A need of 0 is replaced by the cells that the plain count finds, less the flip floors:
        // 40 counted with 3 up and 2 down gives 35.
        if (target.needed == 0)
            target.needed = count(*first) - count(*first, kind::FlipFloorUp) - count(*first, kind::FlipFloorDown);
    }
}

int32_t Level::getRandNormalColorId(game::Random& random) const {
    if (refillBag.empty())
        return 0;
    // The cast makes the remainder unsigned, so the index falls inside the bag whatever is drawn.
    // An empty bag has returned before this, without using up a random number.
    return refillBag[static_cast<std::size_t>(random.random()) % refillBag.size()];
}

std::vector<int32_t> Level::colors() const {
    std::vector<int32_t> out;
    // Comparing with the last entry is enough only while equal colours lie side by side, as
    // initWithConfig lays them; a shuffled bag would give repeats.
    for (int32_t c : refillBag)
        if (out.empty() || out.back() != c)
            out.push_back(c);
    return out;
}

void Level::changeMovesCount() {
    auto& manager = LevelManager::getInstance();
    if (!BoardHost::current().isPlaying() || !manager.isNewestUnlockLv())
        return;
    int streak = manager.winStreak();
    if (streak >= kLongStreak)
        moves -= kLongStreakMoves;
    else if (streak >= kShortStreak)
        moves -= kShortStreakMoves;
    else
        return;
    // Reached only when moves were taken, so the same streak cannot cost moves twice; a streak
    // under 5 is left as it stands.
    manager.setWinStreak(0);
}

int Level::count(const Rows& cells, CandyAndTargetID k) {
    return count(cells, {k});
}

int Level::count(const Rows& cells, std::initializer_list<CandyAndTargetID> kinds) {
    int n = 0;
    for (const auto& row : cells)
        for (const auto& cell : row)
            for (CandyAndTargetID k : kinds)
                if (cell.hasBottom(k) || cell.hasTop(k)) {
                    ++n;
                    // Leaves the loop over kinds only, so a cell that matches several of them
                    // counts once.
                    break;
                }
    return n;
}

int Level::count(const Rows& cells) {
    int n = 0;
    for (const auto& row : cells)
        for (const auto& cell : row)
            if (cell.hasBottom() || cell.hasTop() || cell.candy != kind::RandomColour)
                ++n;
    return n;
}

Level::Rows* Level::cells(int area) {
    auto it = areaCells.find(area);
    return it == areaCells.end() ? nullptr : &it->second;
}

const Level::Rows* Level::cells(int area) const {
    auto it = areaCells.find(area);
    return it == areaCells.end() ? nullptr : &it->second;
}

// Indexed by row, then column. The pointers lead into areaCells, so writing through them changes
// the level itself, and they go stale once buildCells clears the grids. An unknown area gives an
// empty list.
std::vector<std::vector<CellInfo*>> Level::cellPointers(int area) {
    std::vector<std::vector<CellInfo*>> out;
    Rows* rows = cells(area);
    if (!rows)
        return out;
    for (auto& row : *rows) {
        out.emplace_back();
        for (auto& cell : row)
            out.back().push_back(&cell);
    }
    return out;
}
