// The clients that fetch content and talk to the key-value data server, on the wire against scripted servers: the
// level-file update (server-chosen names kept out of the game's own files), the checked asset updater and its retry
// rule, the extra level table, the data server's requests and signed identity, and the friends' score list.

#include "Classes/net/Md5.h"
#include "Classes/net/Network.h"
#include "Classes/net/content/AssetExLevelInfoManager.h"
#include "Classes/net/content/AssetExProcessor.h"
#include "Classes/net/content/AssetsManager.h"
#include "Classes/net/content/LevelConfigUpdateProcessor.h"
#include "Classes/net/content/WritableNames.h"
#include "Classes/net/kv/DataServerTools.h"
#include "Classes/net/kv/RankList.h"

#include "NetFixture.h"

#include "engine/io/FileUtils.h"

#include <filesystem>
#include <fstream>

namespace {

using nettest::CannedServer;
using nettest::pump;

// Each test gets a folder named after itself, and the writable path and the search path both point
// to it: what a client stores is seen with exists(), and what write() lays down is found by the
// client. The server addresses and the retry count are static and outlive a test, so TearDown puts
// them back; a new static that a test sets has to be put back there too.
class ContentClientsTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("qb-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its folder behind, and an old file in it would
        // satisfy exists().
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "manifests");
        eng::files::setWritablePath(folder_.string() + "/");
        eng::files::setSearchPaths({folder_.string() + "/"});
    }
    void TearDown() override {
        NetTest::TearDown();
        eng::files::setSearchPaths({});
        eng::files::setWritablePath("");
        std::filesystem::remove_all(folder_);
        DataServerTools::serverURL.clear();
        LevelConfigUpdateProcessor::serverUrl.clear();
        AssetExProcessor::retryCount = 0;
    }
    // One reply can set off the next request, so a single pump is not enough. The longest chain
    // here is six requests in a row, a manifest and then five tries at one file, and eight rounds
    // leave room for it. A higher retry limit would need more rounds.
    static void settle() {
        for (int i = 0; i < 8; ++i)
            pump();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }
    void write(const std::string& name, const std::string& text) const {
        // An output stream creates no folders, so the parents of a name such as
        // manifests/project.manifest are made first.
        std::filesystem::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    CannedServer server_;
    std::filesystem::path folder_;
};

TEST_F(ContentClientsTest, LevelFilesLandOnlyUnderPlainNamesThatNoStateFileUses) {
    LevelConfigUpdateProcessor::serverUrl = server_.url();
    const std::string base = server_.url() + "/files/";
    server_.answer([base](const httplib::Request& req, httplib::Response& res) {
        if (req.path == LevelConfigUpdateProcessor::kListPath) {
            // Of the five names only the first may be stored. The others are a state file, another
            // one in different case with a suffix, a parent folder, and a cached score table.
            res.set_content(R"({"status":1,"data":[")" + base + R"(level7.csv",")" + base + R"(qirnGame.db",")" + base +
                                R"(QIRNGAME.DB-wal",")" + base + R"(..",")" + base + R"(RankGlobalJson.json"]})",
                            "application/json");
            return;
        }
        // The body repeats the requested path, so the content check on level7.csv shows that the
        // file holds the answer to its own request.
        res.set_content("from " + req.path, "text/plain");
    });
    LevelConfigUpdateProcessor().start();
    settle();
    const auto seen = server_.seen();
    // Stops here on an empty list, since seen[0] is read next.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].body, "&appid=1001");
    // Refused names are still requested, 1 + 5 = 6; the refusal shows only in what reaches the
    // folder.
    EXPECT_EQ(seen.size(), 6u) << "the list and its five files";
    EXPECT_TRUE(exists("level7.csv"));
    EXPECT_EQ(eng::files::getStringFromFile(folder_.string() + "/level7.csv"), "from /files/level7.csv");
    // The name ".." is left out of this loop because it resolves to the parent folder, which does
    // exist.
    for (const char* refused : {"qirnGame.db", "QIRNGAME.DB-wal", "RankGlobalJson.json"})
        EXPECT_FALSE(exists(refused)) << refused;

    // Replies that are no list download nothing.
    for (const char* text : {R"({"status":1,"data":[]})", R"({"status":0,"data":["x"]})", "[]", "nonsense"})
        EXPECT_TRUE(LevelConfigUpdateProcessor::praseJson(text).empty()) << text;
    // A name with no slash in it has nothing to cut away and comes back whole.
    EXPECT_EQ(LevelConfigUpdateProcessor::fileNameOf("level9.csv"), "level9.csv");
}

