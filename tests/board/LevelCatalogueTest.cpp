#include "BoardTestSupport.h"

#include "Classes/board/Csv.h"
#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/LevelProgressStore.h"

#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lp = level_progress;
using game::Csv;
using Rows = std::vector<Csv::Row>;

TEST(LevelCsv, CellsQuotesAndPadding) {
    struct Case {
        std::string text;
        Csv::Row header;
        Rows rows;
    };
    const Case cases[] = {
        // JSON keeps its quotes: a quote inside a started cell runs to the next quote verbatim.
        {"id\tlevel\n1\t{\"a\":1,\"b\":[2]}", {"id", "level"}, {{"1", "{\"a\":1,\"b\":[2]}"}}},
        // A short row is padded when a line break follows; the last row is not.
        {"a\tb\tc\n1\n2\t3", {"a", "b", "c"}, {{"1", "", ""}, {"2", "3"}}},
        // A leading separator gives one empty cell, which the next text then fills.
        {"a\tb\n\tx\ty", {"a", "b"}, {{"x", "y"}}},
        // Quoted cells keep separators and line breaks; a doubled quote is one quote.
        {"a\tb\n\"x\ty\"\t\"say \"\"hi\"\"\"", {"a", "b"}, {{"x\ty", "say \"hi\""}}},
        // White space around the text and Windows line ends go.
        {"  a\tb\r\n1\t2\r\n  ", {"a", "b"}, {{"1", "2"}}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        Csv csv(c.text, '\t');
        EXPECT_EQ(csv.header(), c.header) << c.text;
        EXPECT_EQ(csv.rows(), c.rows) << c.text;
    }
}

TEST(LevelCsv, MapsErasesAndWritesBack) {
    Csv csv("a,b,c\n1,2,3\n4", ',');
    EXPECT_EQ(csv.map(1), (std::map<std::string, std::string>{{"a", "4"}, {"b", ""}, {"c", ""}}));
    EXPECT_TRUE(csv.map(2).empty());
    csv.erase("b");
    csv.erase_column(9);
    csv.erase_row(5);
    EXPECT_EQ(csv.to_string(';'), "a;c\n1;3\n4");
    Csv fromRows(Rows{{"h1", "h2"}, {"x", "y"}});
    EXPECT_EQ(fromRows.header(), (Csv::Row{"h1", "h2"}));
    EXPECT_EQ(fromRows.size(), 1u);
}

namespace {

// A catalogue over level tables and a database in a scratch folder.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-board-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        savedPaths_ = eng::files::getSearchPaths();
        eng::files::setSearchPaths({dir_});
        openDatabase();
        // Today is already rolled over unless a test says otherwise.
        lp::setText(lp::kStoredDay, std::to_string(lp::today()));
    }
    void TearDown() override {
        eng::Database::getInstance().close();
        eng::files::setSearchPaths(savedPaths_);
        std::filesystem::remove_all(dir_);
    }
    void openDatabase() {
        ASSERT_TRUE(eng::Database::getInstance().open(dir_ + eng::Database::kFileName));
        eng::KeyValueStore::getInstance().load();
    }
    // Ends the tick, closes the database and opens it again, as a restart of the game would.
    void restart() {
        auto& db = eng::Database::getInstance();
        db.commitTick();
        ASSERT_TRUE(db.waitForWrites());
        db.close();
        openDatabase();
    }
    void writeTable(const std::string& name, const std::vector<std::string>& definitions) {
        std::filesystem::create_directories(dir_ + "levels");
        std::ofstream out(dir_ + "levels/" + name + ".tsv");
        out << "id\tlevel\n";
        for (std::size_t i = 0; i < definitions.size(); ++i)
            out << i + 1 << "\t" << definitions[i] << "\n";
    }
    std::unique_ptr<LevelManager> catalogue(int levelCount) {
        auto manager = std::make_unique<LevelManager>();
        manager->setLevelCountSource([levelCount] { return levelCount; });
        manager->load();
        manager->initLevelInfo();
        return manager;
    }

    std::string dir_;
    std::vector<std::string> savedPaths_;
};

std::string definition(int moves) {
    return R"({"Move_Count":)" + std::to_string(moves) +
           R"(,"mColor":[1,2],"mTypeColor":[5,5],"Area_Total":[{"Order":0}]})";
}

} // namespace

