// The episode race through a season on the game's clock: the first race's set-up, the computer players' steps
// across a restart, the player's points, the place and the collected result, and the next race.

#include "FeatureTables.h"
#include "GameFixture.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/race/ChapterSystem.h"

namespace {

using featuretest::Row;
using featuretest::Table;

constexpr int kLevels = 300;
constexpr int kOpenLevel = 59;
constexpr int kEventLevel = 5;
constexpr int kTarget = 4 * kEventLevel;
constexpr int kIntervalMinutes = 30;

class RecordingHost : public qbgame::TestHost {
public:
    RecordingHost(std::map<int, std::string>* config, std::vector<std::string>* calls)
        : TestHost(config), calls_(calls) {}
    void trackEvent(const std::string& name, const std::string& params) override {
        calls_->push_back(name + " " + params);
    }

private:
    std::vector<std::string>* calls_;
};

class RaceTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<RecordingHost>(&hostConfig_, &calls_));
        // Profile 0 stands for the player; profile 1 always gains 2 points every 30 minutes.
        featuretest::loadTables(
            {{52, Table{{Row{{std::string("0,0,0"), 0, std::string("1,1"), kIntervalMinutes}},
                         Row{{std::string("5,5,5"), 100, std::string("2,2"), kIntervalMinutes}}}}}});
        auto& race = UserProperties::getInstance().race;
        race = {};
        race.show = true;
        race.startTime = "2024-1-1 0:0:0";
        race.duration = 400000000;
        race.openLevel = kOpenLevel;
        race.eventLevel = kEventLevel;
        race.intervalLevel = 5;
        race.award1 = "100,60,40,20,10";
        race.award2 = "160,90";
        race.award3 = "250,120,80,40,20";
        race.afterRead();
        levels().setLevelCountSource([] { return kLevels; });
        levels().load();
    }
    void TearDown() override {
        levels().setLevelCountSource({});
        featuretest::loadTables({});
        GameTest::TearDown();
    }
    static LevelManager& levels() { return LevelManager::getInstance(); }
    static ChapterSystem& race() { return ChapterSystem::getInstance(); }
    static void reachLevel(int unlocked) {
        levels().setCurrentLevel(unlocked);
        levels().setSelectedLevel(unlocked - 1);
    }
    // A new run of the game: the store reopened and the race loaded from it.
    void restartRace() {
        restart();
        levels().load();
        race().load();
    }
    static const ChapterTeamMember& member(int i) { return race().getTeamMemberVec(false).at(std::size_t(i)); }
    static int shadowIndex() {
        for (int i = 1; i < ChapterSystem::kMembers; ++i)
            if (member(i).shadow)
                return i;
        return -1;
    }

    std::vector<std::string> calls_;
};

TEST_F(RaceTest, ASeasonsFirstRaceRunsToItsResultAcrossARestart) {
    reachLevel(kOpenLevel + 1);
    race().load();
    EXPECT_TRUE(race().isOpen());
    // Not yet the first race's level.
    EXPECT_FALSE(race().ChapterTeamFormShow());

    reachLevel(kOpenLevel + 2);
    ASSERT_TRUE(race().ChapterTeamFormShow());
    EXPECT_EQ(race().epiStartLevel(), 61);
    EXPECT_EQ(race().flagLevelId(), 61 + kTarget);
    EXPECT_EQ(calls_, (std::vector<std::string>{"race action,unlock_user"}));
    race().join();
    ASSERT_EQ(race().getTeamMemberVec(false).size(), 5u);
    EXPECT_EQ(member(0).name, "You");
    EXPECT_EQ(member(0).score, 1);
    EXPECT_EQ(member(1).name.rfind("Player", 0), 0u) << "too few nicknames give Player1 to Player4";
    const int shadow = shadowIndex();
    ASSERT_GT(shadow, 0);

    // 65 minutes later the game starts again: two whole steps of 2 points, the 5 minutes left carried over.
    const int joined = static_cast<int>(eng::clock::nowSeconds());
    advanceSeconds(65 * 60);
    restartRace();
    ASSERT_EQ(race().getTeamMemberVec(false).size(), 5u);
    for (int i = 1; i < 5; ++i) {
        if (i == shadow)
            continue;
        EXPECT_EQ(member(i).score, 5) << i;
        EXPECT_EQ(member(i).lastStep, joined + 2 * kIntervalMinutes * 60) << i;
    }
    EXPECT_EQ(member(shadow).score, 1) << "the shadow keeps no clock";

    // Each newest level won is a point; the shadow stays near the player.
    levels().setSelectedLevel(61);
    reachLevel(62);
    race().ChapterAddScore();
    EXPECT_EQ(member(0).score, 2);
    EXPECT_GE(member(shadow).score, 1);
    EXPECT_LE(member(shadow).score, 2);
    EXPECT_TRUE(race().ChapterEventListShow());

    // The finishing win: the player reaches the target first and takes first place.
    reachLevel(61 + kTarget - 1);
    race().ChapterAddScore();
    EXPECT_EQ(member(0).score, kTarget);
    EXPECT_NE(member(0).finishedAt, 0);
    EXPECT_EQ(race().getRanking("You"), 1);
    EXPECT_EQ(race().getRanking("nobody"), ChapterSystem::kNoPlace);

    // Killed before collecting: the result is still due after the restart.
    const int unlocked = 61 + kTarget - 1;
    restartRace();
    reachLevel(unlocked);
    EXPECT_FALSE(race().isReward());
    EXPECT_EQ(race().getRanking("You"), 1);

    const int gold = data().getGold();
    auto result = race().collectResult({});
    EXPECT_TRUE(result.granted);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(race().stage(), 1);
    EXPECT_EQ(race().playTimes(), 1);
    EXPECT_TRUE(race().isReward());
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "chapter_race action,times_1_1"), calls_.end());
    // The next race starts interval levels on, with a fresh team.
    EXPECT_EQ(race().epiStartLevel(), unlocked + 5 + 1);
    EXPECT_EQ(race().flagLevelId(), unlocked + 5 + 1 + kTarget);
    EXPECT_EQ(race().getTeamMemberVec(false).size(), 5u);

    // A second tap, or the form reopened after a restart, pays nothing more.
    EXPECT_FALSE(race().collectResult({}).granted);
    restartRace();
    EXPECT_FALSE(race().collectResult({}).granted);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(race().stage(), 1);
}