// The assets text is pasted between the braces as it is, so callers pass finished
// "path":{"md5":...} pairs, or nothing for an empty table. The package address ends in a slash and
// the asset path follows it directly: levels/a.json is asked for as /pkg/levels/a.json.
std::string manifest(const std::string& version, const std::string& url, const std::string& assets) {
    return R"({"version":")" + version + R"(","remoteManifestUrl":")" + url + R"(/remote.manifest","packageUrl":")" +
           url + R"(/pkg/","assets":{)" + assets + "}}";
}

TEST_F(ContentClientsTest, TheAssetUpdaterKeepsOnlyFilesWhoseDigestMatchesInsideDownload) {
    const std::string good = "level data", other = "map page";
    const std::string remote = manifest("2", server_.url(),
                                        R"("levels/a.json":{"md5":")" + net::md5Hex(good) + R"("},"b.json":{"md5":")" +
                                            net::md5Hex(other) + R"("})");
    // The local manifest has version 1 and no assets, the remote one version 2 and two assets, so
    // both files have to be fetched.
    write("manifests/project.manifest", manifest("1", server_.url(), ""));
    // Counts requests for b.json alone, as the other two paths are answered earlier. Requests 1
    // and 2 get the tampered text and request 3 the right one, which stays below the limit of five
    // failures.
    int served = 0;
    server_.answer([&, remote](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/remote.manifest")
            res.set_content(remote, "application/json");
        else if (req.path == "/pkg/levels/a.json")
            res.set_content(good, "text/plain");
        else
            res.set_content(++served < 3 ? "tampered" : other, "text/plain");
    });
    int finished = 0, progress = 0;
    // The test keeps no hold on the processor, which has to last through several replies by
    // itself; running() back at 0 below shows that it is released at the end.
    AssetExProcessor::create([&] { ++progress; }, [&] { ++finished; })->start();
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(eng::files::getStringFromFile(folder_.string() + "/download/levels/a.json"), good);
    // The tampered copies were refused and asked for again until the right one came.
    EXPECT_EQ(eng::files::getStringFromFile(folder_.string() + "/download/b.json"), other);
    // Progress counts files accepted, not tries: four asset downloads were made, and two of them
    // were refused.
    EXPECT_EQ(progress, 2);
    EXPECT_TRUE(exists("download/project.manifest")) << "the new manifest is kept once every file is in";
    EXPECT_EQ(AssetExProcessor::running(), 0u);
}

TEST_F(ContentClientsTest, TheAssetUpdaterGivesUpOnTheFifthFailure) {
    write("manifests/project.manifest", manifest("1", server_.url(), ""));
    // The digest is that of "x" while the server sends "never right", so no try can succeed.
    const std::string remote = manifest("2", server_.url(), R"("x.bin":{"md5":")" + net::md5Hex("x") + R"("})");
    server_.answer([remote](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.path == "/remote.manifest" ? remote : "never right", "text/plain");
    });
    int finished = 0;
    AssetExProcessor::create(nullptr, [&] { ++finished; })->start();
    settle();
    // The finish callback also comes after giving up, so it tells the caller that work has ended,
    // not that the files are there.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(server_.seen().size(), 1u + 5u) << "the manifest, the first try and four retries";
    EXPECT_FALSE(exists("download/x.bin"));
    // Without this file the download folder makes no claim to hold version 2 while x.bin is
    // absent.
    EXPECT_FALSE(exists("download/project.manifest"));
}

TEST_F(ContentClientsTest, AManifestNamingAPathOutsideDownloadIsNoManifest) {
    // The digest is a real one, so in the loop below the path is the only ground for refusal.
    const std::string digest = net::md5Hex("x");
    AssetsManager::Manifest m;
    for (const char* path : {"../qirnGame.db", "/etc/x", "a/../../b", "a\\\\b", "a\\u0000b", "", "a//b"}) {
        const std::string text = manifest("2", "http://h", "\"" + std::string(path) + R"(":{"md5":")" + digest + "\"}");
        EXPECT_FALSE(AssetsManager::parseManifest(text, m)) << path;
    }
    // Here the path is fine and the digest is not, being neither hex nor 32 characters long.
    EXPECT_FALSE(AssetsManager::parseManifest(manifest("2", "http://h", R"("a.bin":{"md5":"xyz"})"), m));
    // The same builder with a good path and digest is accepted, so the refusals above do not come
    // from its layout.
    EXPECT_TRUE(AssetsManager::parseManifest(manifest("2", "http://h", R"("a/b.bin":{"md5":")" + digest + "\"}"), m));

    // Without a local manifest the processor ends at once.
    int finished = 0;
    AssetExProcessor::create(nullptr, [&] { ++finished; })->start();
    // Checked without settle(), so the callback has to run inside start() itself.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(server_.seen().empty());
}

