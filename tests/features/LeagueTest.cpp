// The league client over two rounds on the game's clock: the first pull, points and uploads, a finished round's
// award collected once even when the app dies between the server's new round and the grant, and the encoding of
// every request value.

#include "GameFixture.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/features/league/RankSystem.h"
#include "Classes/net/Network.h"
#include "engine/io/FileUtils.h"

#include <fmt/format.h>

#include <deque>
#include <fstream>

namespace {

constexpr int kStartLevel = 35;
constexpr int kRound = 3600;
constexpr const char* kSelf = "u1";

struct Sent {
    std::string url, body;
};

// A group of five in ranking order; the player third unless `self` says otherwise.
std::string roundReply(int type, int level, int selfPoints, int selfPlace = 2) {
    std::vector<std::string> members;
    const int points[] = {40, 30, 20, 10, 0};
    for (int place = 0, rival = 1; place < 5; ++place) {
        const bool self = place == selfPlace;
        const std::string award =
            place == selfPlace ? R"([{"goods_id":"0","goods_num":"50"},{"goods_id":"41","goods_num":"1"}])" : "[]";
        members.push_back(fmt::format(R"({{"uid":"{}","count":{},"award":{}}})",
                                      self ? kSelf : "r" + std::to_string(rival++), self ? selfPoints : points[place],
                                      award));
    }
    return fmt::format(R"({{"status":1,"countdown":{},"level":{},"type":{},"data":[{}],)"
                       R"("rewards":[{{"rs_ceil":"1","rs_lower":"1"}},{{"rs_ceil":"2","rs_lower":"3"}}],)"
                       R"("rise_setting":{{"top_down":4,"low_up":2,"middle_up":1,"middle_down":4}}}})",
                       kRound, level, type, fmt::join(members, ","));
}

class LeagueTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelManager::getInstance().setLevelCountSource([] { return 300; });
        LevelManager::getInstance().load();
        LevelManager::getInstance().setCurrentLevel(kStartLevel);
        UserProperties::getInstance().roundRobinLevel = kStartLevel;
        Network::AppConfig config;
        config.baseUrl = "http://league.test";
        config.appId = "1001";
        config.userId = kSelf;
        Network::getInstance().setAppConfig(config);
        RankSystem::transport() = [this](const std::string& url, const std::string& body, RankSystem::Reply reply) {
            sent_.push_back({url, body});
            if (replies_.empty())
                return; // the app dies before the answer
            auto [ok, text] = replies_.front();
            replies_.pop_front();
            reply(ok, text);
        };
        league().reset();
    }
    void TearDown() override {
        RankSystem::transport() = {};
        league().reset();
        Network::getInstance().setAppConfig({});
        LevelManager::getInstance().setLevelCountSource({});
        GameTest::TearDown();
    }
    static RankSystem& league() { return RankSystem::getInstance(); }
    void answer(const std::string& text, bool ok = true) { replies_.emplace_back(ok, text); }
    // A new run: the store reopened, the round forgotten and pulled again.
    void restartLeague() {
        restart();
        league().reset();
        LevelManager::getInstance().setCurrentLevel(kStartLevel);
        league().load();
    }

    std::vector<Sent> sent_;
    std::deque<std::pair<bool, std::string>> replies_;
};

TEST_F(LeagueTest, TwoRoundsWithPointsUploadsAndOneAwardAcrossAKill) {
    // Closed below the start level: nothing is asked.
    LevelManager::getInstance().setCurrentLevel(kStartLevel - 1);
    league().load();
    EXPECT_TRUE(sent_.empty());

    LevelManager::getInstance().setCurrentLevel(kStartLevel);
    answer(roundReply(1, 2, 5));
    league().load();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].url, "http://league.test/Roundrobin/pullRoundRobinData");
    EXPECT_EQ(sent_[0].body, "&appid=1001&uid=u1");
    EXPECT_TRUE(refreshed("RefreshUIRank"));
    // The player's id is found although no member has a name from the pool.
    EXPECT_EQ(league().getSelfRank(), 2);
    EXPECT_EQ(league().ownPoints, 5);
    EXPECT_EQ(league().getUserNameByID(kSelf), "You");
    EXPECT_EQ(league().getAwardNum(), 3);
    EXPECT_EQ(league().getRemainingTime(), kRound);

    // A win of three new stars, tripled; colour bombs do not count in a stars round.
    league().colourBombs = 2;
    answer(roundReply(1, 2, 14));
    league().settleWin(true, 3, true);
    EXPECT_EQ(league().ownPoints, 14);
    EXPECT_EQ(league().lastAddedPoints, 3);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].url, "http://league.test/Roundrobin/pushRoundRobinData");
    EXPECT_EQ(sent_[1].body.rfind("&appid=1001&uid=u1&count=14&uinfo=%7B%22countryCode%22", 0), 0u) << sent_[1].body;

    // The round ends; the award is asked for, and the app dies before the server's answer arrives.
    advanceSeconds(kRound + 1);
    EXPECT_TRUE(league().isLeagueFinish());
    const int gold = data().getGold();
    league().collectFinishedRound({});
    EXPECT_EQ(sent_.back().url, "http://league.test/Roundrobin/nextRoundRobin");
    EXPECT_EQ(league().pendingAward(), "0-50,41-1,");
    EXPECT_EQ(data().getGold(), gold);

    // The next run pulls the new round the server had already started, and the award is paid then, once.
    answer(roundReply(1, 3, 0));
    restartLeague();
    EXPECT_EQ(league().level, 3);
    EXPECT_FALSE(league().isLeagueFinish());
    EXPECT_EQ(data().getGold(), gold + 50);
    EXPECT_TRUE(league().pendingAward().empty());
    answer(roundReply(1, 3, 0));
    restartLeague();
    EXPECT_EQ(data().getGold(), gold + 50);

    // The second round ends and is collected in one go.
    advanceSeconds(kRound + 1);
    answer(roundReply(4, 3, 0));
    int doneRank = -1, doneLevel = -1;
    bool doneOk = false;
    league().collectFinishedRound([&](bool ok, int rank, int level) {
        doneOk = ok;
        doneRank = rank;
        doneLevel = level;
    });
    EXPECT_TRUE(doneOk);
    EXPECT_EQ(doneRank, 2);
    EXPECT_EQ(doneLevel, 3);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(league().type, 4);
    EXPECT_EQ(league().ownPoints, 0);
    // A round still running has nothing to collect.
    league().collectFinishedRound([&](bool ok, int, int) { doneOk = ok; });
    EXPECT_FALSE(doneOk);
    EXPECT_EQ(data().getGold(), gold + 100);
}

