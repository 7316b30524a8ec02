/*
 * Feeds JSON level definitions through LevelConfig::fromString and Level::initWithConfig, then
 * checks the grids, goals, spawn shares, links and colour weights that come out. Many tests use
 * build, which takes both steps at once, often on a full board from oneBoard; those that look at
 * the config itself or feed it broken text take the steps one by one. The installed BoardHost and
 * the LevelManager are shared by the whole process, so a test that changes them has to put them
 * back. A host that is to affect the colour weights must be installed before the level is built.
 */
#include "BoardTestSupport.h"

#include "Classes/board/BoardHost.h"
#include "Classes/board/Level.h"
#include "Classes/board/LevelConfig.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/Random.h"

#include <gtest/gtest.h>

#include <memory>

using boardtest::grid;
using boardtest::Put;

namespace {

// The config dies when this returns, so the level must hold its own data and not point into it. A
// text that does not read is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value, and the level is built all the same.
std::unique_ptr<Level> build(const std::string& json) {
    LevelConfig config;
    EXPECT_TRUE(config.fromString(json)) << json;
    auto level = std::make_unique<Level>();
    level->initWithConfig(&config);
    return level;
}

// One full board with the given members added to its area.
std::string oneBoard(const std::string& areaMembers, const std::string& levelMembers = "") {
    // The comma before the extra members is added here, so they are passed without one at either
    // end. Empty members add no comma, which keeps the JSON valid.
    std::string area = R"({"Board":)" + grid(1) + (areaMembers.empty() ? "" : "," + areaMembers) + R"(,"Order":0})";
    return R"({"levelId":7,"Move_Count":20,"mColor":[1,2,3],"mTypeColor":[10,20,30],"Area_Total":[)" + area + "]" +
           (levelMembers.empty() ? "" : "," + levelMembers) + "}";
}

class HostWithLosses : public BoardHost {
public:
    explicit HostWithLosses(int n) : losses(n) {}
    std::optional<int> lostCount() const override { return losses; }
    int losses;
};

} // namespace

TEST(LevelDefinition, GridsAreFlippedAndCoordinateListsAreNot) {
    // JSON row 0 is the top row: board row 8. Lists of [x, y] are already board coordinates.
    auto level = build(oneBoard(R"("Candy":)" + grid(0, {{0, 0, 5}, {8, 8, -1}}) +
                                R"(,"Area_Block_Create_Total":[[3,8]],"Area_Block_Box_Total":[[2,0]])"));
    const Level::Rows* cells = level->cells(0);
    ASSERT_NE(cells, nullptr);
    // The entries given to grid are row, column, value, and the cells are indexed [row][column].
    // So {0, 0, 5} arrives at [8][0], while its Location is written column first, as (0, 8, 0).
    EXPECT_EQ((*cells)[8][0].candy, 5);
    EXPECT_EQ((*cells)[0][8].candy, -1);
    EXPECT_EQ((*cells)[8][0].location, game::Location(0, 8, 0));
    // [3,8] is column 3, row 8. Had the list been flipped like the grids, the generator would be
    // at [0][3], which the next check rules out.
    EXPECT_TRUE((*cells)[8][3].generator);
    EXPECT_FALSE((*cells)[0][3].generator);
    EXPECT_TRUE((*cells)[0][2].exit);
    // Gravity absent: everything falls down.
    for (const auto& row : *cells)
        for (const auto& cell : row)
            ASSERT_EQ(cell.gravity, 204);
}

TEST(LevelDefinition, RowMasksBuildTheBoardWhenItIsMissing) {
    auto level =
        build(R"({"Area_Total":[{"NewBoard":[511,0,256],"Gravity":)" + grid(0, {{0, 4, 201}}) + R"(,"Order":0}]})");
    const auto& cells = *level->cells(0);
    for (int c = 0; c < 9; ++c) {
        EXPECT_FALSE(cells[8][c].noCell) << c;
        EXPECT_TRUE(cells[7][c].noCell) << c;
        // 256 is the highest of the nine bits, and it gives a cell in column 0 alone, so the masks
        // read from left to right. 511 has all nine bits set and fills its row.
        EXPECT_EQ(cells[6][c].noCell, c != 0) << c;
        EXPECT_TRUE(cells[0][c].noCell) << c; // rows past the masks are filled with zeros
    }
    EXPECT_EQ(cells[8][4].gravity, 201);
    EXPECT_EQ(cells[8][4].direction(), game::Direction::LEFT);
}

