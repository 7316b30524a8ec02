// How the game API client reads replies: every failure of the transfer or the body gives exactly its message, and
// each operation's own rule over "status", "msg" and "data". The server is a tiny one that answers what each case
// needs.

#include "Classes/net/ServerFunction.h"

#include "NetFixture.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

#include <chrono>
#include <optional>

namespace {

using nettest::CannedServer;
using nettest::pump;
using zq::LeaderBoardData;
using zq::LeaderBoradType;
using zq::ServerFunction;

// This message covers more than slow replies: the fault table below also expects it for refused
// connections, oversized bodies, the redirect to another scheme and, where status 200 is required,
// an HTTP 500.
constexpr const char* kTimeout = ServerFunction::kConnectTimeout;
constexpr const char* kServerError = ServerFunction::kServerError;

// What a callback delivered. `called` tells a reported failure from a callback that never ran,
// since `ok` is false in both cases.
struct Outcome {
    bool called = false;
    bool ok = false;
    std::string message;
    std::string data;
    std::vector<LeaderBoardData> rows;
};

// One operation of the client, run so that whatever it answers lands in an Outcome.
struct Operation {
    const char* name;
    bool doneCounts; // reads the body whatever the HTTP status, when the transfer itself went through
    std::function<void(ServerFunction&, Outcome&)> run;
};

const std::vector<Operation>& operations() {
    // The order counts: other tests take pullRankData as operations()[3] and pullUserDefaultData
    // as operations()[4], so a new entry belongs at the end.
    static const std::vector<Operation> ops = {
        {"registerUserInfo", false,
         [](ServerFunction& c, Outcome& o) {
             c.registerUserInfo([&o](bool ok, const std::string& m) { o = {true, ok, m, {}, {}}; });
         }},
        {"postRankScore", false,
         [](ServerFunction& c, Outcome& o) {
             c.postRankScore(42, "Rank_ALL", LeaderBoradType::AllTime, [&o](bool ok, const std::string& m) {
                 o = {true, ok, m, {}, {}};
             });
         }},
        {"postUserDefaultData", false,
         [](ServerFunction& c, Outcome& o) {
             c.postUserDefaultData(R"({"level":3})", [&o](bool ok, const std::string& m) {
                 o = {true, ok, m, {}, {}};
             });
         }},
        {"pullRankData", true,
         [](ServerFunction& c, Outcome& o) {
             c.pullRankData("Rank_ALL", LeaderBoradType::AllTime, 0, 10,
                            [&o](bool ok, const std::string& m, const std::vector<LeaderBoardData>& rows) {
                                o = {true, ok, m, {}, rows};
                            });
         }},
        {"pullUserDefaultData", true,
         [](ServerFunction& c, Outcome& o) {
             c.pullUserDefaultData([&o](bool ok, const std::string& m, const std::string& data) {
                 o = {true, ok, m, data, {}};
             });
         }},
    };
    return ops;
}

class ServerFunctionRepliesTest : public nettest::NetTest {
protected:
    // A configured client of `baseUrl`, its start-up request answered and forgotten.
    std::unique_ptr<ServerFunction> clientOf(const std::string& baseUrl) {
        // initConfig() sends a start-up request, and when `baseUrl` is this server's it gets
        // whatever answer the current case has set, faults included. Pumping and then forgetting
        // leaves the client idle and the list empty for the operation itself.
        auto client = std::make_unique<ServerFunction>();
        client->initConfig("1001", "u1", "Ann", "2.0.0", 4, baseUrl, false);
        pump();
        server_.forget();
        return client;
    }

    Outcome run(const Operation& op, const std::string& baseUrl) {
        // A new client for each run keeps one case from affecting the next. The callback writes
        // into `outcome` by reference during pump(), so both locals must stay alive until it
        // returns.
        auto client = clientOf(baseUrl);
        Outcome outcome;
        op.run(*client, outcome);
        pump();
        return outcome;
    }