TEST_F(LeagueTest, AFailedNextRoundKeepsTheAwardPendingAndPaysItOnce) {
    answer(roundReply(2, 1, 0, 4));
    league().load();
    advanceSeconds(kRound + 1);
    const int gold = data().getGold();
    answer("", false);
    bool doneOk = true;
    league().collectFinishedRound([&](bool ok, int, int) { doneOk = ok; });
    EXPECT_FALSE(doneOk);
    EXPECT_EQ(data().getGold(), gold);
    EXPECT_TRUE(league().isLeagueFinish()) << "the round record is kept";
    // The next try pays the same award once.
    answer(roundReply(2, 1, 0));
    league().collectFinishedRound({});
    EXPECT_EQ(data().getGold(), gold + 50);
    EXPECT_TRUE(league().pendingAward().empty());
}

TEST_F(LeagueTest, PointsCountOnlyForTheRoundsKindAndValuesAreEncoded) {
    Network::AppConfig config = Network::getInstance().getAppConfig();
    config.userId = "u1&count=999";
    Network::getInstance().setAppConfig(config);
    answer(roundReply(4, 1, 0));
    league().load();
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_[0].body, "&appid=1001&uid=u1%26count%3D999");

    struct Case {
        RankCircle kind;
        int points;
        bool tripled;
        int total;
    };
    const Case cases[] = {{RankCircle::Stars, 3, false, 0},
                          {RankCircle::ColourBombs, 3, false, 3},
                          {RankCircle::ColourBombs, 3, true, 12},
                          {RankCircle::NewestLevels, 1, false, 12}};
    for (const auto& c : cases) {
        league().addRankScore(c.kind, c.points, c.tripled);
        EXPECT_EQ(league().ownPoints, c.total) << int(c.kind);
    }
    // No points: the upload sends nothing.
    league().ownPoints = 0;
    const auto requests = sent_.size();
    league().pushRoundRobinData();
    EXPECT_EQ(sent_.size(), requests);

    // A reply without members empties the round; one that does not parse leaves it.
    answer("not json");
    league().nextRoundRobin({});
    EXPECT_FALSE(league().getUserInfo().data.empty());
    answer(R"({"countdown":5,"data":[]})");
    league().nextRoundRobin({});
    EXPECT_TRUE(league().getUserInfo().data.empty());
}

// With more than 100 nicknames each rival gets one of a shuffle of the first 100, the same for 48 hours; a new round
// shuffles again.
TEST_F(LeagueTest, RivalsKeepTheirNamesForTwoDaysAndANewRoundShufflesThem) {
    const auto searchPaths = eng::files::getSearchPaths();
    std::filesystem::create_directories(dir_ + "rank");
    {
        std::ofstream names(dir_ + "rank/name.json");
        names << "[";
        for (int i = 0; i < 120; ++i)
            names << (i ? "," : "") << "\"Nick" << i << "\"";
        names << "]";
    }
    eng::files::setSearchPaths({dir_});
    auto rivalNames = [] {
        std::vector<std::string> names;
        for (const auto& m : league().getUserInfo().data)
            names.push_back(league().getUserNameByID(m.uid));
        return names;
    };

    answer(roundReply(1, 1, 0));
    league().load();
    const auto first = rivalNames();
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[2], "You");
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(first[std::size_t(i)].rfind("Nick", 0), 0u) << i;
        EXPECT_LT(std::stoi(first[std::size_t(i)].substr(4)), 100) << "only the first 100 names are drawn";
    }

    // A day later, a new run: the same rivals keep the same names.
    advanceSeconds(86400);
    answer(roundReply(1, 1, 0));
    restartLeague();
    EXPECT_EQ(rivalNames(), first);

    // A new round draws a fresh order from a fresh seed.
    const int seed = data().features().leagueNameSeed;
    answer(roundReply(1, 1, 0));
    league().nextRoundRobin({});
    EXPECT_EQ(data().features().leagueNameSeed, static_cast<int>(eng::clock::nowSeconds()));
    EXPECT_NE(data().features().leagueNameSeed, seed);
    EXPECT_NE(rivalNames(), first);
    eng::files::setSearchPaths(searchPaths);
}

} // namespace
