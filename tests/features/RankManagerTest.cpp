// The older board client over the key-value data server, on the wire against a scripted server: a returning player's
// record is read back and the board around the player filled with countries and names; a new player's record goes up.

#include "MetaFeatureFixture.h"

#include "Classes/features/ranking/RankManager.h"
#include "Classes/net/kv/DataServerTools.h"

#include "tests/net/NetFixture.h"

#include <rapidjson/document.h>

namespace {

using zorm::RankManager;

// Points the RankManager singleton at a scripted local server. A test picks the replies with
// script(), runs login(), and then checks both the manager's state and the requests kept in
// server_.seen().
class RankManagerTest : public qbfeatures::FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        DataServerTools::serverURL = server_.url();
        // The manager outlives each test, so a record or board left by an earlier one would still
        // be held here.
        RankManager::getInstance().self() = {};
        RankManager::getInstance().rankList().clear();
    }
    void TearDown() override {
        // Gives replies still on their way a chance to arrive before the client shuts down and the
        // address is cleared.
        for (int i = 0; i < 8; ++i)
            nettest::pump();
        eng::HttpClient::getInstance().shutdown();
        DataServerTools::serverURL.clear();
        FeatureTest::TearDown();
    }
    static void settle() {
        // Later steps of the login wait for the replies to earlier ones, so a single round would
        // not carry the flow to its end.
        for (int i = 0; i < 10; ++i)
            nettest::pump();
    }
    void script(int loginStatus) {
        // The status is captured by value because the handler runs after script() has returned.
        server_.answer([loginStatus](const httplib::Request& req, httplib::Response& res) {
            const std::map<std::string, std::string> replies = {
                {"/User/myid", R"({"status":)" + std::to_string(loginStatus) + R"(,"data":"kv1"})"},
                {"/api/index/gettime", "1767182400"},
                {"/Appdata/hgetall",
                 R"({"status":1,"data":{"kv1":"{\"Country\":\"FR\",\"NickName\":\"Old\",\"UnlockLv\":12,\"LevelStars\":\"3,2,1,\",\"HasFBgift\":true,\"Item_0\":50}"}})"},
                {"/Appdata/setRankList", R"({"status":1})"},
                {"/Appdata/getLevel", R"({"status":1,"data":4})"},
                {"/Appdata/getRankRange", R"({"status":1,"data":{"kv2":786435,"kv3":65538}})"},
                {"/Appdata/hcommit", R"({"status":1})"}};
            // One path serves two fields, told apart by sk. The country of kv3 is a number and its
            // name is missing, so the board also meets values it cannot use.
            if (req.path == "/Appdata/hget") {
                const std::string sk = req.get_param_value("sk");
                res.set_content(sk == "Country" ? R"({"status":1,"data":{"kv2":"DE","kv3":7}})"
                                                : R"({"status":1,"data":{"kv2":"Bo"}})",
                                "application/json");
                return;
            }
            auto it = replies.find(req.path);
            // A path outside the table gets an empty JSON object instead of an error.
            res.set_content(it == replies.end() ? "{}" : it->second, "application/json");
        });
    }
    nettest::CannedServer server_;
};

TEST_F(RankManagerTest, AReturningPlayerGetsTheRecordBackAndTheBoardAroundThem) {
    script(1);
    bool done = false;
    RankManager::getInstance().login([&] { done = true; }, DataServerTools::PlatFormType::Google);
    settle();
    EXPECT_TRUE(done);
    auto& self = RankManager::getInstance().self();
    EXPECT_EQ(self.userId, "kv1");
    EXPECT_EQ(self.unlockLevel, 12);
    // Summed from the stored text "3,2,1,": 3 + 2 + 1 = 6, and the trailing comma adds nothing.
    EXPECT_EQ(self.totalStars, 6);
    EXPECT_TRUE(self.hasFBgift);
    EXPECT_EQ(self.items[0], 50);
    EXPECT_EQ(self.rank, 4);
    const auto seen = server_.seen();
    auto submit =
        std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.path == "/Appdata/setRankList"; });
    ASSERT_NE(submit, seen.end());
    // The level is the high part of the score and the stars the low 16 bits: 12 * 65536 + 6 =
    // 786438. One more level therefore outweighs any star total below 65536.
    EXPECT_EQ(submit->params.find("score")->second, std::to_string(12 * 65536 + 6));
    EXPECT_EQ(submit->params.find("rank_key")->second, RankManager::kBoardKey);
    EXPECT_EQ(submit->params.find("expire")->second, "604800");

    const auto& list = RankManager::getInstance().rankList();
    ASSERT_EQ(list.size(), 2u);
    // The two rows are looked up by id, so the test does not depend on their order.
    const auto& bo = list[0].userId == "kv2" ? list[0] : list[1];
    // The scripted score 786435 is 12 * 65536 + 3, which splits back into level 12 and 3 stars.
    EXPECT_EQ(bo.unlockLevel, 12);
    EXPECT_EQ(bo.totalStars, 3);
    EXPECT_EQ(bo.country, "DE");
    EXPECT_EQ(bo.nickName, "Bo");
    const auto& other = list[0].userId == "kv3" ? list[0] : list[1];
    EXPECT_EQ(other.country, "WW") << "a country that is no text is left as it was";
}

TEST_F(RankManagerTest, ANewPlayerUploadsTheRecordOfThisDevice) {
    script(0);
    bool done = false;
    RankManager::getInstance().login([&] { done = true; }, DataServerTools::PlatFormType::Facebook);
    settle();
    EXPECT_TRUE(done);
    const auto seen = server_.seen();
    auto commit = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.path == "/Appdata/hcommit"; });
    ASSERT_NE(commit, seen.end());
    rapidjson::Document doc;
    doc.Parse(commit->params.find("json")->second.c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc["UnlockLv"].GetInt(), LevelManager::getInstance().getUnlockLevelId());
    EXPECT_TRUE(doc.HasMember("Item_15"));
    // Stars written to text and parsed again must match, including the zero in the middle, which
    // has to keep its place so that later levels do not shift.
    EXPECT_EQ(RankManager::parseLevelStars(RankManager::getLevelStarStr({3, 0, 2})), (std::vector<int8_t>{3, 0, 2}));
}

TEST_F(RankManagerTest, AnyOtherLoginStatusEndsTheFlowWithoutDone) {
    script(7);
    bool done = false;
    RankManager::getInstance().login([&] { done = true; }, DataServerTools::PlatFormType::Google);
    settle();
    EXPECT_FALSE(done);
    // Only the id request went out; with status 7 nothing after it is sent, even over all the
    // rounds of settle().
    EXPECT_EQ(server_.seen().size(), 1u);
}

} // namespace
