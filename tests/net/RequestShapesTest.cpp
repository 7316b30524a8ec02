// The requests as the servers see them: method, path with its query, and the exact form body, for every request of
// the game API client and of the network configuration's plain requests.

#include "Classes/net/Network.h"
#include "Classes/net/ServerFunction.h"

#include "NetFixture.h"

#include <rapidjson/document.h>

namespace {

using nettest::CannedServer;
using nettest::pump;
using zq::LeaderBoradType;
using zq::ServerFunction;

// {"allrak":"allrak"}, and the user info of "Ann" from "WW" without and with (empty) extra data, as form values.
constexpr const char* kAllTime = "%7B%22allrak%22%3A%22allrak%22%7D";
// The bodies are compared as text, so the order of the keys matters: countryCode, then nick, then
// extraData. The country is "WW" because the test server's default answer to the start-up request
// holds no country code to replace it.
constexpr const char* kAnn = "%7B%22countryCode%22%3A%22WW%22%2C%22nick%22%3A%22Ann%22%7D";
constexpr const char* kAnnWithExtra =
    "%7B%22countryCode%22%3A%22WW%22%2C%22nick%22%3A%22Ann%22%2C%22extraData%22%3A%22%22%7D";

// One expected request. `target` and `body` are compared as raw text, so a change in field order
// or percent-encoding fails the test even when the decoded fields stay equal.
struct Shape {
    const char* what;
    std::function<void(ServerFunction&)> send;
    const char* method;
    std::string target;
    std::string body;
};

// Each test gets its own loopback server and a helper for either of the two senders: client()
// gives a configured ServerFunction, configureNetwork() sets up the shared Network instance.
// sent() then isolates what one call puts on the wire.
class RequestShapesTest : public nettest::NetTest {
protected:
    void SetUp() override {
        // The base set-up runs first because it creates the host that host_ points to. The word
        // set here goes into the token of the "score token" case, so changing it changes the
        // digest expected there.
        NetTest::SetUp();
        host_->scoreWord = "pepper";
    }

    // The requests the server saw while `send` ran, the country-code request of the start-up left out.
    template <class F>
    std::vector<nettest::SeenRequest> sent(F&& send) {
        // Earlier requests are dropped before the call, and pump() waits for the replies before
        // the list is read; reading sooner could miss a request still on its way. pump() also runs
        // the callbacks, so whatever they set is ready when sent() returns.
        server_.forget();
        send();
        pump();
        return server_.seen();
    }

    std::unique_ptr<ServerFunction> client() {
        auto c = std::make_unique<ServerFunction>();
        c->initConfig("1001", "u1", "Ann", "2.0.0", 4, server_.url(), false);
        // initConfig() sends the country request by itself. Waiting here means it has been seen
        // before sent() clears the list, so it can't turn up among the requests of the case under
        // test.
        pump();
        return c;
    }

    void configureNetwork(const std::string& base) {
        // The space in "dev 1" shows that the user id is encoded, as "dev%201". The level files
        // request cuts the version "2.0.0" down to "2", while the campaign requests send it whole.
        host_->config = {{1, "1001"}, {2, base}, {3, "3"}, {6, "en"}, {7, "GB"}, {9, "2.0.0"}, {11, "dev 1"}};
        Network::getInstance().initConfig();
    }

