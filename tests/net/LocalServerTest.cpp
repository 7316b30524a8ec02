// The client against the game's own local server on loopback: registration, boards, the cloud save and the plain
// requests, end to end with stored state.

#include "Classes/net/Network.h"
#include "Classes/net/ServerFunction.h"

#include "NetFixture.h"
#include "tests/server/ServerHarness.h"

#include <rapidjson/document.h>

namespace {

using nettest::pump;
using zq::LeaderBoardData;
using zq::LeaderBoradType;
using zq::ServerFunction;

// A real server runs inside the test process, with fresh folders for its data and content and a
// clock that starts at a fixed time, so the answers depend neither on an earlier run nor on the
// day.
class LocalServerTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        data_ = servertest::freshFolder("data");
        content_ = servertest::freshFolder("content");
        servertest::writeFile(content_ / "server.json", servertest::kTestContent);
        server_ = std::make_unique<qbserver::Server>(
            qbserver::Options{data_.string(), content_.string(), 0, clock_.function()});
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no client is
        // pointed at a server that did not start.
        ASSERT_TRUE(server_->start(&error)) << error;
    }
    void TearDown() override {
        NetTest::TearDown();
        // The server goes before its folders are removed, because it keeps its state in them.
        server_.reset();
        std::filesystem::remove_all(data_);
        std::filesystem::remove_all(content_);
    }

    // Runs the replies until nothing more is under way: a reply may send the next request.
    static void settle() {
        for (int round = 0; round < 4; ++round)
            pump();
    }

    // Settles before returning, so the registration that initConfig sets off has been answered and
    // the caller can post at once.
    std::unique_ptr<ServerFunction> loggedIn(const std::string& uid, const std::string& nick) {
        auto client = std::make_unique<ServerFunction>();
        client->initConfig("1001", uid, nick, "2.0.0", 4, server_->url(), true);
        settle();
        return client;
    }

    std::filesystem::path data_, content_;
    // Declared before server_, and so destroyed after it, because the server is given a function
    // taken from this clock.
    qbserver::SettableClock clock_{servertest::kMonday};
    std::unique_ptr<qbserver::Server> server_;
};

struct Result {
    bool called = false, ok = false;
    std::string message, data;
    std::vector<LeaderBoardData> rows;
};

TEST_F(LocalServerTest, APlayerRegistersPostsScoresAndFindsTheirOwnRowFirst) {
    auto ann = loggedIn("u1", "Ann");
    EXPECT_EQ(ann->getCountryCode(), "GB");
    EXPECT_TRUE(ann->isRegistered());

    Result again;
    ann->registerUserInfo([&](bool ok, const std::string& m) { again = {true, ok, m, {}, {}}; });
    Result best, lower;
    ann->postRankScore(500, "Rank_ALL", LeaderBoradType::AllTime, [&](bool ok, const std::string& m) {
        best = {true, ok, m, {}, {}};
    });
    ann->postRankScore(100, "Rank_ALL", LeaderBoradType::AllTime, [&](bool ok, const std::string& m) {
        lower = {true, ok, m, {}, {}};
    });
    // These three requests do not wait for each other's replies, so one pump is enough before
    // their results are read.
    pump();
    EXPECT_TRUE(again.ok) << "a second registration is no failure";
    EXPECT_TRUE(best.ok) << best.message;
    EXPECT_TRUE(lower.ok) << "a lower score is kept out, and that is no failure: " << lower.message;

    // Quotes and an ampersand in the name test both the JSON quoting and the form encoding; it has
    // to come back unchanged in the board row.
    auto bo = loggedIn("u2", "Bo \"the\" & best");
    bo->postRankScore(900, "Rank_ALL", LeaderBoradType::AllTime, nullptr);
    pump();

    Result rows;
    ann->pullRankData("Rank_ALL", LeaderBoradType::AllTime, 0, 10,
                      [&](bool ok, const std::string& m, const std::vector<LeaderBoardData>& r) {
                          rows = {true, ok, m, {}, r};
                      });
    std::optional<std::pair<bool, int>> count;
    ann->getRecordCount(LeaderBoradType::AllTime, "Rank_ALL", [&](bool ok, int n) { count = std::pair{ok, n}; });
    pump();
    ASSERT_TRUE(rows.ok) << rows.message;
    // The caller's own row is put in front of the ranked rows, so two players give at least three.
    ASSERT_GE(rows.rows.size(), 3u);
    // Ann leads with 500 although Bo has 900, so the first row says nothing about rank. The search
    // for Bo therefore starts at the second row.
    EXPECT_EQ(rows.rows[0].userId, "u1");
    EXPECT_EQ(rows.rows[0].score, 500u);
    EXPECT_EQ(rows.rows[0].nickname, "Ann");
    EXPECT_EQ(rows.rows[0].countryCode, "GB");
    const auto boRow =
        std::find_if(rows.rows.begin() + 1, rows.rows.end(), [](const LeaderBoardData& r) { return r.userId == "u2"; });
    ASSERT_NE(boRow, rows.rows.end());
    EXPECT_EQ(boRow->nickname, "Bo \"the\" & best");
    EXPECT_EQ(boRow->score, 900u);
    ASSERT_TRUE(count.has_value());
    EXPECT_TRUE(count->first);
    EXPECT_GE(count->second, 2);
}