    CannedServer server_;
};

enum class Fault { Refused, NoAddress, TimeOut, Http500, Empty, Huge, NotJson, OtherScheme, NoStatus };

struct FaultCase {
    Fault fault;
    const char* what;
    // The message when the HTTP status must be 200, and when any status is read; nullopt: the body itself.
    std::optional<std::string> message;
    // The two messages differ for the HTTP 500 page: operations that require status 200 stop at
    // the status and give kTimeout, while those that read the body whatever the status can't parse
    // the HTML and give kServerError.
    std::optional<std::string> doneCountsMessage;
};

TEST_F(ServerFunctionRepliesTest, EveryFailureGivesItsMessageAndNoData) {
    constexpr const char* kNoStatusBody = R"({"msg":"where is the status"})";
    const std::vector<FaultCase> cases = {
        {Fault::Refused, "refused connection", kTimeout, kTimeout},
        {Fault::NoAddress, "no server address (offline)", kTimeout, kTimeout},
        {Fault::TimeOut, "reply too slow", kTimeout, kTimeout},
        {Fault::Http500, "HTTP 500 with a page", kTimeout, kServerError},
        {Fault::Empty, "empty body", kServerError, kServerError},
        {Fault::Huge, "body over the size limit", kTimeout, kTimeout},
        {Fault::NotJson, "body not JSON", kServerError, kServerError},
        {Fault::OtherScheme, "redirect to another scheme", kTimeout, kTimeout},
        {Fault::NoStatus, "JSON without status", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string base = server_.url();
        switch (c.fault) {
        case Fault::Refused: base = "http://127.0.0.1:" + std::to_string(nettest::refusedPort()); break;
        case Fault::NoAddress: base = ""; break;
        case Fault::TimeOut:
            // The server sleeps 600 ms against a limit of 250 ms, so a reply that is otherwise
            // good comes too late. The delay also hits the start-up request and the registration
            // that score and save calls send.
            net::replyLimits().seconds = 0.25;
            server_.answer([](const httplib::Request&, httplib::Response& res) {
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                res.set_content(R"({"status":1,"msg":""})", "application/json");
            });
            break;
        case Fault::Http500: server_.reply(500, "<html>down</html>"); break;
        case Fault::Empty: server_.reply(200, ""); break;
        case Fault::Huge:
            // The text in msg alone is one byte longer than the limit, and the JSON around it is
            // well formed with status 1, so the size is what makes it fail.
            server_.reply(200, R"({"status":1,"msg":")" + std::string(net::replyLimits().maxBytes + 1, 'x') + "\"}");
            break;
        case Fault::NotJson: server_.reply(200, "status=1"); break;
        case Fault::OtherScheme:
            server_.answer([](const httplib::Request&, httplib::Response& res) {
                res.set_redirect("ftp://127.0.0.1/reply.json");
            });
            break;
        case Fault::NoStatus: server_.reply(200, kNoStatusBody); break;
        }
        for (const auto& op : operations()) {
            SCOPED_TRACE(std::string(c.what) + " / " + op.name);
            const Outcome o = run(op, base);
            const auto& expected = op.doneCounts ? c.doneCountsMessage : c.message;
            EXPECT_TRUE(o.called) << "a failure must still call back";
            EXPECT_FALSE(o.ok);
            // An empty optional stands for the reply text itself: with no status to judge by, the
            // client hands the caller the whole body as the message.
            EXPECT_EQ(o.message, expected.value_or(kNoStatusBody));
            EXPECT_TRUE(o.data.empty());
            EXPECT_TRUE(o.rows.empty());
        }
        // Without this the 0.25 second limit of the slow case would carry over to the cases after
        // it. TearDown() restores the limits too, but only once the whole test is over.
        net::replyLimits() = saved_;
        server_.reply(200, R"({"status":1,"msg":""})");
    }
}

TEST_F(ServerFunctionRepliesTest, EachOperationHasItsOwnSuccessRule) {
    struct Case {
        const char* op;
        const char* body;
        bool ok;
    };
    // The same status can mean different things: -1003 is a success for a registration, where the
    // user already exists, but a failure for a score. A score with status 0 succeeds when msg is
    // the "do not match order" notice, and not with the other notice.
    const std::vector<Case> cases = {
        {"registerUserInfo", R"({"status":1,"msg":""})", true},
        {"registerUserInfo", R"({"status":-1003,"msg":"user exists"})", true},
        {"registerUserInfo", R"({"status":0,"msg":"no"})", false},
        {"postRankScore", R"({"status":1,"msg":""})", true},
        {"postRankScore", R"({"status":0,"msg":"notice :score do not match order"})", true},
        {"postRankScore", R"({"status":0,"msg":"notice :something else"})", false},
        {"postRankScore", R"({"status":-1003,"msg":""})", false},
        {"postUserDefaultData", R"({"status":1,"msg":"saved"})", true},
        {"postUserDefaultData", R"({"status":2,"msg":"saved"})", false},
        {"pullRankData", R"({"status":1,"msg":"","data":[]})", true},
        {"pullRankData", R"({"status":0,"msg":"","data":[]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.body);
        // This reply also answers the registration sent ahead of a score or a save. In the score
        // case with status 0 that registration fails by its own rule, yet the score still reports
        // success: its result doesn't depend on the registration's.
        server_.reply(200, c.body);
        const auto& op = *std::find_if(operations().begin(), operations().end(),
                                       [&](const Operation& o) { return std::string(o.name) == c.op; });
        const Outcome o = run(op, server_.url());
        ASSERT_TRUE(o.called);
        EXPECT_EQ(o.ok, c.ok);
        rapidjson::Document doc;
        doc.Parse(c.body);
        EXPECT_EQ(o.message, doc["msg"].GetString());
    }
}

TEST_F(ServerFunctionRepliesTest, ACloudReadSucceedsOnlyWithAGoodStatusAndARecordOrNone) {
    struct Case {
        const char* body;
        bool ok;
        const char* data;
    };
    // Status 0 and 1 are both good here. `data` that is missing, null, an empty text or an empty
    // array then means no record, a success with empty text; an object is handed over as compact
    // JSON. Other kinds, such as 7, a filled array or an object wrapped in a string, fail with
    // empty data.
    const std::vector<Case> cases = {
        {R"({"status":1,"msg":"","data":{"level":7,"name":"Ann"}})", true, R"({"level":7,"name":"Ann"})"},
        {R"({"status":0,"msg":"old","data":{"level":7}})", true, R"({"level":7})"},
        {R"({"status":1,"msg":""})", true, ""},
        {R"({"status":1,"msg":"","data":null})", true, ""},
        {R"({"status":1,"msg":"","data":""})", true, ""},
        {R"({"status":1,"msg":"","data":[]})", true, ""},
        // A server-side failure must never read as "nothing stored", or the local record would overwrite the cloud's.
        {R"({"status":2,"msg":"db down","data":{"level":7}})", false, ""},
        {R"({"status":2,"msg":"db down"})", false, ""},
        {R"({"status":-1,"msg":"db down"})", false, ""},
        {R"({"status":1,"msg":"","data":"{\"level\":7}"})", false, ""},
        {R"({"status":1,"msg":"","data":[{"level":7}]})", false, ""},
        {R"({"status":1,"msg":"","data":7})", false, ""},
    };
    const Operation& pull = operations()[4];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server_.reply(200, c.body);
        const Outcome o = run(pull, server_.url());
        ASSERT_TRUE(o.called);
        EXPECT_EQ(o.ok, c.ok);
        EXPECT_EQ(o.data, c.data);
    }
    // Any HTTP status is read when the transfer went through.
    server_.reply(500, R"({"status":1,"msg":"","data":{"level":2}})");
    const Outcome o = run(pull, server_.url());
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.data, R"({"level":2})");
}

