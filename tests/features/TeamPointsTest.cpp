// Team points through a season on the game's clock: a team formed at the season's start, tasks scored, the computer
// players' catch-up once per run, the stages claimed, and the season's end.

#include "FeatureFixture.h"

#include "Classes/features/team/TeamPointSystem.h"

#include <set>

namespace qbgame {
namespace {

// Seven days of seconds: 7 * 24 * 3600 = 604800. The live replies give the season's remaining time
// in this unit.
constexpr int kWeek = 604800;
constexpr int kSeason = 7;

// The system under test is a singleton that outlives a simulated restart, so its memory has to be
// reset by hand. The usual path is init(), which reads the store, and then liveTag(), which
// delivers the season's remaining time and number; a team is formed or kept at that second step.
class TeamPointsTest : public FeatureTest {
protected:
    // Level 60 is the lowest at which the event counts points; the last part of
    // PointsStillCountOnceCompletedButShowNoPopup drops to 59 to close it.
    void SetUp() override {
        FeatureTest::SetUp();
        setUnlocked(60);
        team().resetRun();
        team().init();
    }
    static TeamPointSystem& team() { return TeamPointSystem::getInstance(); }
    // resetRun() has to come before init(): it drops what the singleton remembers, so that what
    // the tests see afterwards was read back from the store.
    void startAgain() {
        newRun();
        team().resetRun();
        team().init();
    }
    // A stored team of the player and four computer players of profile 0, with the players' points, in a season
    // already seen.
    void storedTeam(int you, int others) {
        // Builds five records, each ended by a semicolon; storedTeam(500, 0) gives
        // "1,You,500,0,0,0;1,Ann,0,0,0,1;" and so on. The field order must match what
        // TeamMember::prase reads.
        std::string text = "1,You," + std::to_string(you) + ",0,0,0;";
        for (const char* name : {"Ann", "Bob", "Cy", "Di"})
            text += std::string("1,") + name + "," + std::to_string(others) + ",0,0,1;";
        // The stored season equals the one liveTag() announces below and the end time lies in the
        // future. Without that match the reply would count as a new season and replace this team.
        restartWith({{TeamPointSystem::kMembersKey, text},
                     {TeamPointSystem::kEndTimeKey, std::to_string(eng::clock::nowSeconds() + kWeek)},
                     {ActConfig::seasonKey(TeamPointSystem::kTag), std::to_string(kSeason)}});
        team().init();
        liveTag(TeamPointSystem::kTag, kWeek, kSeason);
    }
    // Throws on an unknown name because there is no member to refer to; the test then fails with
    // the name in its message.
    static const TeamMember& member(const std::string& name) {
        for (const auto& m : team().getTeamMemberVec(false))
            if (m.name == name)
                return m;
        throw std::runtime_error("no member " + name);
    }
};

TEST_F(TeamPointsTest, ASeasonFormsATeamScoresTasksCatchesUpOncePerRunAndEndsWithANewTeam) {
    EXPECT_FALSE(team().isJoin());
    liveTag(TeamPointSystem::kTag, kWeek, kSeason);
    ASSERT_TRUE(team().isOpen());
    // Plain auto takes a copy, so these checks look at the team as it stood right after forming.
    const auto members = team().getTeamMemberVec(false);
    ASSERT_EQ(members.size(), 5u);
    EXPECT_EQ(members[0].name, TeamMember::kPlayerName);
    std::set<std::string> names;
    for (const auto& m : members)
        names.insert(m.name);
    EXPECT_EQ(names.size(), 5u) << "four different nicknames beside the player";
    // Starts at 1 because the player sits at index 0. The mark is kept as the season's remaining
    // seconds, not as a clock time, so a fresh one equals the full week.
    for (std::size_t i = 1; i < members.size(); ++i)
        EXPECT_EQ(data().getTeamTimes(members[i].name), kWeek) << "the first catch-up only marks the time";

    const auto& tasks = team().tasks();
    team().addScore(TeamPointSystem::WinLevel, false);
    team().addScoreUseProp();
    // The expected sum comes from the task table, entry 0 for the won level and entry 4 for the
    // booster, so retuned targets do not break the test.
    EXPECT_EQ(team().getCurPoint(), tasks.at(0).target + tasks.at(4).target);
    EXPECT_EQ(popups_, std::vector<std::string>{"team_point"}) << "only the booster shows its points";

    // Three hours later the game starts again: the team is read back and the computer players catch up.
    advanceSeconds(3 * 3600);
    startAgain();
    EXPECT_EQ(member(TeamMember::kPlayerName).points, tasks.at(0).target + tasks.at(4).target);
    // 604800 - 10800 = 594000 seconds remain after the three hours.
    const int left = kWeek - 3 * 3600;
    liveTag(TeamPointSystem::kTag, left, kSeason);
    EXPECT_EQ(team().getTeamMemberVec(false).size(), 5u) << "the same season keeps its team";
    const auto* profiles =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDTeamAIData>(zorm::RunDataManager::TEAM_AI);
    std::map<std::string, int> points;
    for (const auto& m : team().getTeamMemberVec(false)) {
        points[m.name] = m.points;
        if (m.isPlayer())
            continue;
        // The profile's interval is in minutes. With 50 minutes, for example, the period is 3000 s
        // and 10800 / 3000 gives 3 whole turns. The mark then moves to 604800 - 9000 = 595800, not
        // to 594000, so the unused 1800 s still count towards a later turn.
        const int period = profiles->get(m.profileIndex)->interval * 60;
        const int turns = (kWeek - left) / period;
        EXPECT_EQ(data().getTeamTimes(m.name), kWeek - turns * period) << m.name;
        EXPECT_EQ(m.points % 5, 0) << m.name;
        // Rounding a gain up to a multiple of five adds at most 4, so one turn yields no more than
        // the profile's upper gain plus 4. The draws are random, hence a bound and not an exact
        // value.
        EXPECT_LE(m.points, turns * (profiles->get(m.profileIndex)->gain.at(1) + 4)) << m.name;
    }
    // A second reply in the same run catches up nothing.
    advanceSeconds(3 * 3600);
    // Enough time has passed for further turns, so unchanged points show that the run's single
    // catch-up was already spent.
    liveTag(TeamPointSystem::kTag, left - 3 * 3600, kSeason);
    for (const auto& m : team().getTeamMemberVec(false))
        EXPECT_EQ(m.points, points[m.name]) << m.name;

    // The season's last second forms a new team, which waits closed for the next season.
    team().setLastPoint(TeamMember::kPlayerName, 15);
    data().setFirstPopForm(TeamPointSystem::kFormHome, true);
    // With one second left, a single countdown step reaches the end.
    ActConfig::getInstance().setActSurplusTime(TeamPointSystem::kTag, 1);
    team().runTimeCutdown();
    EXPECT_FALSE(team().isOpen());
    EXPECT_EQ(team().getCurPoint(), 0);
    EXPECT_EQ(team().getAllLastPoint(), 0);
    EXPECT_FALSE(data().isFirstPopForm(TeamPointSystem::kFormHome));
    // The new team gets a full week from the present moment, although no reply has announced the
    // next season yet.
    EXPECT_EQ(team().endTime(), eng::clock::nowSeconds() + kWeek);
    EXPECT_EQ(team().getTeamMemberVec(false).size(), 5u);
}

TEST_F(TeamPointsTest, WithoutNicknamesTheTeamIsPlayerOneToFour) {
    // No nickname file where the game looks.
    eng::files::setSearchPaths({dir_});
    // The search path is narrowed before this call because the nicknames are picked when the team
    // forms, which happens here.
    liveTag(TeamPointSystem::kTag, kWeek, kSeason);
    std::vector<std::string> names;
    for (const auto& m : team().getTeamMemberVec(false))
        names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"You", "Player1", "Player2", "Player3", "Player4"}));
}

