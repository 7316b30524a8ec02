// The level tables as the content compiler makes them, read by the game's own catalogue: what the sources say is
// what the board gets.

#include "TextBoard.h"

#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/SwapClass.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "FrameworkFixture.h"

#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

class BuiltLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::files::getSearchPaths();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        manager_.setLevelCountSource([] { return kLevels; });
        manager_.load();
        manager_.initLevelInfo();
    }
    void TearDown() override { eng::files::setSearchPaths(saved_); }

    static constexpr int kLevels = 30;
    LevelManager manager_;
    std::vector<std::string> saved_;
};

// The start pieces of a board as the board sees them, row 8 (the top) first, as the sources draw them.
std::vector<std::string> startPieces(const Level& level, int area) {
    std::vector<std::string> rows;
    const Level::Rows& cells = *level.cells(area);
    for (int row = Level::kBoardSize - 1; row >= 0; --row) {
        std::string line;
        for (const auto& cell : cells[row])
            line += cell.noCell ? '#' : cell.candy == 0 ? '.' : static_cast<char>('0' + cell.candy);
        rows.push_back(line);
    }
    return rows;
}

// The levels that teach a swap (a run, a stripe, a bomb, a colour bomb, a combination) and those that teach a
// booster (single, cross and colour hammer, refresh, exchange). No level teaches both: a won level marks its
// booster tutorial finished without showing it.
const std::set<int> kSwapTutorials{1, 2, 3, 4, 5};
const std::set<int> kBoosterTutorials{7, 9, 12, 14, 18};

} // namespace

TEST_F(BuiltLevelsTest, EveryShippedLevelLoadsWithThreeRisingStarsAndItsTutorialSetUp) {
    using T = LevelManager::Type;
    ASSERT_EQ(manager_.table(T::Daily).size(), static_cast<std::size_t>(LevelManager::kDailyLevelCount));
    for (T type : {T::Main, T::Daily}) {
        const int count = type == T::Main ? kLevels : LevelManager::kDailyLevelCount;
        for (int id = 1; id <= count; ++id) {
            SCOPED_TRACE((type == T::Main ? "main level " : "daily level ") + std::to_string(id));
            auto level = manager_.getLevel(id, type);
            ASSERT_TRUE(level);
            ASSERT_TRUE(level->cells(0));
            EXPECT_GT(level->moves, 0);
            EXPECT_FALSE(level->targets.empty());
            // The HUD divides by the third score.
            ASSERT_EQ(level->starScores.size(), 3u);
            EXPECT_LT(level->starScores[0], level->starScores[1]);
            EXPECT_LT(level->starScores[1], level->starScores[2]);
            EXPECT_GT(level->starScores[2], 0);
            // A swap tutorial points at fixed pieces, so the rest of its board comes from a fixed seed; every other
            // level draws a new board each time.
            const bool swapTutorial = type == T::Main && kSwapTutorials.count(id);
            const bool boosterTutorial = type == T::Main && kBoosterTutorials.count(id);
            EXPECT_EQ(level->seed != 0, swapTutorial);
            EXPECT_FALSE(swapTutorial && boosterTutorial);

            int boards = 0;
            bool exits = false;
            for (int area = 0; level->cells(area); ++area, ++boards)
                for (const auto& row : *level->cells(area))
                    exits |= std::any_of(row.begin(), row.end(), [](const CellInfo& c) { return c.exit; });
            for (const Target& goal : level->targets) {
                // A board always holds pieces of a colour, so play would never move on from the first board.
                if (boards > 1) {
                    EXPECT_FALSE(kind::isPlainColour(goal.kind))
                        << "a colour goal on a level of " << boards << " boards";
                }
                if (goal.kind == kind::Treasure) {
                    EXPECT_TRUE(exits) << "treasures to collect and no exit cell";
                }
            }
        }
    }
}