TEST_F(ServerFunctionRepliesTest, BoardRowsKeepWhatParsesAndReadIdsAndScoresLeniently) {
    server_.reply(200, R"({"status":1,"msg":"","data":[
        {"r":-1,"u":"u1","s":50,"i":"{\"countryCode\":\"GB\",\"nick\":\"Ann\",\"extraData\":\"0,3,4,,\"}"},
        {"r":1,"u":12345,"s":"77","i":"{\"countryCode\":\"FR\",\"nick\":\"Bo\"}"},
        {"r":2,"u":"u3","s":9,"i":"not json"},
        "not a row",
        {"r":3,"u":"u4","s":1e3,"i":"{\"nick\":\"Cy\",\"extraData\":{\"icon\":2}}"},
        {"r":4,"u":"u5","s":12}
    ]})");
    const Outcome o = run(operations()[3], server_.url());
    ASSERT_TRUE(o.ok);
    // Six entries go in and three come out. The row whose `i` isn't JSON, the bare text and the
    // row without `i` are dropped, without failing the request or losing the good row that
    // follows.
    ASSERT_EQ(o.rows.size(), 3u);
    const auto& own = o.rows[0];
    EXPECT_EQ(own.rank, -1);
    EXPECT_EQ(own.userId, "u1");
    EXPECT_EQ(own.score, 50u);
    EXPECT_EQ(own.countryCode, "GB");
    EXPECT_EQ(own.nickname, "Ann");
    EXPECT_EQ(own.extraData, "\"0,3,4,,\""); // a JSON string keeps its quotes
    EXPECT_EQ(o.rows[1].userId, "12345");
    EXPECT_EQ(o.rows[1].score, 0u); // a score given as a text is none
    EXPECT_EQ(o.rows[1].extraData, "");
    // This is the fifth entry of the reply: the kept rows close up, so index 2 holds rank 3. Its
    // score 1e3 is parsed as a floating-point number and still reads as 1000.
    EXPECT_EQ(o.rows[2].rank, 3);
    EXPECT_EQ(o.rows[2].score, 1000u);
    EXPECT_EQ(o.rows[2].extraData, R"({"icon":2})");
    EXPECT_EQ(o.rows[2].countryCode, "");
}