TEST_F(CatalogueTest, LookupsStayWithinTheCatalogueAndAreKept) {
    writeTable("levelinfo", {definition(11), definition(12), "{not json", definition(14)});
    writeTable("weekevent_level", {definition(21)});
    std::vector<std::string> daily;
    for (int i = 0; i < LevelManager::kDailyLevelCount; ++i)
        daily.push_back(definition(30 + i));
    writeTable("dailyevent_level", daily);

    boardtest::LogCapture log;
    auto manager = catalogue(3);
    using T = LevelManager::Type;
    EXPECT_EQ(manager->getLevelConfig(0, T::Main), nullptr);
    EXPECT_EQ(manager->getLevelConfig(4, T::Main), nullptr); // in the table, beyond the level count
    LevelConfig* first = manager->getLevelConfig(1, T::Main);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->moves, 11);
    EXPECT_EQ(manager->getLevelConfig(1, T::Main), first);
    // A definition that does not read is kept with its defaults, and said so.
    LevelConfig* broken = manager->getLevelConfig(3, T::Main);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->areas.empty());
    EXPECT_TRUE(log.contains("level 3"));
    // The week table has one row; the bound is the level count for it too.
    EXPECT_NE(manager->getLevelConfig(1, T::WeekEvent), nullptr);
    EXPECT_EQ(manager->getLevelConfig(2, T::WeekEvent), nullptr);

    auto level = manager->getLevel(2, T::Main);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->moves, 12);
    EXPECT_EQ(manager->selectedLevel(), 2);

    // Daily levels: 50 of them whatever the level count, found by code - 30000; the daily map keeps its selection.
    manager->setSelectedLevel(4);
    auto dailyLevel = manager->getLevel(LevelManager::dailyLevelId(30050), T::Daily);
    ASSERT_TRUE(dailyLevel);
    EXPECT_EQ(dailyLevel->moves, 79);
    EXPECT_EQ(manager->selectedLevel(), 4);
    EXPECT_EQ(manager->getLevelConfig(LevelManager::dailyLevelId(30051), T::Daily), nullptr);

    // A replacement is read into the kept definition: its lists emptied, its numbers kept where not given.
    first->rankScores = {1, 2, 3};
    manager->replaceLevel("", R"({"totalLevel":1,"gameData":{"Move_Count":33}})");
    manager->replaceLevel("", R"({"totalLevel":9,"gameData":{"Move_Count":1}})");
    manager->replaceLevel("", R"({"gameData":{"Move_Count":1}})");
    EXPECT_EQ(manager->getLevelConfig(1, T::Main), first);
    EXPECT_EQ(first->moves, 33);
    EXPECT_TRUE(first->rankScores.empty());
    EXPECT_TRUE(first->areas.empty());
}

TEST_F(CatalogueTest, ProgressOutlivesARestart) {
    {
        auto manager = catalogue(5);
        manager->setCurrentLevel(3);
        manager->setLevelStarCount(1, 3);
        manager->setLevelStarCount(1, 2); // the best stays
        manager->setLevelStarCount(2, 1);
        manager->setLevelScore(1, 4200);
        manager->setLevelScore(2, 900);
        manager->setLevelScore(6, 1); // outside the catalogue: not written
        manager->setLevelUseSpin(2);
        manager->setLevelUseSpin(1);
        manager->setBoolVar(LevelManager::VarBool::ShowHint, false);
        manager->saveBoolVar();
        manager->setPassTimes(2);
        manager->save();
    }
    restart();
    EXPECT_EQ(lp::getText(lp::kLevelStars), "3,1,0,");
    EXPECT_EQ(lp::getText(lp::kLevelScore), "4200,900,0,");
    EXPECT_EQ(lp::getText(lp::kLevelUseSpin), "1_1,2_1,");

    auto manager = catalogue(5);
    EXPECT_EQ(manager->currentLevel(), 3);
    EXPECT_EQ(manager->getLevelStars(), (std::vector<int8_t>{3, 1, 0}));
    EXPECT_EQ(manager->getLevelScores(), (std::vector<int32_t>{4200, 900, 0}));
    EXPECT_EQ(manager->getLevelScore(6), 0);
    EXPECT_TRUE(manager->isLevelUseSpin(2));
    EXPECT_FALSE(manager->getBoolVar(LevelManager::VarBool::ShowHint));
    EXPECT_EQ(manager->passTimes(), 2);
    EXPECT_EQ(manager->countTotalStarNum(), 4);
    EXPECT_EQ(manager->getLevelStageStarCount(1, 2), 4);
    EXPECT_EQ(manager->getLevelStageStarCount(2, 9), 1);
    EXPECT_EQ(manager->getLevelStageStarCount(3, 3), 0);
    EXPECT_EQ(manager->getLevelStageStarCount(6, 9), 0);
    EXPECT_EQ(manager->mapPosition(), 2);
}

