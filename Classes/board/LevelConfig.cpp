/*
 * Turns a level's JSON text into plain fields and puts them in a form the rest of the game can
 * index directly. The text is parsed into a document, whose object is read member by member, and
 * each nested reader fills its own part and refuses a value that is not an object. The steps after
 * reading depend on their order: unordered areas are dropped, then spawn percentages are shared
 * out, and last the open goals are counted over the areas that remain. That count relies on each
 * area having sorted its floors and covers into layers.
 */
#include "Classes/board/LevelConfig.h"

#include "Classes/board/CandyKind.h"

#include "engine/core/Dialogs.h"

#include <algorithm>
#include <utility>

namespace {

// Nine bits, one for each column of a row; higher bits of a mask are ignored.
constexpr int kRowMaskBits = 0x1FF;
constexpr std::size_t kMaxSteps = 2;
constexpr int32_t kDefaultGravity = static_cast<int32_t>(Gravity::Down);

// Floors under which no paving is counted: conveyors, dyeing and collect floors, flip floors.
bool blocksPaving(int32_t floor2) {
    return kind::isConveyor(floor2) || kind::isDyeingFloor(floor2) || kind::isCollectFloor(floor2) ||
           kind::isFlipFloor(floor2);
}

// A position outside the grid reads as 0, the same as an empty one, so callers can ask about any
// row and column.
int32_t at(const LevelConfig::Grid& grid, int row, int column) {
    if (row < 0 || row >= static_cast<int>(grid.size()) || column < 0 || column >= static_cast<int>(grid[row].size()))
        return 0;
    return grid[row][column];
}

// The share of each entry given as 0, in place; the error text of the table.
template <class Entry>
std::string balance(std::vector<Entry>& entries, const char* noneText, const char* overText) {
    // An empty table is no error, although its shares add up to 0.
    if (entries.empty())
        return {};
    int sum = 0;
    // These pointers go into the vector itself, so nothing may be added to or removed from it
    // before the shares are written.
    std::vector<Entry*> open;
    for (auto& e : entries) {
        sum += e.p;
        if (e.p == 0)
            open.push_back(&e);
    }
    // A table above 100 is reported and left as it was given. At exactly 100 there is nothing to
    // share, and entries given as 0 stay 0.
    if (sum > LevelConfig::kPercent)
        return overText;
    if (sum < LevelConfig::kPercent) {
        if (open.empty())
            return noneText;
        // Integer division loses a remainder, which goes to the first open entry so that the sum
        // is exactly 100. With shares 50, 0, 0, 0 the rest is 50: each open entry gets 16 and the
        // first gets 2 more, giving 50, 18, 16, 16.
        int rest = LevelConfig::kPercent - sum;
        int n = static_cast<int>(open.size());
        for (auto* e : open)
            e->p = rest / n;
        open.front()->p += rest % n;
    }
    return {};
}

} // namespace

bool LevelConfig::Area::isBottom1(int32_t k) {
    return kind::isFloorLayer1(k);
}

bool LevelConfig::Area::isTop1(int32_t k) {
    return !kind::isBorder(k);
}

void LevelConfig::Area::assign(Grid& grid) {
    if (grid.size() < static_cast<std::size_t>(kBoardSize))
        grid.resize(kBoardSize);
    // Rows added just above are empty and get their nine zeros here; a row longer than nine is
    // cut.
    for (auto& row : grid)
        row.resize(kBoardSize, 0);
}