TEST_F(ServerFunctionRepliesTest, ARecordCountNeedsAnIntegerCountElseFails) {
    struct Case {
        int status;
        const char* body;
        bool ok;
        int count;
    };
    // The status field plays no part: a count is accepted with status 0 or with no status. The
    // count must be a JSON integer, so the text "7" fails, and a failure gives -1, which keeps it
    // apart from a real count of 0.
    const std::vector<Case> cases = {
        {200, R"({"data":{"count":7}})", true, 7},     {200, R"({"status":0,"data":{"count":0}})", true, 0},
        {200, R"({"data":{"count":"7"}})", false, -1}, {200, R"({"data":7})", false, -1},
        {200, R"({"status":1,"msg":""})", false, -1},  {200, "seven", false, -1},
        {500, R"({"data":{"count":7}})", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server_.reply(c.status, c.body);
        auto client = clientOf(server_.url());
        std::optional<std::pair<bool, int>> got;
        client->getRecordCount(LeaderBoradType::AllTime, "Rank_ALL", [&](bool ok, int count) {
            got = std::pair{ok, count};
        });
        pump();
        ASSERT_TRUE(got.has_value()) << "the caller must hear back";
        EXPECT_EQ(got->first, c.ok);
        EXPECT_EQ(got->second, c.count);
    }
}

TEST_F(ServerFunctionRepliesTest, BeforeConfigurationTheIdentityRequestsSendNothingAndNeverCallBack) {
    // initConfig() is not called, so the client has no user id to send. The pump clears what the
    // constructor started before the calls under test.
    ServerFunction client; // its country request has no address and goes nowhere
    pump();
    bool called = false;
    client.pullRankData("Rank_ALL", LeaderBoradType::AllTime, 0, 10,
                        [&](bool, const std::string&, const std::vector<LeaderBoardData>&) { called = true; });
    client.postRankScore(1, "Rank_ALL", LeaderBoradType::AllTime, [&](bool, const std::string&) { called = true; });
    client.postUserDefaultData("{}", [&](bool, const std::string&) { called = true; });
    client.pullUserDefaultData([&](bool, const std::string&, const std::string&) { called = true; });
    client.pullRankDataByAround("Rank_ALL", LeaderBoradType::AllTime, 3,
                                [&](bool, const std::string&, const std::vector<LeaderBoardData>&) { called = true; });
    pump();
    EXPECT_FALSE(called);
    EXPECT_TRUE(server_.seen().empty());
}

TEST_F(ServerFunctionRepliesTest, TheCountryCodeComesFromTheGeolocationReplyAndSurvivesABadOne) {
    // With no geolocation address of its own set, the client asks the configured server at /json/,
    // so this one server must answer both that path and the game's requests.
    server_.answer([](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.path == "/json/" ? R"({"countryCode":"NZ"})" : R"({"status":1,"msg":""})",
                        "application/json");
    });
    auto client = clientOf(server_.url());
    EXPECT_EQ(client->getCountryCode(), "NZ");

    // A geolocation service of its own, answering nonsense: the code stays.
    CannedServer geo;
    // This is valid JSON but an array, so there is no countryCode to read. The code from the first
    // reply must be neither cleared nor replaced.
    geo.reply(200, "[1,2]");
    client->setCountryServiceUrl(geo.url());
    client->initConfig("1001", "u1", "Ann", "2.0.0", 4, server_.url(), false);
    pump();
    EXPECT_EQ(client->getCountryCode(), "NZ");
    ASSERT_EQ(geo.seen().size(), 1u);
    EXPECT_EQ(geo.seen()[0].target, "/json/");
}

} // namespace

