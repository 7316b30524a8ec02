// The level tables as the content compiler makes them, read by the game's own catalogue: what the sources say is
// what the board gets.

#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "FrameworkFixture.h"

#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

    static constexpr int kLevels = 3;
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

} // namespace

TEST_F(BuiltLevelsTest, TheTeachingLevelsReadAsWritten) {
    using T = LevelManager::Type;
    ASSERT_EQ(manager_.table(T::Main).size(), 3u);
    EXPECT_EQ(manager_.table(T::WeekEvent).size(), 0u);

    auto first = manager_.getLevel(1, T::Main);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->moves, 20);
    EXPECT_EQ(first->colors(), (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(first->targets.size(), 1u);
    EXPECT_EQ(first->targets[0].kind, kind::Red);
    EXPECT_EQ(first->targets[0].needed, 12);
    EXPECT_EQ(startPieces(*first, 0)[0], "##.....##");
    EXPECT_EQ(startPieces(*first, 0)[8], "##.....##");
    // Without generator codes the top cell of each column feeds it.
    const Level::Rows& cells = *first->cells(0);
    EXPECT_TRUE(cells[8][2].generator);
    EXPECT_TRUE(cells[7][1].generator);
    EXPECT_TRUE(cells[6][0].generator);
    EXPECT_FALSE(cells[7][2].generator);

    auto stripes = manager_.getLevel(2, T::Main);
    ASSERT_TRUE(stripes);
    EXPECT_EQ(startPieces(*stripes, 0)[4], "..33.3...");
    EXPECT_EQ(startPieces(*stripes, 0)[5], "....3....");
    ASSERT_EQ(stripes->targets.size(), 2u);
    EXPECT_EQ(stripes->targets[0].kind, kind::Yellow);
    EXPECT_EQ(stripes->targets[1].kind, kind::AnyVerticalGoal);

    auto bombs = manager_.getLevel(3, T::Main);
    ASSERT_TRUE(bombs);
    EXPECT_EQ(bombs->colors().size(), 5u);
    EXPECT_EQ(startPieces(*bombs, 0)[2], "....5....");
    EXPECT_EQ(startPieces(*bombs, 0)[4], "..55.5...");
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