    // Being a member, the server is destroyed after TearDown() has closed the HTTP client's
    // connections, so stopping it doesn't wait on them.
    CannedServer server_;
};

TEST_F(RequestShapesTest, GameApiRequestsCarryTheAppIdInTheUrlAndEncodedFormBodies) {
    const std::string app = "?appid=1001";
    const std::vector<Shape> shapes = {
        {"register", [](ServerFunction& c) { c.registerUserInfo(); }, "POST", "/rank/setUserInfo" + app,
         std::string("uinfo=") + kAnn + "&uid=u1"},
        {"score", [](ServerFunction& c) { c.postRankScore(42, "Rank_ALL", LeaderBoradType::AllTime, nullptr); }, "POST",
         "/rank/setRaktype" + app,
         std::string("uid=u1&tag=Rank_ALL&score=42&uinfo=") + kAnnWithExtra + "&type=" + kAllTime},
        {"score with cover",
         [](ServerFunction& c) { c.postRankScore(7, "Rank_VIP", LeaderBoradType::AllTime, nullptr, true, true); },
         "POST", "/rank/setRaktype" + app,
         std::string("uid=u1&tag=Rank_VIP&score=7&uinfo=") + kAnnWithExtra + "&type=" + kAllTime + "&iscover=1"},
        {"board rows", [](ServerFunction& c) { c.pullRankData("Rank_ALL", LeaderBoradType::AllTime, 0, 10, nullptr); },
         "POST", "/rank/getUserRakInfo" + app, std::string("uid=u1&tag=Rank_ALL&type=") + kAllTime + "&start=0&end=10"},
        {"rows around",
         [](ServerFunction& c) { c.pullRankDataByAround("Rank_ALL", LeaderBoradType::AllTime, 3, nullptr); }, "POST",
         "/rank/getAroundUserRakInfo" + app, std::string("uid=u1&tag=Rank_ALL&type=") + kAllTime + "&length=3"},
        {"cloud save", [](ServerFunction& c) { c.postUserDefaultData(R"({"level":3})", nullptr); }, "POST",
         "/cloud/setUserData" + app, "uid=u1&udata=%7B%22level%22%3A3%7D"},
        {"cloud load", [](ServerFunction& c) { c.pullUserDefaultData(nullptr); }, "POST", "/cloud/getUserData" + app,
         "uid=u1"},
        {"record count", [](ServerFunction& c) { c.getRecordCount(LeaderBoradType::AllTime, "Rank_ALL", nullptr); },
         "POST", "/rank/getRecordCount" + app, std::string("tag=Rank_ALL&type=") + kAllTime},
        // Requests the game does not send, for their shapes only.
        {"feedback", [](ServerFunction& c) { c.postFeedback("it & me", nullptr); }, "POST",
         "/Response/addResponse" + app, "uid=u1&nickname=Ann&version=2.0.0&response=it%20%26%20me"},
        {"notices", [](ServerFunction& c) { c.pullAnnouncement(4, nullptr); }, "POST", "/Notice/getNotInfo" + app,
         "lid=4"},
        {"level activities", [](ServerFunction& c) { c.pullLevelActivityData(nullptr); }, "POST",
         "/Acttg/getActtgInfo" + app, ""},
        {"rank reward",
         [](ServerFunction& c) { c.pullRankIncentive("Rank_ALL", 4, LeaderBoradType::AllTime, nullptr); }, "POST",
         "/Section/getAwardByuid" + app, std::string("uid=u1&tag=Rank_ALL&lid=4&type=") + kAllTime},
        {"client's redeem", [](ServerFunction& c) { c.sumbitCDkey("HELLO", nullptr); }, "POST", "/Redcode/authRedCode",
         "&appid=1001&uid=u1&redcode=HELLO"},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.what);
        // A fresh client for each shape keeps state set by one call from showing in the next one's
        // body.
        auto c = client();
        auto seen = sent([&] { s.send(*c); });
        ASSERT_FALSE(seen.empty());
        // Posting a score or a save registers the player first, without waiting.
        if (std::string(s.what).starts_with("score") || std::string(s.what) == "cloud save") {
            // The registration goes out first and the score or save second, which is why the
            // checks below read the last request.
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0].path, "/rank/setUserInfo");
        }
        EXPECT_EQ(seen.back().method, s.method);
        EXPECT_EQ(seen.back().target, s.target);
        EXPECT_EQ(seen.back().body, s.body);
    }
}

TEST_F(RequestShapesTest, TheServerTimeIsTheBodyOfAGoodReplyElseZero) {
    auto c = client();
    for (auto [status, body, want] : std::vector<std::tuple<int, std::string, uint64_t>>{
             {200, "1717372800", 1717372800u}, {500, "1717372800", 0u}, {200, "", 0u}}) {
        server_.reply(status, body);
        // 99 is none of the expected results, so a callback that never ran can't pass for the zero
        // of a failed reply. The 500 case sends the same digits as the good one, which shows that
        // the status alone turns the result to 0.
        uint64_t got = 99;
        auto seen = sent([&] { c->getServerTime([&](uint64_t t) { got = t; }); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].target, "/index/gettime");
        EXPECT_EQ(got, want) << status << " " << body;
    }
}