namespace {

// A PNG of two opaque pixels, red then blue.
const std::string kTwoPixelPng = [] {
    const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
        0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
        0xfd, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is passed because the bytes contain zeros, at which a string built from the
    // pointer alone would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

} // namespace

TEST_F(ServerFunctionRepliesTest, APictureByUrlIsKeptInTheTextureCacheOnlyWhenItDecodes) {
    auto client = clientOf(server_.url());
    auto fetch = [&](const std::string& url) {
        bool called = false;
        eng::Texture2D* got = nullptr;
        // The callback comes for a failure as well, with a null texture, so `called` is checked
        // apart from the pointer. The locals are taken by reference, and pump() runs the callback
        // before they go.
        client->cacheImage(url, [&](eng::Texture2D* texture) {
            called = true;
            got = texture;
        });
        pump();
        EXPECT_TRUE(called) << url;
        return got;
    };
    auto& cache = eng::TextureCache::getInstance();

    server_.reply(200, kTwoPixelPng);
    const std::string picture = server_.url() + "/pictures/two.png";
    eng::Texture2D* texture = fetch(picture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelsHigh(), 1);
    // With four bytes a pixel, index 0 is the red byte of the first pixel and index 6 is 4 + 2,
    // the blue byte of the second.
    EXPECT_EQ(texture->pixels().at(0), 0xff) << "red comes first";
    EXPECT_EQ(texture->pixels().at(6), 0xff) << "then blue";
    EXPECT_EQ(cache.getTextureForKey(picture), texture);

    // An error page, a page that is no picture, and no server at all give no texture and cache nothing.
    const std::string missing = server_.url() + "/pictures/missing.png";
    // The body is a picture that decodes, so the 404 alone is what rejects it. The next case is
    // the reverse: a 200 whose body doesn't decode.
    server_.reply(404, kTwoPixelPng);
    EXPECT_EQ(fetch(missing), nullptr);
    server_.reply(200, "<html>not a picture</html>");
    EXPECT_EQ(fetch(missing), nullptr);
    const std::string refused = "http://127.0.0.1:" + std::to_string(nettest::refusedPort()) + "/a.png";
    EXPECT_EQ(fetch(refused), nullptr);
    EXPECT_EQ(cache.getTextureForKey(missing), nullptr);
    EXPECT_EQ(cache.getTextureForKey(refused), nullptr);
    // The cache is a shared instance, so pictures left in it would still be there for later tests.
    // `texture` must not be used after this.
    cache.removeAllTextures();
    // No tick runs here, so the pool that holds the decoded pictures is drained by hand.
    eng::AutoreleasePool::drain();
}
