// The account service's own six requests: their shapes, read from the network configuration, and how each reads
// its reply, including the rows of the friends board and of a level's scores.

#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"

#include "NetFixture.h"

namespace {

using nettest::CannedServer;
using nettest::pump;
using zorm::DataServerManager;
using zorm::LevelScoreData;
using zorm::RankingInfo;
using zq::LeaderBoradType;

// An instance of the service of its own, so that each test starts clean.
struct Manager : DataServerManager {};

// The defaults describe a callback that never came, so called has to be looked at before the other
// fields mean anything.
struct Outcome {
    bool called = false, ok = false;
    std::string message, nickname;
    std::vector<RankingInfo> friends;
    std::vector<LevelScoreData> scores;
};

// The configuration is set before the manager is built, and whatever its construction sends is
// pumped through and then forgotten. The tests can therefore expect exactly one recorded request
// for each operation.
class DataServerRequestsTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Network::AppConfig config;
        config.baseUrl = server_.url();
        config.appId = "1001";
        Network::getInstance().setAppConfig(config);
        manager_ = std::make_unique<Manager>();
        pump();
        server_.forget();
    }

    // Starts one operation by name, so the tables below can drive all six. The callbacks write
    // into a local through a reference, which is why pump() has to deliver the reply before the
    // function returns. A misspelt name sends nothing and returns an Outcome with called still
    // false.
    Outcome run(const std::string& op) {
        Outcome o;
        auto result = [&o](bool ok, const std::string& m) { o = {true, ok, m, {}, {}, {}}; };
        if (op == "postNickname")
            manager_->postNickname("u1", "Ann & Bo", result);
        else if (op == "pullNickname")
            manager_->pullNickname("u1", [&o](bool ok, const std::string& m, const std::string& nick) {
                o = {true, ok, m, nick, {}, {}};
            });
        else if (op == "pullFriendsRankData")
            manager_->pullFriendsRankData(
                {"u1", "u2"}, "Rank_ALL", LeaderBoradType::AllTime,
                [&o](bool ok, const std::string& m, const std::vector<RankingInfo>& rows) {
                    o = {true, ok, m, {}, rows, {}};
                },
                true);
        else if (op == "postLevelScore")
            manager_->postLevelScore("u1", "Rank_LEVEL", 12, 3400, result);
        else if (op == "pullLevelScore")
            manager_->pullLevelScore({"u1", "u2"}, "Rank_LEVEL", 12,
                                     [&o](bool ok, const std::string& m, const std::vector<LevelScoreData>& rows) {
                                         o = {true, ok, m, {}, {}, rows};
                                     });
        else if (op == "deleteUserRankData")
            manager_->deleteUserRankData("u1", "Rank_VIP", LeaderBoradType::AllTime, result);
        pump();
        return o;
    }

    CannedServer server_;
    std::unique_ptr<Manager> manager_;
};

TEST_F(DataServerRequestsTest, RequestsGoToTheConfiguredServerWithItsAppId) {
    // This is {"allrak":"allrak"} percent-encoded, the form in which the AllTime board type
    // travels. In the same way %7C in the bodies is the bar that joins the two user ids.
    const std::string allTime = "%7B%22allrak%22%3A%22allrak%22%7D";
    const std::vector<std::tuple<std::string, std::string, std::string>> shapes = {
        {"postNickname", "/rank/upNickName?appid=1001", "uid=u1&nick=Ann%20%26%20Bo"},
        {"pullNickname", "/rank/getNickName?appid=1001", "uid=u1"},
        {"pullFriendsRankData", "/rank/getFriendRank?appid=1001",
         "uids=u1%7Cu2&tag=Rank_ALL&type=" + allTime + "&isinfo=1"},
        {"postLevelScore", "/rank/setFbRank?appid=1001", "uid=u1&tag=Rank_LEVEL&levelid=12&score=3400"},
        {"pullLevelScore", "/rank/getFbRank?appid=1001", "uids=u1%7Cu2&tag=Rank_LEVEL&levelid=12"},
        {"deleteUserRankData", "/rank/delRankInfo?appid=1001", "uid=u1&tag=Rank_VIP&type=" + allTime},
    };
    for (const auto& [op, target, body] : shapes) {
        SCOPED_TRACE(op);
        // Clears the previous operation's request, so that seen[0] belongs to this one.
        server_.forget();
        run(op);
        const auto seen = server_.seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_EQ(seen[0].target, target);
        EXPECT_EQ(seen[0].body, body);
    }
}