TEST_F(LocalServerTest, TheCloudSaveIsEmptyUntilWrittenAndThenReadsBackAsTheRecord) {
    auto ann = loggedIn("u1", "Ann");
    Result before, saved, after;
    ann->pullUserDefaultData([&](bool ok, const std::string& m, const std::string& d) {
        before = {true, ok, m, d, {}};
    });
    pump();
    // A save that was never written is a success with empty data, which lets a new player be told
    // apart from a failed request.
    EXPECT_TRUE(before.ok);
    EXPECT_EQ(before.data, "");

    const std::string record = R"({"level":12,"stars":"3,2,1","name":"A&B=\"c\""})";
    ann->postUserDefaultData(record, [&](bool ok, const std::string& m) { saved = {true, ok, m, {}, {}}; });
    // Sent before the reply to the write has been handled, so the requests have to be served in
    // the order they were made for this to read the new record.
    ann->pullUserDefaultData([&](bool ok, const std::string& m, const std::string& d) {
        after = {true, ok, m, d, {}};
    });
    pump();
    EXPECT_TRUE(saved.ok) << saved.message;
    ASSERT_TRUE(after.ok) << after.message;
    rapidjson::Document want, got;
    want.Parse(record.c_str());
    got.Parse(after.data.c_str());
    // Compares parsed values and not text, since spacing and the order of members may change on
    // the way through the server.
    EXPECT_TRUE(want == got) << after.data;
}

TEST_F(LocalServerTest, PlainRequestsReachStoredStateThroughTheNetworkConfiguration) {
    host_->config = {{1, "1001"}, {2, server_->url()}, {9, "2.0.0"}, {11, "dev1"}};
    auto& net = Network::getInstance();
    // Has to follow the line that fills the host's config, because the addresses and ids are read
    // from there.
    net.initConfig();

    std::vector<std::string> bodies;
    // Stores bodies in the order the replies arrive, so each index below stands for the request at
    // the same place in the sequence.
    auto keep = [&](eng::HttpClient&, const eng::HttpResponse& r) { bodies.push_back(r.body); };
    net.getTime(keep);
    net.sumbitCDkey("HELLO", keep);
    net.sumbitCDkey("HELLO", keep);
    // The caller passes the bar between the two tags already escaped as %7C.
    net.resquestActConfig("newbattlepass%7Cblind_box", keep);
    net.loadPaymentData(4, keep);
    pump();
    ASSERT_EQ(bodies.size(), 5u);

    EXPECT_EQ(bodies[0], std::to_string(servertest::kMonday));
    // Gives -9999 when the body is no object or has no integer status, so an unreadable reply
    // cannot pass for 200.
    auto status = [](const std::string& body) {
        rapidjson::Document doc;
        doc.Parse(body.c_str());
        return doc.IsObject() && doc.HasMember("status") && doc["status"].IsInt() ? doc["status"].GetInt() : -9999;
    };
    EXPECT_EQ(status(bodies[1]), 200) << "a redeemed code answers 200: " << bodies[1];
    EXPECT_NE(status(bodies[2]), 200) << "a code is good once";

    rapidjson::Document switches;
    switches.Parse(bodies[3].c_str());
    // The object check has to come first, as looking up a member on anything else is an error in
    // RapidJSON.
    ASSERT_TRUE(switches.IsObject() && switches["data"].IsArray()) << bodies[3];
    std::vector<std::string> tags;
    for (const auto& e : switches["data"].GetArray())
        tags.push_back(e["tag"].GetString());
    EXPECT_EQ(tags, (std::vector<std::string>{"newbattlepass", "blind_box"}));

    rapidjson::Document offers;
    offers.Parse(bodies[4].c_str());
    ASSERT_TRUE(offers.IsObject() && offers["data"].IsArray()) << bodies[4];
    EXPECT_STREQ(offers["data"][0]["cgid"].GetString(), "1000");
}

} // namespace