TEST_F(CatalogueTest, AReachedLevelBeyondTheCountIsHeldToIt) {
    lp::setInt(lp::kCurrentLevel, 9);
    lp::setText(lp::kLevelStars, "1,2,3,3,3,3,3,3,3,");
    lp::setText(lp::kLevelScore, "5,6,7,8,9,");
    auto manager = catalogue(3);
    EXPECT_EQ(manager->currentLevel(), 9);
    EXPECT_EQ(manager->getUnlockLevelId(), 3);
    EXPECT_EQ(manager->getLevelStars(), (std::vector<int8_t>{1, 2, 3}));
    EXPECT_EQ(manager->getLevelScores(), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(manager->countTotalStarNum(), 6);
    manager->save();
    EXPECT_EQ(lp::getText(lp::kLevelStars), "1,2,3,");
    EXPECT_EQ(lp::getText(lp::kLevelScore), "5,6,7,");
    EXPECT_EQ(lp::getInt(lp::kCurrentLevel, 0), 9);
}

TEST_F(CatalogueTest, AWonLevelThatWasNotLetOnIsRepaired) {
    struct Case {
        int current;
        std::string stars;
        int expected;
    };
    const Case cases[] = {
        {5, "1,1,1,1,2,", 6},             // won 5, nothing beyond: move on
        {5, "1,1,1,1,0,", 5},             // 5 not won
        {10, "1,1,1,1,1,1,1,1,1,1,", 10}, // the last level: nowhere to go
        {0, "", 0},
    };
    for (const auto& c : cases) {
        lp::setInt(lp::kCurrentLevel, c.current);
        lp::setText(lp::kLevelStars, c.stars);
        auto manager = catalogue(10);
        EXPECT_EQ(manager->currentLevel(), c.expected) << c.stars;
        EXPECT_EQ(lp::getInt(lp::kCurrentLevel, -1), c.expected) << c.stars;
    }
}

TEST_F(CatalogueTest, ANewDayClearsTheDailyCounters) {
    lp::setText(lp::kStoredDay, "1");
    lp::setInt(lp::kPlaysToday, 4);
    lp::setInt(lp::kPassTimes, 3);
    lp::setBool(lp::kTaskDoneToday, true);
    lp::setInt(lp::kFreeItemsLeft, 0);
    int hooks = 0;
    auto manager = std::make_unique<LevelManager>();
    manager->setLevelCountSource([] { return 3; });
    manager->setNewDayHook([&] { ++hooks; });
    manager->load();
    EXPECT_EQ(lp::getInt(lp::kPlaysToday, -1), 0);
    EXPECT_EQ(lp::getInt(lp::kPassTimes, -1), 0);
    EXPECT_EQ(manager->passTimes(), 0);
    EXPECT_FALSE(lp::getBool(lp::kTaskDoneToday, true));
    EXPECT_EQ(lp::getInt(lp::kFreeItemsLeft, -1), lp::kFreeItemsPerDay);
    EXPECT_EQ(hooks, 1);

    // The same day again changes nothing.
    lp::setText(lp::kStoredDay, std::to_string(lp::today()));
    lp::setInt(lp::kPlaysToday, 2);
    manager->load();
    EXPECT_EQ(lp::getInt(lp::kPlaysToday, -1), 2);
    EXPECT_EQ(hooks, 1);
}

TEST_F(CatalogueTest, NewestLevelAndFlyers) {
    auto manager = catalogue(4);
    manager->setCurrentLevel(4);
    manager->setSelectedLevel(4);
    EXPECT_TRUE(manager->isNewestUnlockLv());
    manager->setLevelScore(4, 10);
    EXPECT_FALSE(manager->isNewestUnlockLv());
    manager->addToFlyPropVec(kind::ColourBomb, true);
    manager->addToFlyPropVec(kind::Bomb, false);
    manager->changFlyTypeVec(1);
    manager->changFlyTypeVec(7);
    EXPECT_EQ(manager->flyPropsOn(), (std::vector<bool>{true, true}));
    EXPECT_EQ(LevelManager::getBattleUI(), "battleui_b");
}