TEST_F(TeamPointsTest, StagesAreClaimedOnceWhenTheHomeFormShowsThem) {
    // Exactly the first threshold, which shows that a stage counts as reached at its own value.
    storedTeam(500, 0);
    EXPECT_EQ(team().getStagePoint(0), 500);
    EXPECT_EQ(team().getStagePoint(2), 3000);
    // The result is the first threshold strictly above the points: 499 gives 500, while 500
    // already gives 1500. At 3000 there is no further stage, so the last threshold is returned.
    for (auto [points, next] : {std::pair{499, 500}, {500, 1500}, {2999, 3000}, {3000, 3000}})
        EXPECT_EQ(team().getCurStagePoint(points), next) << points;

    EXPECT_TRUE(team().hasGetRewards());
    std::vector<RewardInfo> stage0;
    team().getItemRewards(0, stage0);
    const int before = gold();
    auto claims = team().claimReachedStages();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_TRUE(claims[0].granted);
    EXPECT_EQ(gold() - before, stage0.at(0).num);
    EXPECT_FALSE(team().hasGetRewards());
    EXPECT_TRUE(team().claimReachedStages().empty());

    // Restarted between two stages: nothing waits; the next stage waits once reached.
    startAgain();
    liveTag(TeamPointSystem::kTag, kWeek - 60, kSeason);
    EXPECT_EQ(team().getAllLastPoint(), 500);
    EXPECT_FALSE(team().hasGetRewards());
    EXPECT_TRUE(team().claimReachedStages().empty());
    // One claim at the end means that the hundred wins carry the player from 500 past 1500 but not
    // as far as 3000.
    for (int i = 0; i < 100; ++i)
        team().addScore(TeamPointSystem::WinLevel, false);
    EXPECT_TRUE(team().hasGetRewards());
    EXPECT_EQ(team().claimReachedStages().size(), 1u);
}