bool LevelConfig::Area::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "Area_Block_Box_Total", boxes);
    rapidjson::Utils::read(value, "Area_Block_Connect_Total", connects);
    rapidjson::Utils::read(value, "Area_Block_Create_Total", creates);
    // "Board" wins when both forms are present; the row masks are read only without it.
    if (!value.HasMember("Board")) {
        std::vector<int32_t> masks;
        rapidjson::Utils::read(value, "NewBoard", masks);
        for (int32_t mask : masks) {
            std::vector<int32_t> row(kBoardSize);
            // The leftmost column is the highest of the nine bits: mask 384 (binary 110000000)
            // sets columns 0 and 1, mask 1 sets column 8 only.
            for (int c = 0; c < kBoardSize; ++c)
                row[c] = ((mask & kRowMaskBits) >> (kBoardSize - 1 - c)) & 1;
            board.push_back(std::move(row));
        }
    } else {
        rapidjson::Utils::read(value, "Board", board);
    }
    rapidjson::Utils::read(value, "Bottom", bottom);
    rapidjson::Utils::read(value, "Candy", candy);
    rapidjson::Utils::read(value, "Gravity", gravity);
    rapidjson::Utils::read(value, "Top", top);
    rapidjson::Utils::read(value, "Top2", top2);
    rapidjson::Utils::read(value, "Bottom2", bottom2);
    rapidjson::Utils::read(value, "Order", order);

    // Padding comes before the loops below, which index nine columns in each row without a check.
    for (Grid* grid : {&board, &candy, &gravity, &top, &bottom, &bottom2, &top2})
        assign(*grid);
    // Runs after the padding, so cells that the level file left out get the default direction too.
    for (auto& row : gravity)
        for (auto& g : row)
            if (g == 0)
                g = kDefaultGravity;

    // Level files do not say which floor or cover goes in which layer; the kinds decide.
    for (std::size_t r = 0; r < bottom.size() && r < bottom2.size(); ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            int32_t& b1 = bottom[r][c];
            int32_t& b2 = bottom2[r][c];
            if (b1 == 0 && b2 == 0)
                continue;
            // A floor of the second layer leaves the first even if its partner is 0. If that
            // partner was wood or honey floor, this one swap puts both right and the next test
            // finds nothing to do.
            if (b1 != 0 && !isBottom1(b1))
                std::swap(b1, b2);
            // Handles a first-layer floor written alone in the second grid: 0 and wood become wood
            // and 0.
            if (isBottom1(b2))
                std::swap(b1, b2);
        }
    for (std::size_t r = 0; r < top.size() && r < top2.size(); ++r)
        for (int c = 0; c < kBoardSize; ++c) {
            int32_t& t1 = top[r][c];
            int32_t& t2 = top2[r][c];
            if (t1 == 0 && t2 == 0)
                continue;
            // Borders belong in the second grid and other covers in the first. The zero test in
            // the other branch keeps a cover that is already in place from trading with an empty
            // second layer.
            if (kind::isBorder(t1))
                std::swap(t1, t2);
            else if (t2 != 0 && !kind::isBorder(t2))
                std::swap(t1, t2);
        }
    return true;
}

bool LevelConfig::Portal::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "id", id);
    rapidjson::Utils::read(value, "p1", p1);
    rapidjson::Utils::read(value, "p2", p2);
    return true;
}

bool LevelConfig::Fall::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "id", id);
    rapidjson::Utils::read(value, "p", p);
    rapidjson::Utils::read(value, "t", t);
    rapidjson::Utils::read(value, "i", i);
    rapidjson::Utils::read(value, "c", c);
    rapidjson::Utils::read(value, "r", r);
    return true;
}

bool LevelConfig::Egg::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "id", id);
    rapidjson::Utils::read(value, "p", p);
    return true;
}

bool LevelConfig::Generate::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "falls", falls);
    rapidjson::Utils::read(value, "eggs", eggs);
    return true;
}

std::string LevelConfig::Generate::allocateProbability() {
    // The two spaces of the first message are as the level tools have always shown it.
    std::string error = balance(falls, "falls none probability can alloc", "falls  probability error");
    // A fall table that cannot be balanced ends the work here, so the egg shares stay as they were
    // read.
    if (!error.empty())
        return error;
    return balance(eggs, "eggs none probability can alloc", "eggs probability error");
}