TEST_F(ContentClientsTest, TheExtraLevelTableTakesOnlyTablesAndCachesWhatItTook) {
    Network::AppConfig config;
    config.baseUrl = server_.url();
    Network::getInstance().setAppConfig(config);
    auto& table = AssetExLevelInfoManager::getInstance();
    // The table is a singleton and may hold entries from earlier use; without clearing, the step
    // and kind checks could pass on old data.
    table.infos.clear();
    server_.reply(200, R"({"erron":"no"})");
    table.download();
    settle();
    EXPECT_FALSE(exists(table.fileName)) << "an error reply is not cached";
    // Level 8 has no step, and it reads as 0 just as the unlisted level 99 does, so callers cannot
    // tell the two apart by getStep.
    server_.reply(200, R"({"version":3,"info":[{"id":7,"step":25,"kind":2},{"id":8}]})");
    table.download();
    settle();
    EXPECT_TRUE(table.loaded);
    EXPECT_EQ(table.version, 3);
    EXPECT_EQ(table.getStep(7), 25);
    EXPECT_EQ(table.getKind(7), 2);
    EXPECT_EQ(table.getStep(8), 0);
    EXPECT_EQ(table.getStep(99), 0);
    EXPECT_TRUE(exists(table.fileName));
    EXPECT_FALSE(table.praseLevelInfo("[1,2]"));
    // Parsing merges: an object with no entries is accepted and sets the version from 3 back to 1,
    // while level 7 keeps its 25 steps. An array at the top is refused.
    EXPECT_TRUE(table.praseLevelInfo("{}"));
    EXPECT_EQ(table.version, 1) << "a table without a version is version 1";
    EXPECT_EQ(table.getStep(7), 25) << "entries of other levels stay";
}

TEST_F(ContentClientsTest, DataServerRequestsCarryTheSignedIdentity) {
    host_->config = {{1, "1001"}, {8, "57"}, {11, "dev9"}};
    host_->dataWord = "sixwrd";
    // Asked before serverURL is set, so the path comes back with no host in front.
    EXPECT_EQ(DataServerTools::getUrl(DataServerTools::RequestCommand::GetJson), "/Appdata/hget");
    DataServerTools::serverURL = server_.url();
    // Zeroed so that the later check proves the reply set it. The time has to be fetched before a
    // signed request, because it goes into both stamp and token.
    DataServerTools::serverTimestamp = 0;

    server_.reply(200, "1767182400");
    bool timed = false;
    DataServerTools::requestServerTime([&] { timed = true; });
    settle();
    EXPECT_TRUE(timed);
    EXPECT_EQ(DataServerTools::serverTimestamp, 1767182400);

    // Drops the time request from the record, so that the count and indexes below start with the
    // login.
    server_.forget();
    server_.reply(200, R"({"status":1,"data":"kv77"})");
    // A value that initUserID returns in none of these cases, so it would remain if the login
    // callback never ran.
    int status = -9;
    DataServerTools::login([&](const eng::HttpResponse& r) { status = DataServerTools::initUserID(r.body); },
                           DataServerTools::PlatFormType::Twitter);
    DataServerTools::requestJsonData("kv77", "UserDefault", "Nick Name&", nullptr);
    // This request with 1001 and the next with 5001 are over their limits and never reach the
    // server, which leaves the login and the data request.
    DataServerTools::requestRankList("kv77", "1001_Test", nullptr, 1, 1001);
    DataServerTools::submitScoreLimitCount("kv77", "1001_Test", 5, nullptr, 5001);
    settle();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(DataServerTools::getUserID(), "kv77");
    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 2u) << "oversized board requests are dropped";
    EXPECT_EQ(seen[0].path, "/User/myid");
    EXPECT_EQ(seen[0].params.find("plat")->second, "twitter");
    EXPECT_EQ(seen[0].params.find("plat_id")->second, "twitter");
    EXPECT_EQ(seen[1].path, "/Appdata/hget");
    const auto& p = seen[1].params;
    // The space and the ampersand arrive intact, so the client has to escape them; a bare
    // ampersand would end the parameter early.
    EXPECT_EQ(p.find("sk")->second, "Nick Name&");
    EXPECT_EQ(p.find("stamp")->second, "1767182400");
    // The digest runs over five parts joined with no separator: user id kv77, data word sixwrd,
    // config value 1001, config value dev9 and the stamp 1767182400. Their order is part of the
    // signature.
    EXPECT_EQ(p.find("token")->second, net::md5Hex("kv77sixwrd1001dev91767182400"));

    // An integer status is returned as it stands, even 0, while a status given as a string and a
    // body that is not JSON both give -1.
    for (const auto& [text, want] : std::vector<std::pair<std::string, int>>{
             {R"({"status":0,"data":"x"})", 0}, {R"({"status":"1"})", -1}, {"nope", -1}})
        EXPECT_EQ(DataServerTools::initUserID(text), want) << text;
}