TEST_F(RequestShapesTest, NoNicknameOrExtraDataCanAddAFieldOrBreakTheJson) {
    auto c = client();
    // Put into the form unencoded, this name would end the uinfo field at "&" and add a second
    // uid; put into the JSON unescaped, its quote would end the nick text early. The checks cover
    // both: one uid, and a uinfo that parses back to the same name.
    c->setNickname(R"(A"nn&uid=evil)");
    c->setExtraData("0,3\",4");
    auto seen = sent([&] { c->postRankScore(1, "Rank_ALL", LeaderBoradType::AllTime, nullptr); });
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& request : seen) {
        EXPECT_EQ(request.params.count("uid"), 1u);
        EXPECT_EQ(request.params.find("uid")->second, "u1");
        rapidjson::Document info;
        info.Parse(request.params.find("uinfo")->second.c_str());
        ASSERT_FALSE(info.HasParseError()) << request.body;
        EXPECT_STREQ(info["nick"].GetString(), R"(A"nn&uid=evil)");
    }
    rapidjson::Document info;
    // seen[0] is the registration, whose user info has no extraData, so the score request at index
    // 1 is the one to read.
    info.Parse(seen[1].params.find("uinfo")->second.c_str());
    // Extra data that is no JSON value travels as a text.
    EXPECT_STREQ(info["extraData"].GetString(), "0,3\",4");

    // Extra data made by the profile is a JSON string and is inserted as that string.
    c->setExtraData(R"("0,3,4,http://x/a-b*,")");
    seen = sent([&] { c->postRankScore(1, "Rank_ALL", LeaderBoradType::AllTime, nullptr); });
    info.Parse(seen.back().params.find("uinfo")->second.c_str());
    EXPECT_STREQ(info["extraData"].GetString(), "0,3,4,http://x/a-b*,");
}

TEST_F(RequestShapesTest, PlainRequestsOfTheNetworkConfiguration) {
    configureNetwork(server_.url());
    auto& net = Network::getInstance();
    const std::string base = server_.url();
    struct PlainShape {
        const char* what;
        std::function<void()> send;
        const char* method;
        std::string target;
        std::string body;
    };
    // The lambdas take `net` and `base` by reference, so they must run while this function does.
    // The score token and level files requests are POSTs with an empty body: their fields travel
    // in the query.
    const std::vector<PlainShape> shapes = {
        {"redeem", [&] { net.sumbitCDkey("HELLO", nullptr); }, "POST", "/redcode/authRedCode",
         "&appid=1001&uid=dev%201&redcode=HELLO"},
        {"empty code", [&] { net.sumbitCDkey("", nullptr); }, "POST", "/redcode/authRedCode",
         "&appid=1001&uid=dev%201&redcode="},
        {"campaigns", [&] { net.loadPaymentData(4, nullptr); }, "POST", "/campaign/getCampaignInfo",
         "&appid=1001&lid=4&version=2.0.0"},
        // The joined tags keep their "%7C"; a raw "|" is encoded once.
        {"activity switches", [&] { net.resquestActConfig("newbattlepass%7Cblind_box|tower", nullptr); }, "GET",
         "/campaign/getCampaignFunctionInfo?appid=1001&tag=newbattlepass%7Cblind_box%7Ctower&version=2.0.0", ""},
        {"server time", [&] { net.getTime(nullptr); }, "GET", "/index/getTime", ""},
        {"picture", [&] { net.downloadImage(base + "/pictures/offer1000.png", nullptr); }, "GET",
         "/pictures/offer1000.png", ""},
        {"league", [&] { net.send(base + "/Roundrobin/pullRoundRobinData", "&appid=1001&uid=dev1", "x", nullptr); },
         "POST", "/Roundrobin/pullRoundRobinData", "&appid=1001&uid=dev1"},
        {"score token", [&] { net.sumbitFaceBookleaderboard(7, "u1", 99, nullptr); }, "POST",
         "/Level/setFbScore?apiversion=3&appid=1001&uid=u1&leaderboardId=7&score=99"
         "&token=fb74c4925e8cfa0facb1195ced5dbd25&land=GB&language=en",
         ""},
        {"level files", [&] { net.synAssetExLevelInfo(5, nullptr); }, "POST",
         "/Level/getLevel?apiversion=3&appid=1001&gameversion=2&dataversion=5&land=GB&language=en", ""},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.what);
        auto seen = sent(s.send);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].method, s.method);
        EXPECT_EQ(seen[0].target, s.target);
        EXPECT_EQ(seen[0].body, s.body);
    }

    // An empty picture URL sends nothing and never calls back.
    bool called = false;
    // sent() has already pumped when it returns, so a queued callback would have set `called`
    // before it is checked.
    EXPECT_TRUE(sent([&] {
                    net.downloadImage("", [&](eng::HttpClient&, const eng::HttpResponse&) { called = true; });
                }).empty());
    EXPECT_FALSE(called);

    // A configured address that ends in "/" gives a double "/" before the path.
    configureNetwork(base + "/");
    auto seen = sent([&] { net.getTime(nullptr); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "//index/getTime");
}

} // namespace