TEST(LevelDefinition, FloorsAndCoversFindTheirLayers) {
    struct Case {
        int bottom, bottom2, top, top2;
        std::array<int32_t, 2> floors, covers;
    };
    // The layer follows from the value and not from the list it came in. 20 lands in floors[0]
    // both from Bottom alone and from Bottom2 beside 160, and 40 lands in floors[1] even from
    // Bottom. In the same way 120 goes to covers[0] from either Top or Top2.
    const Case cases[] = {
        {160, 20, 0, 0, {20, 160}, {0, 0}},   {20, 0, 0, 0, {20, 0}, {0, 0}},       {40, 0, 0, 0, {0, 40}, {0, 0}},
        {160, 170, 0, 0, {170, 160}, {0, 0}}, {0, 151, 0, 0, {151, 0}, {0, 0}},     {0, 0, 205, 0, {0, 0}, {0, 205}},
        {0, 0, 0, 120, {0, 0}, {120, 0}},     {0, 0, 120, 201, {0, 0}, {120, 201}},
    };
    for (const auto& c : cases) {
        // Row 4 is the middle of the nine, so the flip leaves it in place and the cell is [4][4]
        // on both sides.
        auto level = build(oneBoard(R"("Bottom":)" + grid(0, {{4, 4, c.bottom}}) + R"(,"Bottom2":)" +
                                    grid(0, {{4, 4, c.bottom2}}) + R"(,"Top":)" + grid(0, {{4, 4, c.top}}) +
                                    R"(,"Top2":)" + grid(0, {{4, 4, c.top2}})));
        const CellInfo& cell = (*level->cells(0))[4][4];
        EXPECT_EQ(cell.floors, c.floors) << c.bottom << "/" << c.bottom2;
        EXPECT_EQ(cell.covers, c.covers) << c.top << "/" << c.top2;
    }
}

TEST(LevelDefinition, OldGoalNumbersAreRemappedAndOpenCountsFilledIn) {
    // Goal 130 with count 0 counts the cells that can be paved; wood goals count the wood.
    auto level = build(oneBoard(R"("Bottom":)" + grid(0, {{0, 0, 21}, {1, 1, 20}}) + R"(,"Bottom2":)" +
                                    grid(0, {{2, 2, 490}, {3, 3, 292}}) + R"(,"Top":)" + grid(0, {{4, 4, 430}}),
                                R"("Target":[[10,5000],[50,1],[51,2],[52,3],[53,4],[30,2],[130,0],[21,0],[4,0]])"));
    std::vector<std::pair<int, int>> goals;
    for (const auto& t : level->targets)
        goals.emplace_back(t.kind, t.needed);
    // Old 10 becomes 131, 50 to 52 become 132 to 134, and 53 becomes 80. The open 130 goal gets
    // 78, which is the 81 cells less three. The open 21 goal gets 2, one for each wood floor
    // whatever its layers, and the open goal for 4 stays at 0.
    const std::vector<std::pair<int, int>> expected{{131, 5000}, {132, 1},  {133, 2}, {134, 3}, {80, 4},
                                                    {30, 2},     {130, 78}, {21, 2},  {4, 0}};
    EXPECT_EQ(goals, expected);
    EXPECT_TRUE(level->treasureGoal);
}

TEST(LevelDefinition, PavingGoalCountsTheFirstBoard) {
    auto level = build(oneBoard(R"("Bottom2":)" + grid(0, {{0, 0, 130}, {0, 1, 130}}), R"("Target":[[130,9]])"));
    ASSERT_EQ(level->targets.size(), 1u);
    // The two cells paved from the start are credited at once. The need was given, so it stays at
    // 9 and is not filled in from the board.
    EXPECT_EQ(level->targets[0].collected, 2);
    EXPECT_EQ(level->targets[0].needed, 9);
}