TEST_F(ContentClientsTest, TheFriendsScoreListSortsItsScoresAndTheFriendsListReadsItsRoles) {
    Network::AppConfig config;
    config.baseUrl = server_.url();
    Network::getInstance().setAppConfig(config);
    server_.reply(200, R"([{"uid":"a","score":30},{"uid":"b","score":0},{"uid":"c","score":90}])");
    auto owner = std::make_shared<int>(0);
    RankList list(owner);
    bool ok = false, failed = false;
    list.setCallbacks([&] { ok = true; }, [&] { failed = true; });
    list.start(12, "a,b,c");
    settle();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(failed);
    EXPECT_EQ(list.getRankId("c"), 1);
    EXPECT_EQ(list.getRankId("a"), 2);
    // A score of 0 is not kept, so the list holds c and a only, and the unknown b gets the list's
    // size, 2, the same place as a.
    EXPECT_EQ(list.getRankId("b"), 2) << "an unknown uid is placed last";
    EXPECT_EQ(list.getScore("c"), 90);
    EXPECT_EQ(list.getScore("b"), 0);

    // A reply for an owner that is gone changes nothing.
    auto gone = std::make_shared<int>(0);
    RankList late(gone);
    bool called = false;
    late.setCallbacks([&] { called = true; }, [&] { called = true; });
    late.start(12, "a");
    // The request is already under way when the owner goes, so the list must not keep the owner
    // alive and has to check for it when the reply comes.
    gone.reset();
    settle();
    EXPECT_FALSE(called);

    RankList empty(owner);
    // The result tells whether the reply was an array, not whether rows were kept: the only row
    // has score 0, so success comes with an empty list.
    EXPECT_TRUE(empty.praseJson(R"([{"uid":"a","score":0}])"));
    EXPECT_TRUE(empty.ranks().empty());
    EXPECT_FALSE(empty.praseJson(R"({"erron":1})"));

    // A picture may be an object with data.url or a plain string, and one id appears twice.
    FBRoleList roles(R"([{"id":"2","name":"Bo","picture":{"data":{"url":"http://p/2"}}},
                        {"id":"1","name":"Al","picture":"http://p/1"},{"id":"2","name":"Bea"}])");
    ASSERT_TRUE(roles.isValid());
    // Ids come out once each and in order, not in the order of the input 2, 1, 2, and each is
    // followed by a comma, the last one too.
    EXPECT_EQ(roles.jointUids(), "1,2,");
    EXPECT_EQ(roles.getFBRole("2")->name, "Bea") << "the later of two with one id";
    EXPECT_EQ(roles.getFBRole("1")->picture, "http://p/1");
    EXPECT_EQ(roles.getFBRole("3"), nullptr);
    EXPECT_TRUE(FBRoleList("{}").isValid());
    EXPECT_FALSE(FBRoleList("not json").isValid());
    EXPECT_EQ(FBRole(R"({"id":"9","picture":{"data":{"url":"u"}}})").picture, "u");
}

TEST(WritableNames, StateFilesAndPathsOutsideTheFolderAreRefused) {
    for (const char* name : {"qirnGame.db", "qirnGame.db-journal", "quillenbry.lock", "GAME_OPERATE.json",
                             "RankVIPJson.json", "FBInfo.json", "AssetExLevelInfo.json"})
        EXPECT_TRUE(net::isGameStateFileName(name)) << name;
    EXPECT_FALSE(net::isGameStateFileName("level1.csv"));
    // The dot names contain no separator but still mean folders. The backslash and the colon are
    // refused as well, since they lead to another folder or drive on Windows.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "c:x"})
        EXPECT_FALSE(net::isPlainFileName(name)) << name;
    EXPECT_TRUE(net::isPlainFileName("level1.csv"));
}

} // namespace