// A lower score that finished first ranks first; the same finish keeps list order, so no order is left to chance.
TEST_F(RaceTest, PlacesOfFinishersAndTiesAreDecidedByFinishThenListOrder) {
    reachLevel(kOpenLevel + 2);
    race().load();
    ASSERT_TRUE(race().ChapterTeamFormShow());
    race().join();
    struct Runner {
        int score, finishedAt;
    };
    struct Case {
        const char* what;
        std::vector<Runner> runners; // the player first
        std::vector<int> places;
    };
    const Case cases[] = {
        {"earlier finisher first despite fewer points",
         {{20, 100}, {23, 200}, {5, 0}, {4, 0}, {3, 0}},
         {1, 2, 3, 4, 5}},
        {"same second keeps list order", {{20, 100}, {20, 100}, {5, 0}, {4, 0}, {3, 0}}, {1, 2, 3, 4, 5}},
        {"equal scores without finish keep list order", {{7, 0}, {9, 0}, {7, 0}, {9, 0}, {1, 0}}, {3, 1, 4, 2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& team = race().getTeamMemberVec(false);
        for (std::size_t i = 0; i < team.size(); ++i) {
            team[i].name = i == 0 ? "You" : "R" + std::to_string(i);
            team[i].score = c.runners[i].score;
            team[i].finishedAt = c.runners[i].finishedAt;
        }
        for (std::size_t i = 0; i < team.size(); ++i)
            EXPECT_EQ(race().getRanking(team[i].name), c.places[i]) << team[i].name;
    }
}

TEST_F(RaceTest, BrokenRecordsAndAwardsNeitherCrashNorPayPastTheirEnd) {
    reachLevel(kOpenLevel + 2);
    auto& record = UserProperties::getInstance().race;
    // An event level of 0 would divide by zero in the cycle and milestone tests.
    record.eventLevel = 0;
    race().load();
    EXPECT_FALSE(race().isOpen());
    EXPECT_FALSE(race().ChapterTeamFormShow());
    EXPECT_FALSE(race().ChapterProgressFormShow());

    EXPECT_EQ(race().barPercent(10), 0) << "no target, no fill";

    // A short award list pays 0 for the places it lacks.
    EXPECT_EQ(race().awardCoins(1, 2), 90);
    EXPECT_EQ(race().awardCoins(1, 3), 0);
    EXPECT_EQ(race().awardCoins(7, 1), 250) << "stages above 2 use the last list";
    for (auto [coins, stage] : {std::pair{24, 0}, {25, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}})
        EXPECT_EQ(ChapterSystem::coinStage(coins), stage) << coins;
}

// A stored profile outside the table, or one that steps every 0 minutes, stands still; bars draw at most 25 points.
TEST_F(RaceTest, ComputerPlayersWithoutAUsableProfileStandStillAndBarsStopAt25) {
    reachLevel(kOpenLevel + 2);
    race().load();
    ASSERT_TRUE(race().ChapterTeamFormShow());
    race().join();
    auto& team = race().getTeamMemberVec(false);
    for (auto& m : team)
        m.shadow = false;
    team[1].profileId = 7;
    team[2].profileId = 0; // the player's row, whose interval is 30 but whose chance is 0
    race().save();
    featuretest::loadTables({{52, Table{{Row{{std::string("0,0,0"), 100, std::string("3,3"), 0}},
                                         Row{{std::string("5,5,5"), 100, std::string("2,2"), kIntervalMinutes}}}}}});
    advanceSeconds(3 * kIntervalMinutes * 60);
    restartRace();
    EXPECT_EQ(member(1).score, 1) << "no profile";
    EXPECT_EQ(member(2).score, 1) << "an interval of 0 minutes";
    EXPECT_GT(member(3).score, 1);

    UserProperties::getInstance().race.eventLevelSteps = 20;
    struct Case {
        int score, percent;
    };
    for (auto c : {Case{0, 0}, Case{10, 50}, Case{20, 100}, Case{40, 125}})
        EXPECT_EQ(race().barPercent(c.score), c.percent) << c.score;
}

TEST_F(RaceTest, ASeasonSwitchedOffStaysOpenOnlyUntilItsResultIsCollected) {
    reachLevel(kOpenLevel + 2);
    race().load();
    ASSERT_TRUE(race().ChapterTeamFormShow());
    race().join();
    EXPECT_TRUE(race().isOpen());
    UserProperties::getInstance().race.show = false;
    EXPECT_TRUE(race().isOpen()) << "an uncollected race stays open";
    race().collectResult({});
    EXPECT_FALSE(race().isOpen());
    // After the season's end a set start level is cleared once the result is taken.
    UserProperties::getInstance().race.show = true;
    advanceSeconds(400000000);
    EXPECT_TRUE(race().GetEpiTime().empty());
    EXPECT_EQ(race().stage(), 0);
    EXPECT_EQ(race().epiStartLevel(), 0);
}

} // namespace