namespace {

// The swap each swap tutorial teaches, with the fixed pieces alone on the board: cells as the sources draw them
// (row from the top), the swap class, and the match code at each piece's new cell (partners across + 10 x partners
// down).
struct TaughtMove {
    int level;
    int fromRow, fromColumn, toRow, toColumn;
    int swapClass;
    int movedCode, partnerCode;
};

class TaughtMoves : public boardtest::BoardTest {
protected:
    // The level's board 0 with only its fixed pieces: what the tutorial's swap does cannot depend on the fill.
    Board& buildFixedPieces(int id) {
        auto saved = eng::files::getSearchPaths();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        LevelManager manager;
        manager.setLevelCountSource([] { return 30; });
        manager.load();
        manager.initLevelInfo();
        std::unique_ptr<Level> level = manager.getLevel(id, LevelManager::Type::Main);
        eng::files::setSearchPaths(saved);
        if (!level)
            throw std::runtime_error("no level " + std::to_string(id));
        for (auto& row : *level->cells(0))
            for (CellInfo& cell : row)
                if (cell.candy == kind::RandomColour)
                    cell.candy = kind::EmptyStart;
        controller_ = std::make_unique<LevelController>(std::move(level), 1);
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    BoxSprite* drawnAt(int row, int column) { return at(Level::kBoardSize - 1 - row, column); }
};

TEST_F(TaughtMoves, EachSwapTutorialFindsItsMoveAndNothingElseOnTheBoard) {
    using namespace swaprule;
    const TaughtMove moves[] = {
        {1, 4, 5, 3, 5, kRunAtFirst, 2, 0},  // three across
        {2, 5, 4, 4, 4, kRunAtFirst, 3, 0},  // four across: a vertical stripe
        {3, 4, 5, 4, 4, kRunAtFirst, 22, 0}, // three across and three down: a bomb
        {4, 5, 4, 4, 4, kRunAtFirst, 4, 0},  // five across: a colour bomb
        {5, 4, 3, 4, 4, kLineAndBomb, 0, 0}, // a stripe into a bomb
    };
    for (const TaughtMove& m : moves) {
        SCOPED_TRACE("level " + std::to_string(m.level));
        buildFixedPieces(m.level);
        BoxSprite* moved = drawnAt(m.fromRow, m.fromColumn);
        BoxSprite* partner = drawnAt(m.toRow, m.toColumn);
        ASSERT_TRUE(moved && partner);
        EXPECT_EQ(board().canSwapCandy(moved, partner), m.swapClass);
        if (isCombination(m.swapClass))
            continue;
        const int movedRow = moved->getRow(), movedColumn = moved->getCol();
        moved->setPos(partner->getRow(), partner->getCol());
        partner->setPos(movedRow, movedColumn);
        EXPECT_EQ(board().getCanBeBrokenCandys(moved, {}), m.movedCode);
        EXPECT_EQ(board().getCanBeBrokenCandys(partner, {}), m.partnerCode);
    }
}

} // namespace

TEST_F(BuiltLevelsTest, TheTeachingLevelsReadAsWritten) {
    using T = LevelManager::Type;
    ASSERT_EQ(manager_.table(T::Main).size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(manager_.table(T::WeekEvent).size(), 0u);

    auto first = manager_.getLevel(1, T::Main);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->moves, 20);
    EXPECT_EQ(first->colors(), (std::vector<int32_t>{1, 3, 4, 5}));
    ASSERT_EQ(first->targets.size(), 1u);
    EXPECT_EQ(first->targets[0].kind, kind::Red);
    EXPECT_EQ(first->targets[0].needed, 10);
    EXPECT_EQ(first->seed, 1001);
    EXPECT_EQ(startPieces(*first, 0)[0], "#########");
    EXPECT_EQ(startPieces(*first, 0)[1], "##.....##");
    EXPECT_EQ(startPieces(*first, 0)[3], "#..1154.#");
    // Without generator codes the top cell of each column feeds it.
    const Level::Rows& cells = *first->cells(0);
    EXPECT_TRUE(cells[7][2].generator);
    EXPECT_TRUE(cells[6][1].generator);
    EXPECT_FALSE(cells[6][2].generator);
    EXPECT_FALSE(cells[8][2].generator);

    auto stripes = manager_.getLevel(2, T::Main);
    ASSERT_TRUE(stripes);
    EXPECT_EQ(startPieces(*stripes, 0)[4], ".433134..");
    EXPECT_EQ(startPieces(*stripes, 0)[5], "...535...");
    ASSERT_EQ(stripes->targets.size(), 2u);
    EXPECT_EQ(stripes->targets[0].kind, kind::Yellow);
    EXPECT_EQ(stripes->targets[1].kind, kind::AnyVerticalGoal);

    auto bombs = manager_.getLevel(3, T::Main);
    ASSERT_TRUE(bombs);
    EXPECT_EQ(bombs->colors().size(), 4u);
    EXPECT_EQ(startPieces(*bombs, 0)[2], "....5....");
    EXPECT_EQ(startPieces(*bombs, 0)[4], ".455154..");
    EXPECT_EQ(bombs->targets[1].kind, kind::AnyBombGoal);
    EXPECT_EQ(manager_.selectedLevel(), 3);
}

TEST(BuiltLevelsDamage, ACutOrScrambledTableGivesLevelsOrNoneButNeverACrash) {
    const std::string path = std::string(QB_BUILT_ASSETS) + "/levels/levelinfo.tsv";
    const qbtest::Bytes whole = qbtest::text(eng::files::getStringFromFile(path));
    ASSERT_FALSE(whole.empty());
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-levels-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern + "/";
    std::filesystem::create_directories(dir + "levels");
    auto saved = eng::files::getSearchPaths();
    eng::files::setSearchPaths({dir});

    std::vector<qbtest::Bytes> damaged;
    for (std::size_t cut = 0; cut < whole.size(); cut += whole.size() / 23 + 1)
        damaged.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    for (uint32_t seed = 1; seed <= 40; ++seed)
        damaged.push_back(qbtest::scrambled(whole, seed));
    for (const auto& bytes : damaged) {
        std::ofstream(dir + "levels/levelinfo.tsv", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LevelManager manager;
        manager.setLevelCountSource([] { return 3; });
        manager.load();
        manager.initLevelInfo();
        for (int id = 0; id <= 4; ++id) {
            auto level = manager.getLevel(id, LevelManager::Type::Main);
            if (level && level->cells(0)) {
                EXPECT_EQ(level->cellPointers(0).size(), 9u);
            }
        }
    }
    eng::files::setSearchPaths(saved);
    std::filesystem::remove_all(dir);
}

TEST(BuiltGeneralTable, TheMapOffersEveryMainLevelTheSourcesHold) {
    // With no source set, the catalogue takes its level count from the general editor table; it must match the
    // main levels that were compiled, or levels would be missing from the map or point at nothing.
    auto saved = eng::files::getSearchPaths();
    eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
    zq::EditorDataManager::getInstance().initGameDataWithFile("gamedata.bin");
    LevelManager manager;
    manager.load();
    manager.initLevelInfo();
    EXPECT_EQ(manager.levelCount(), static_cast<int>(manager.table(LevelManager::Type::Main).size()));
    EXPECT_GT(manager.levelCount(), 0);
    eng::files::setSearchPaths(saved);
}