TEST(LevelDefinition, SpawnTablesAreBalancedOrReported) {
    struct Case {
        std::string falls;
        std::vector<int> shares;
        std::string message;
    };
    // Entries without p share what is left of 100. After 30, the other 70 splits into 35 and 35;
    // after 33, the other 67 gives 22 each and the odd point goes to the first, hence 23, 22, 22.
    // Shares of 110, or 60 with no open entry to take the rest, are left as given and reported.
    const Case cases[] = {
        {R"([{"id":410,"p":30},{"id":50},{"id":60}])", {30, 35, 35}, ""},
        {R"([{"id":410,"p":33},{"id":50},{"id":60},{"id":70}])", {33, 23, 22, 22}, ""},
        {R"([{"id":410,"p":60},{"id":50,"p":50}])", {60, 50}, "falls  probability error"},
        {R"([{"id":410,"p":60}])", {60}, "falls none probability can alloc"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying the
        // check.
        boardtest::LogCapture log;
        LevelConfig config;
        ASSERT_TRUE(config.fromString(R"({"levelId":12,"generate":{"falls":)" + c.falls +
                                      R"(,"eggs":[{"id":240,"p":70},{"id":241,"p":70}]}})"));
        std::vector<int> shares;
        for (const auto& f : config.generate.falls)
            shares.push_back(f.p);
        EXPECT_EQ(shares, c.shares) << c.falls;
        if (c.message.empty()) {
            // The falls are fine, so the eggs are checked and found over 100.
            EXPECT_TRUE(log.contains("message box \"12\": eggs probability error")) << c.falls;
        } else {
            EXPECT_TRUE(log.contains("message box \"12\": " + c.message)) << c.falls;
            EXPECT_EQ(config.generate.eggs[0].p, 70); // balancing stops at the falls
        }
    }
}

TEST(LevelDefinition, AreasStepBombsLinksAndPortals) {
    std::string area0 = R"({"Board":)" + grid(1) + R"(,"Order":1,"Area_Block_Connect_Total":[[1,4,0,0,4,8]]})";
    std::string area1 = R"({"Board":)" + grid(1) + R"(,"Order":0})";
    std::string json = R"({"Area_Total":[)" + area0 + R"(,{"Order":-1},null,)" + area1 +
                       R"(,7,{"Order":2}],"stepbomb":{"steps":[4,2,1]},)" +
                       R"("portals":[{"id":500,"p1":{"x":1,"y":2,"z":0},"p2":{"x":3,"y":4,"z":1}}]})";
    LevelConfig config;
    ASSERT_TRUE(config.fromString(json));
    // The dropped area and the null one go; the list ends at the element that is not an area.
    ASSERT_EQ(config.areas.size(), 2u);
    // Three steps do not fit the array of two, and the list is then not taken at all: both stay 0
    // instead of becoming 4 and 2.
    EXPECT_EQ(config.stepBomb.steps, (std::array<int32_t, 2>{0, 0}));
    Level level;
    level.initWithConfig(&config);
    // The index is the order and the value is the area's place in the list, with -1 for an order
    // that is not used.
    EXPECT_EQ(level.orderMap, (std::array<int32_t, 6>{1, 0, -1, -1, -1, -1}));
    // Order 1 is area 0, order 0 is area 1: the link hands pieces from (area 0, 4, 0) to (area 1, 4, 8).
    const CellInfo& from = (*level.cells(0))[0][4];
    const CellInfo& to = (*level.cells(1))[8][4];
    // The links are plain pointers into the level's own grids, so they hold only as long as those
    // cells stay where they are.
    EXPECT_EQ(from.exitLink, &to);
    EXPECT_EQ(to.entryLink, &from);
    EXPECT_EQ(to.portO(), game::Location(4, 0, 0));
    EXPECT_EQ(from.portI(), game::Location(4, 8, 1));
    // Each end holds the place of the other, the first under the id and the second under the id
    // plus one. The z of a portal is the area's index itself, unlike the link above, which names
    // its areas by order.
    EXPECT_EQ((*level.cells(0))[2][1].portals.at(500), game::Location(3, 4, 1));
    EXPECT_EQ((*level.cells(1))[4][3].portals.at(501), game::Location(1, 2, 0));
    EXPECT_EQ(level.chargerEnergy, 3);
}

TEST(LevelDefinition, ColourWeightsFillTheBagAndShiftTowardsRedAfterLosses) {
    const std::string json = R"({"mColor":[3,1,2],"mTypeColor":[9,6,8]})";
    {
        auto level = build(json);
        EXPECT_EQ(level->colors(), (std::vector<int32_t>{1, 2, 3}));
        // Weights pair with colours by position, so 3 has 9, 1 has 6 and 2 has 8, and the bag
        // holds 9 + 6 + 8 = 23 entries.
        EXPECT_EQ(level->refillBag.size(), 23u);
        game::Random random(1);
        // 41 % 23 = 18: the bag is 1 x6, 2 x8, 3 x9.
        EXPECT_EQ(level->getRandNormalColorId(random), 3);
    }
    struct Case {
        int losses;
        std::map<int32_t, int32_t> weights;
    };
    // Four losses change nothing, five move one point from 2 to 1, and eight move two. At 23
    // losses the other colours stop at 5, so 2 gives up three points and 3 gives up four.
    const Case cases[] = {
        {4, {{1, 6}, {2, 8}, {3, 9}}},
        {5, {{1, 7}, {2, 7}, {3, 9}}},
        {8, {{1, 8}, {2, 6}, {3, 9}}},
        {23, {{1, 16}, {2, 5}, {3, 5}}}, // ten points asked, seven to be had
    };
    for (const auto& c : cases) {
        HostWithLosses host(c.losses);
        BoardHost::install(&host);
        auto level = build(json);
        // The weights are settled during the build, so the host can go at once. It is a local of
        // this loop, and leaving it installed would leave a dangling pointer behind.
        BoardHost::install(nullptr);
        EXPECT_EQ(level->colourWeights, c.weights) << c.losses;
    }
    Level empty;
    game::Random random(1);
    EXPECT_EQ(empty.getRandNormalColorId(random), 0);
    // With no colours the answer is 0 and no number is drawn, so the random sequence does not move
    // on.
    EXPECT_EQ(random.draws(), 0);
}

TEST(LevelDefinition, CutAndRubbishDefinitionsKeepDefaults) {
    const std::string whole = oneBoard(R"("Candy":)" + grid(0), R"("Target":[[1,10]],"generate":{"falls":[]})");
    // Each cut lacks the closing brace and must be refused. Move_Count stands near the front, so
    // moves can stay 0 in the longer cuts only if nothing is stored before the whole text has been
    // read.
    for (std::size_t cut = 0; cut < whole.size(); cut += 7) {
        LevelConfig config;
        EXPECT_FALSE(config.fromString(whole.substr(0, cut))) << cut;
        EXPECT_TRUE(config.areas.empty());
        EXPECT_EQ(config.moves, 0);
    }
    const std::string odd[] = {
        "[]",
        "7",
        R"({"Area_Total":{"Board":1},"Target":[[]],"Move_Count":"20"})",
        R"({"Area_Total":[{"Board":[[1,1],[2]],"Order":0,"Gravity":[[999]]}],"Target":[[5]]})",
        R"({"Area_Total":[{"Board":[[1]],"Order":7,"Area_Block_Create_Total":[[99,-4],[1]],"Area_Block_Connect_Total":[[9,9,9,9,9,9],[0]]}],"portals":[{"p1":[40,40,40]}]})",
    };
    for (const auto& text : odd) {
        LevelConfig config;
        // The result is left unchecked, because these texts are valid JSON of the wrong shape and
        // what counts is that the level can still be built. A Move_Count given as the string "20"
        // is not taken as a number.
        config.fromString(text);
        Level level;
        level.initWithConfig(&config); // must not crash or reach outside the grids
        EXPECT_EQ(config.moves, 0) << text;
    }
}

TEST(LevelDefinition, AWinStreakOnTheNewestLevelTakesMovesBack) {
    class Playing : public BoardHost {
    public:
        bool isPlaying() const override { return true; }
    } playing;
    // The manager is a singleton that other tests share, so its selected and current levels are
    // noted here and put back at the end.
    auto& manager = LevelManager::getInstance();
    const int savedSelected = manager.selectedLevel(), savedCurrent = manager.currentLevel();
    // With no level count the newest level is level 0, which has no score.
    manager.setSelectedLevel(manager.getUnlockLevelId());
    struct Case {
        bool playing;
        int streak, moves, streakAfter;
    };
    // Each level starts with 20 moves. While playing, a streak of 12 takes back 3 and one of 5
    // takes back 5, and either streak is then spent. A streak of 4 is too short, and with no host
    // installed even 12 changes nothing and is kept.
    const Case cases[] = {{true, 12, 17, 0}, {true, 5, 15, 0}, {true, 4, 20, 4}, {false, 12, 20, 12}};
    for (const auto& c : cases) {
        BoardHost::install(c.playing ? &playing : nullptr);
        manager.setWinStreak(c.streak);
        auto level = build(oneBoard(""));
        level->changeMovesCount();
        EXPECT_EQ(level->moves, c.moves) << c.streak;
        EXPECT_EQ(manager.winStreak(), c.streakAfter) << c.streak;
    }
    // The host is a local of this test, so it must be uninstalled before the test returns.
    BoardHost::install(nullptr);
    manager.setWinStreak(0);
    manager.setSelectedLevel(savedSelected);
    manager.setCurrentLevel(savedCurrent);
}