TEST_F(DataServerRequestsTest, EachReplyIsReadByItsOwnRule) {
    struct Case {
        const char* op;
        int status;
        const char* body;
        bool called, ok;
        std::string message; // "=body" for the body itself
    };
    // The rules differ and must not be merged. On status 500 postNickname ignores the body, while
    // pullNickname still takes its message from it. A missing status counts as success when
    // pulling a nickname or the friends board, but as failure for a level's scores. postLevelScore
    // without msg never calls back, and deleteUserRankData accepts status 2. A failed friends
    // request even carries the message "success", so callers have to go by the flag.
    const std::vector<Case> cases = {
        {"postNickname", 200, R"({"status":1,"error":""})", true, true, ""},
        {"postNickname", 200, R"({"status":0,"error":"taken"})", true, false, "taken"},
        {"postNickname", 200, R"({"status":1,"msg":""})", true, false, "=body"},
        {"postNickname", 500, R"({"status":1,"error":""})", true, false, "connect timeout"},
        {"postNickname", 200, "nick?", true, false, "server error"},
        {"pullNickname", 200, R"({"status":1,"error":"","data":{"nick":"Ann"}})", true, true, ""},
        {"pullNickname", 200, R"({"status":1,"error":""})", true, true, "no data"},
        {"pullNickname", 200, R"({"data":{"nick":"Ann"}})", true, true, "no data"},
        {"pullNickname", 500, R"({"status":0,"error":"x","data":{"nick":"Ann"}})", true, false, "x"},
        {"pullFriendsRankData", 200, R"({"data":[]})", true, true, "no data"},
        {"pullFriendsRankData", 200, R"({"status":0,"data":[]})", true, false, "success"},
        {"postLevelScore", 200, R"({"status":1,"msg":"ok"})", true, true, "ok"},
        {"postLevelScore", 200, R"({"status":1})", false, false, ""},
        {"postLevelScore", 200, "", true, false, "server error"},
        {"pullLevelScore", 200, R"({"msg":"no status"})", true, false, "=body"},
        {"pullLevelScore", 200, R"({"status":1,"data":{}})", true, true, "no data"},
        {"pullLevelScore", 200, R"({"status":1,"data":[]})", true, true, "connect success"},
        {"deleteUserRankData", 200, R"({"status":2,"msg":"none held"})", true, true, "none held"},
        {"deleteUserRankData", 200, R"({"status":0,"msg":"no"})", true, false, "no"},
        {"deleteUserRankData", 200, R"({"status":1})", true, false, "delRankInfo fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.status) + " " + c.body);
        server_.reply(c.status, c.body);
        const Outcome o = run(c.op);
        EXPECT_EQ(o.called, c.called);
        // With no callback there is no flag or message to compare.
        if (!c.called)
            continue;
        EXPECT_EQ(o.ok, c.ok);
        // The marker means that the client hands the raw reply through as its message, as for
        // {"msg":"no status"}.
        EXPECT_EQ(o.message, c.message == "=body" ? std::string(c.body) : c.message);
    }
    // Every one of them hears of a refused connection.
    Network::AppConfig config = Network::getInstance().getAppConfig();
    // The manager built in SetUp is kept, so this works only because the address is read from the
    // configuration for each request. A refused connection is reported with the same "connect
    // timeout" text as a status 500.
    config.baseUrl = "http://127.0.0.1:" + std::to_string(nettest::refusedPort());
    Network::getInstance().setAppConfig(config);
    for (const char* op : {"postNickname", "pullNickname", "pullFriendsRankData", "postLevelScore", "pullLevelScore",
                           "deleteUserRankData"}) {
        const Outcome o = run(op);
        EXPECT_TRUE(o.called && !o.ok && o.message == "connect timeout") << op;
    }
}

TEST_F(DataServerRequestsTest, BoardRowsUnpackLevelAndStarsAndTheProfile) {
    // The score packs two numbers: 786435 = 12 * 65536 + 3, so the level is 12 and the stars are
    // 3. Row three has a number as its uid and an empty profile, row four has no profile at all,
    // and neither is kept.
    server_.reply(200, R"({"status":1,"data":[
        {"uid":"u1","boardrank":1,"score":786435,
         "uinfo":{"countryCode":"GB","nick":"Ann","extraData":"\"0,3,4,http://p/a.png?x=1-y=*41,"}},
        {"uid":"u2","boardrank":2,"score":"786435","uinfo":{"nick":"Bo"}},
        {"uid":7,"boardrank":3,"score":1,"uinfo":{}},
        {"uid":"u4","boardrank":4,"score":1}
    ]})");
    Outcome o = run("pullFriendsRankData");
    ASSERT_TRUE(o.ok);
    // Two of the four rows remain; the check stops the test before the indexes below could run
    // past the end.
    ASSERT_EQ(o.friends.size(), 2u);
    EXPECT_EQ(o.friends[0].level, 12);
    EXPECT_EQ(o.friends[0].stars, 3);
    EXPECT_EQ(o.friends[0].countryCode, "GB");
    // The extra data is split at commas into flag, icon, frame and picture address, here "0 then 3
    // then 4 then the address.
    EXPECT_EQ(o.friends[0].extraInfo.iconId, 3);
    EXPECT_EQ(o.friends[0].extraInfo.frameId, 4);
    EXPECT_FALSE(o.friends[0].extraInfo.flag); // the leading quote reads as 0
    // Inside the packed address a hyphen stands for an ampersand and an asterisk for a percent
    // sign, so x=1-y=*41 becomes x=1&y=%41.
    EXPECT_EQ(o.friends[0].extraInfo.pictureUrl, "http://p/a.png?x=1&y=%41");
    EXPECT_EQ(o.friends[1].level, 0) << "a score that is no unsigned number unpacks to nothing";
    EXPECT_EQ(o.friends[1].nickname, "Bo");

    // A missing key and a wrong type are treated differently: u3 has no boardrank and its row is
    // dropped, while u4 has text in both fields and stays with zeros. A numeric uid becomes the
    // text "12", and 9.5 is cut to 9.
    server_.reply(200, R"({"status":1,"data":[
        {"uid":"u1","boardrank":1,"score":3400},{"uid":12,"boardrank":2,"score":9.5},{"uid":"u3","score":1},
        {"uid":"u4","boardrank":"x","score":"y"}
    ]})");
    o = run("pullLevelScore");
    ASSERT_TRUE(o.ok);
    // With u3 gone, index 2 is the row of u4.
    ASSERT_EQ(o.scores.size(), 3u);
    EXPECT_EQ(o.scores[0].score, 3400u);
    EXPECT_EQ(o.scores[1].userId, "12");
    EXPECT_EQ(o.scores[1].score, 9u);
    EXPECT_EQ(o.scores[2].boardRank, 0);
    EXPECT_EQ(o.scores[2].score, 0u);
}

} // namespace
