// Requests that are malformed, misdirected or too big get an error reply and change nothing.

#include "ServerHarness.h"

namespace servertest {
namespace {

// Gives one reader for each store the bad requests aim at: the cloud save, the ranking and the
// round robin. The test compares what they return before and after, so they must give the same
// text for the same state.
class BadRequests : public ServerTest {
protected:
    std::string cloud() { return postJson("/cloud/getUserData?appid=1001", "uid=u1")["data"]["Item_0"].GetString(); }
    // Rivals' picture addresses name the port, which a restart changes.
    std::string board() {
        std::string body = post("/rank/getUserRakInfo?appid=1001", boardQuery)->body;
        // Read on each call, so after a restart the new port is the one masked. The colon and
        // slash keep a score with the same digits from being replaced, and the loop ends because
        // ":PORT/" never contains the number.
        const std::string port = ":" + std::to_string(server_->port()) + "/";
        for (size_t at; (at = body.find(port)) != std::string::npos;)
            body.replace(at, port.size(), ":PORT/");
        return body;
    }
    std::string league() { return post("/Roundrobin/pullRoundRobinData", "&appid=1001&uid=u1")->body; }

    const std::string boardQuery = "uid=u1&tag=Rank_ALL&start=0&end=100&type=" + encode(kAllTime);
};

TEST_F(BadRequests, GetAnErrorAndChangeNothing) {
    // One good record goes into each store first. The bad requests carry other values, such as
    // "lost" for "kept", 900 for 70 and 9 for 4, so a write that slipped through would show.
    postJson("/cloud/setUserData?appid=1001", R"(uid=u1&udata={"Item_0":"kept"})");
    postJson("/rank/setRaktype?appid=1001",
             "uid=u1&tag=Rank_ALL&score=70&uinfo=" + encode(R"({"nick":"Ann"})") + "&type=" + encode(kAllTime));
    postJson("/Roundrobin/pushRoundRobinData", "&appid=1001&uid=u1&count=4&uinfo={}");
    const std::string boardBefore = board();
    const std::string leagueBefore = league();

    const std::string type = "&type=" + encode(kAllTime);
    const std::string uinfo = "&uinfo=" + encode(R"({"nick":"Bad"})");
    struct Case {
        bool isGet;
        std::string path;
        std::string body;
        int status;
    };
    // The status tells the kinds of error apart: 400 for bad fields, 405 for a known path with the
    // wrong method, 404 for an unknown path and 413 for size. Paths are case-sensitive, so POST to
    // /index/getTime gives 405 while GET of /index/gettime gives 404. The last body holds 2 << 20,
    // or 2,097,152, filler characters.
    const Case cases[] = {
        // missing or empty fields
        {false, "/cloud/setUserData?appid=1001", "uid=u1", 400},
        {false, "/cloud/setUserData?appid=1001", R"(udata={"Item_0":"lost"})", 400},
        {false, "/cloud/setUserData?appid=1001", R"(&uid=&udata={"Item_0":"lost"})", 400},
        {false, "/rank/setRaktype?appid=1001", "uid=u1&tag=Rank_ALL&score=900" + uinfo, 400},
        {false, "/Roundrobin/pushRoundRobinData", "&appid=1001&uid=u1&count=9", 400},
        {false, "/redcode/authRedCode", "&appid=1001&redcode=HELLO", 400},
        {false, "/rank/delRankInfo?appid=1001", "uid=u1&tag=Rank_ALL", 400},
        {false, "/rank/upNickName?appid=1001", "uid=u1&nick=", 400},
        {false, "/campaign/getCampaignFunctionInfo", "", 405},
        {true, "/campaign/getCampaignFunctionInfo?appid=1001", "", 400},
        // values that are not what they claim
        {false, "/cloud/setUserData?appid=1001", R"(uid=u1&udata={"Item_0":)", 400},
        {false, "/cloud/setUserData?appid=1001", "uid=u1&udata=[1,2]", 400},
        {false, "/cloud/setUserData?appid=1001", R"(uid=u%01x&udata={"Item_0":"lost"})", 400},
        {false, "/cloud/setUserData?appid=1001", "uid=" + std::string(200, 'a') + R"(&udata={"Item_0":"lost"})", 400},
        {false, "/rank/setRaktype?appid=1001", "uid=u1&tag=Rank_ALL&score=-5" + uinfo + type, 400},
        {false, "/rank/setRaktype?appid=1001", "uid=u1&tag=Rank_ALL&score=9e9" + uinfo + type, 400},
        {false, "/rank/setRaktype?appid=1001", "uid=u1&tag=Rank_ALL&score=900&uinfo=nick" + type, 400},
        {false, "/rank/setRaktype?appid=1001", "uid=u1&tag=Rank_ALL&score=900" + uinfo + "&type=allrak", 400},
        {false, "/rank/getUserRakInfo?appid=1001", "uid=u1&tag=Rank_ALL&start=5&end=2" + type, 400},
        {false, "/Roundrobin/pushRoundRobinData", "&appid=1001&uid=u1&count=-1&uinfo={}", 400},
        {false, "/Roundrobin/pushRoundRobinData", "&appid=1001&uid=u1&count=lots&uinfo={}", 400},
        {false, "/Roundrobin/pushRoundRobinData", "&appid=1001&uid=&count=9&uinfo={}", 400},
        {false, "/rank/setUserInfo?appid=1001", "%%%&&&===\x01\x02\xff", 400},
        // wrong method, wrong case, no such path
        {true, "/cloud/setUserData?appid=1001&uid=u1&udata={}", "", 405},
        {false, "/index/getTime", "", 405},
        {false, "/Cloud/setUserData?appid=1001", R"(uid=u1&udata={"Item_0":"lost"})", 404},
        {false, "/roundrobin/pushRoundRobinData", "&appid=1001&uid=u1&count=9&uinfo={}", 404},
        {true, "/index/gettime", "", 404},
        {true, "/nothing", "", 404},
        // far too big
        {false, "/cloud/setUserData?appid=1001", "uid=u1&udata={\"Item_0\":\"" + std::string(2 << 20, 'x') + "\"}",
         413},
    };
    for (const auto& c : cases) {
        const auto res = c.isGet ? get(c.path) : post(c.path, c.body);
        // The body is cut to 80 characters so that a failure does not print the two-megabyte
        // request.
        const std::string what = (c.isGet ? "GET " : "POST ") + c.path + " " + c.body.substr(0, 80);
        ASSERT_TRUE(res) << what;
        EXPECT_EQ(res->status, c.status) << what << " -> " << res->body;
        rapidjson::Document doc;
        doc.Parse(res->body.c_str());
        // The reply must be an object before its fields are read. Its own status field is 0 for
        // each error and is separate from the HTTP status checked above.
        ASSERT_TRUE(doc.IsObject()) << what << " -> " << res->body;
        EXPECT_EQ(doc["status"].GetInt(), 0) << what;
        EXPECT_TRUE(doc["msg"].IsString()) << what;
    }

    // Restarting first means the stores are compared as they survive a restart, not just as the
    // running server remembers them.
    restart();
    EXPECT_EQ(cloud(), "kept");
    EXPECT_EQ(board(), boardBefore);
    EXPECT_EQ(league(), leagueBefore);
    // The code was sent earlier without a uid. It must still work for u1 here, which shows that
    // the refused request did not use it up.
    EXPECT_EQ(postJson("/redcode/authRedCode", "&appid=1001&uid=u1&redcode=HELLO")["status"].GetInt(), 200);
}

} // namespace
} // namespace servertest