TEST_F(TeamPointsTest, PointsStillCountOnceCompletedButShowNoPopup) {
    // The booster is worth 5 points: 2995 + 5 = 3000 completes the last stage, and the second use
    // gives 3005. Even the completing use shows no pop-up.
    storedTeam(2995, 0);
    team().addScoreUseProp();
    EXPECT_TRUE(team().isCompleted());
    EXPECT_TRUE(popups_.empty());
    team().addScoreUseProp();
    EXPECT_EQ(team().getCurPoint(), 3005);
    // Closed below level 60, and with the season over: nothing counts.
    setUnlocked(59);
    team().addScoreUseProp();
    EXPECT_EQ(team().getCurPoint(), 3005);
}

TEST(TeamMemberTest, AGainIsRoundedUpToFiveAndATurnCountsOnce) {
    struct Case {
        int chance, low, high, points;
    };
    // Equal low and high bounds fix the random draw, and a chance of 100 or 0 fixes whether it
    // pays. So 12 becomes 15, 20 stays 20, 1 becomes 5, and a failed chance gives 0.
    const Case cases[] = {{100, 12, 12, 15}, {100, 20, 20, 20}, {100, 1, 1, 5}, {0, 50, 50, 0}};
    for (const auto& c : cases) {
        zorm::TeamAI profile;
        profile.chance = c.chance;
        profile.gain = {c.low, c.high};
        TeamMember m;
        // The member holds a plain pointer, so the profile has to outlive it; it is declared first
        // in the same scope.
        m.profile = &profile;
        m.update();
        EXPECT_EQ(m.points, c.points) << c.low;
        // The turn is marked as applied even when the chance failed, so a second update() cannot
        // roll again.
        EXPECT_TRUE(m.updated);
        m.update();
        EXPECT_EQ(m.points, c.points) << "an applied turn";
    }
    TeamMember stored;
    ASSERT_TRUE(stored.prase("1,Ann,35,1,2,7"));
    EXPECT_EQ(stored.toString(), "1,Ann,35,1,2,7");
    // A record with three of the six fields is refused instead of being filled with defaults.
    EXPECT_FALSE(stored.prase("1,Ann,35"));
}

} // namespace
} // namespace qbgame