bool LevelConfig::StepBomb::read(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    std::vector<int32_t> given;
    rapidjson::Utils::read(value, "steps", given);
    // A list of more than two counts is ignored as a whole, not cut short. A list of one sets the
    // first count and leaves the second alone.
    if (given.size() <= kMaxSteps)
        for (std::size_t i = 0; i < given.size(); ++i)
            steps[i] = given[i];
    return true;
}

bool LevelConfig::fromString(const std::string& text) {
    rapidjson::Document document;
    if (text.empty() || !rapidjson::Utils::read(text, document))
        return false;
    return fromJson(document);
}

bool LevelConfig::fromJson(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    rapidjson::Utils::read(value, "levelId", levelId);
    rapidjson::Utils::read(value, "Block_Kind_Count", colourCount);
    rapidjson::Utils::read(value, "randsand", seed);
    rapidjson::Utils::read(value, "Move_Count", moves);
    rapidjson::Utils::read(value, "mul_color", changeColourPercent);
    rapidjson::Utils::read(value, "stickbound", shellCount);
    rapidjson::Utils::read(value, "butterfly", butterflyCap);
    rapidjson::Utils::read(value, "energy", chargerEnergy);
    rapidjson::Utils::read(value, "honey", honeyCount);
    rapidjson::Utils::read(value, "exploreEnergy", exploreEnergyPercent);
    rapidjson::Utils::read(value, "exploreEnergyMaxCountAtSameTime", exploreEnergyCap);
    rapidjson::Utils::read(value, "batteryEnergy", batteryEnergy);
    rapidjson::Utils::read(value, "Rank_Score", rankScores);
    rapidjson::Utils::read(value, "Target", targets);
    rapidjson::Utils::read(value, "mColor", colours);
    rapidjson::Utils::read(value, "mTypeColor", colourWeights);
    rapidjson::Utils::read(value, "Area_Total", areas);
    rapidjson::Utils::read(value, "portals", portals);
    rapidjson::Utils::read(value, "generate", generate);
    rapidjson::Utils::read(value, "stepbomb", stepBomb);

    // -1 is the default order, so an area without "Order" goes too. It must go before the goals
    // are counted, or its cells would be added to them.
    std::erase_if(areas, [](const Area& a) { return a.order == -1; });
    std::string error = generate.allocateProbability();
    // An unbalanced table is only reported: reading goes on and still succeeds.
    if (!error.empty())
        eng::dialogs::messageBox(error, std::to_string(levelId));
    countOpenTargets();
    return true;
}

void LevelConfig::countOpenTargets() {
    for (auto& target : targets) {
        // Only a goal with a kind and a count of 0 is open; a count given in the level file is
        // kept.
        if (target.size() < 2 || target[1] != 0)
            continue;
        int32_t goal = target[0];
        int count = 0;
        for (const auto& area : areas)
            for (int r = 0; r < kBoardSize; ++r)
                for (int c = 0; c < kBoardSize; ++c) {
                    // A hole in the board counts for no goal, whatever the other grids hold there.
                    if (at(area.board, r, c) == 0)
                        continue;
                    if (goal == kind::GoldenFloor) {
                        int32_t start = at(area.candy, r, c);
                        // The floor, the cover and the start piece can each rule a cell out. A
                        // full area of 81 cells with one charger and two conveyors on separate
                        // cells gives 78.
                        if (!blocksPaving(at(area.bottom2, r, c)) && at(area.top, r, c) != kind::Charger &&
                            !kind::isBattery(start) && start != kind::Infection)
                            ++count;
                    } else if (kind::isWood(goal) && kind::isWood(at(area.bottom, r, c))) {
                        // The wood kind of the cell need not equal that of the goal, and a cell
                        // adds one whatever its wood kind.
                        ++count;
                    }
                }
        // The count covers all remaining areas together. Goals of other kinds find nothing and
        // keep their 0.
        if (count > 0)
            target[1] = count;
    }
}

void LevelConfig::clear() {
    rankScores.clear();
    targets.clear();
    colours.clear();
    colourWeights.clear();
    areas.clear();
    portals.clear();
}
