// The leaderboards against the game's own local server: the world and VIP boards paged to 250 players, the friends
// board with the player's own row, the cache files that other players' names cannot break, picture paths from ids,
// the rise on the world board, and the leaderboard and profile forms driven by touch.

#include "MetaFeatureFixture.h"

#include "Classes/features/ranking/RankBoards.h"
#include "Classes/features/ranking/UIFormPlayerInfo.h"
#include "Classes/features/ranking/UIFormRanking.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include "tests/server/ServerHarness.h"

#include "engine/core/MainQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Store.h"

namespace {

using zorm::RankBoards;
using zorm::RankingInfo;
using zorm::RankType;

// Must match the "rivals" of both boards in the content that SetUp() writes, since the expected
// row counts are worked out from it.
constexpr int kPlayers = 250;

// Sends a real touch at the element's place on screen, so it passes through the event dispatcher.
// A failed ASSERT leaves only this helper, and the calling test carries on.
void tapOn(zq::UIBase* element) {
    ASSERT_NE(element, nullptr);
    eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
}

void settle() {
    // Draining the queue runs reply callbacks, and these may send new requests, so waiting and
    // draining are repeated. A chain longer than six steps would need more rounds.
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(eng::HttpClient::getInstance().waitForIdle(20));
        eng::mainQueue::drain();
    }
}

// Runs the boards against a real local server with a settable clock and folders of its own.
// SetUp() signs the player in as u1 and completes a first pull, so every test starts with its
// boards already filled.
class RankingTest : public qbfeatures::FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        data_ = servertest::freshFolder("data");
        content_ = servertest::freshFolder("content");
        // The cache files and pictures go to a folder of the test's own.
        writable_ = servertest::freshFolder("writable");
        eng::files::setWritablePath(writable_.string() + "/");
        std::string content = servertest::kTestContent;
        const std::string boards = R"("boards": [{"tag": "Rank_ALL", "rivals": 5, "levels": [10, 20]}])";
        // The text to replace must match kTestContent exactly: if it is not found, find() gives
        // npos and replace() throws std::out_of_range.
        content.replace(content.find(boards), boards.size(),
                        R"("boards": [{"tag": "Rank_ALL", "rivals": 250, "levels": [10, 200]},
                                      {"tag": "Rank_VIP", "rivals": 250, "levels": [30, 200]}])");
        servertest::writeFile(content_ / "server.json", content);
        servertest::writeFile(content_ / "pictures" / "avatar1.png", "\x89PNG rival");
        server_ = std::make_unique<qbserver::Server>(
            qbserver::Options{data_.string(), content_.string(), 0, clock_.function()});
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;

        // The address is read from the server only after start() has succeeded.
        Network::AppConfig config;
        config.baseUrl = server_->url();
        config.appId = "1001";
        config.userId = "dev12345678";
        Network::getInstance().setAppConfig(config);
        auto& account = zorm::DataServerManager::getInstance();
        account.initConfig("1001", "u1", "Ann", "2.0.0", 4, server_->url(), true);
        account.setOwnSocialInfo({"u1", "Ann", ""});
        // The sign-in and friends hooks are in place before the first pull below, which needs them
        // to build the friends board.
        zorm::rankWorld().isLogin = [] { return true; };
        zorm::rankWorld().friends = [] {
            return std::vector<zorm::FBInfo>{{"r1001", "Ash", ""}, {"r1002", "Bea", ""}, {"r1003", "Cob", ""}};
        };
        RankBoards::getInstance().runPullRankAgain();
        // Tests read the rows straight away, so the first pull has to be finished here.
        settle();
    }
    void TearDown() override {
        // Outstanding replies are delivered while the server, the hooks and the writable folder
        // still exist; only then are these taken down one by one.
        settle();
        eng::HttpClient::getInstance().shutdown();
        zorm::rankWorld() = {};
        RankBoards::getInstance().resetCaches();
        server_.reset();
        eng::files::setWritablePath("");
        std::filesystem::remove_all(writable_);
        FeatureTest::TearDown();
    }

    std::filesystem::path data_, content_, writable_;
    // Declared before server_, which holds a function of this clock: members are destroyed in
    // reverse order, so the server goes first.
    qbserver::SettableClock clock_{servertest::kMonday};
    std::unique_ptr<qbserver::Server> server_;
};

TEST_F(RankingTest, WorldAndVipBoardsPageThroughEveryPlayerAsTheListAsksForMore) {
    auto& boards = RankBoards::getInstance();
    // The counts were asked before the player's score went up; asked again they hold the player too.
    boards.setNeedFlag(RankBoards::kCountGlobal, true);
    boards.setNeedFlag(RankBoards::kCountVip, true);
    boards.requestRankRecordCount();
    settle();
    for (RankType type : {RankType::Global, RankType::Vip}) {
        // The player posted a score to the world board, so it holds one row more.
        const int total = kPlayers + (type == RankType::Global ? 1 : 0);
        EXPECT_EQ(boards.rankCount(type), total);
        EXPECT_EQ(boards.getRankSize(static_cast<int>(type)), 101) << "own row and ranks 1 to 100";
        // Row 0 is the player's own, so a full board holds total + 1 rows. The world board grows
        // from 101 to 201 to 252 and the VIP board from 101 to 201 to 251.
        while (boards.getRankSize(static_cast<int>(type)) <= total) {
            const int held = boards.getRankSize(static_cast<int>(type));
            boards.pullRankDynamic(type, held);
            settle();
            // Fatal on purpose: a page that adds nothing would otherwise keep this loop running
            // forever.
            ASSERT_GT(boards.getRankSize(static_cast<int>(type)), held) << "a page added nothing";
        }
        const auto& rows = boards.rows(type);
        ASSERT_EQ(static_cast<int>(rows.size()), total + 1);
        // Starts at 1 because row 0 repeats the player and stands outside the order; for the same
        // reason levels are compared only from row 2 on.
        for (int i = 1; i < static_cast<int>(rows.size()); ++i) {
            if (i > 1) {
                EXPECT_GE(rows[i - 1].level, rows[i].level) << "row " << i;
            }
            EXPECT_FALSE(rows[i].nickname.empty());
            // The player's own entry is left out of the portrait check, which is about the rivals.
            if (rows[i].userId != "u1") {
                EXPECT_GE(rows[i].extraInfo.iconId, 1) << "a drawn or given portrait";
            }
        }
        // The last page is held; asking again sends nothing.
        boards.pullRankDynamic(type, static_cast<int>(rows.size()));
        settle();
        EXPECT_EQ(static_cast<int>(boards.rows(type).size()), total + 1);
    }
    // Every row's picture came down once, under its own id.
    const auto& world = boards.rows(RankType::Global);
    EXPECT_TRUE(eng::files::isFileExist(RankBoards::getFBImagePath(world[1].userId)))
        << world[1].userId << " " << world[1].extraInfo.pictureUrl << " " << eng::files::getWritablePath();
}

TEST_F(RankingTest, FriendsBoardListsTheFriendsBestFirstWithThePlayersOwnRowOnTop) {
    const auto& friends = RankBoards::getInstance().rows(RankType::Friends);
    // The player at level 40 with no stars beats rivals below 40; the board is the three friends and the player.
    ASSERT_EQ(friends.size(), 5u);
    EXPECT_EQ(friends[0].userId, "u1");
    std::set<std::string> ids;
    for (std::size_t i = 1; i < friends.size(); ++i) {
        // Below the top row, the index is the rank, so the ranks here run from 1 to 4 without a
        // gap.
        EXPECT_EQ(friends[i].rank, static_cast<int>(i));
        ids.insert(friends[i].userId);
        if (i > 1) {
            EXPECT_GE(friends[i - 1].level, friends[i].level);
        }
    }
    EXPECT_EQ(ids, (std::set<std::string>{"u1", "r1001", "r1002", "r1003"}));
    // The search starts after row 0 so that it finds the player's second entry; both entries must
    // show the same rank.
    EXPECT_EQ(friends[0].rank, std::find_if(friends.begin() + 1, friends.end(), [](const RankingInfo& r) {
                                   return r.userId == "u1";
                               })->rank);
}

TEST_F(RankingTest, NoFriendsLeavesThePlayerAloneOnTheFriendsBoardTwice) {
    auto& boards = RankBoards::getInstance();
    // Drops the board that SetUp() pulled with three friends, so the rows below can come only from
    // the new pull.
    boards.resetCaches();
    zorm::rankWorld().friends = [] { return std::vector<zorm::FBInfo>{}; };
    boards.setNeedFlag(RankBoards::kPullFriends, true);
    boards.pullFriendsRankInfo();
    // No settle() is needed: with no friends the rows are there when the call returns.
    const auto& rows = boards.rows(RankType::Friends);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[1].userId, "u1");
}

TEST_F(RankingTest, CacheFilesKeepTheirRowsWhateverOtherPlayersCallThemselves) {
    RankingInfo tricky;
    tricky.rank = 3;
    tricky.userId = "r9";
    tricky.countryCode = "GB";
    // In the cache text a comma ends a field and a bar ends a row, so this name carries what looks
    // like a second row. The picture address holds both signs too.
    tricky.nickname = "Zo\xC3\xAB,&\"Co|7,x,y,1,2,true,3,4,z|";
    tricky.level = 12;
    tricky.stars = 30;
    tricky.extraInfo = {false, 4, 2, "http://p/a,b|c.png"};
    RankingInfo nameless = tricky;
    nameless.userId = "r10";
    nameless.nickname = "";
    const auto rows = RankBoards::parseCacheText(RankBoards::cacheText({tricky, nameless}));
    ASSERT_EQ(rows.size(), 2u) << "a name must not add rows";
    // Each comma and bar has become a space, while the quote, the ampersand and the two-byte
    // letter are kept.
    EXPECT_EQ(rows[0].nickname, "Zo\xC3\xAB &\"Co 7 x y 1 2 true 3 4 z ");
    EXPECT_EQ(rows[0].level, 12);
    EXPECT_EQ(rows[0].stars, 30);
    EXPECT_EQ(rows[0].extraInfo.iconId, 4);
    EXPECT_EQ(rows[0].extraInfo.frameId, 2);
    EXPECT_EQ(rows[1].nickname, "") << "written as null, read back empty";

    // What the boards pulled survives a restart through the files, read only for boards not owed a pull.
    auto& boards = RankBoards::getInstance();
    // A copy, because resetCaches() empties the rows it is compared with.
    const auto before = boards.rows(RankType::Global);
    // With either flag still up the board would be owed a pull, and the rows checked below could
    // come from the server instead of the file.
    ASSERT_FALSE(boards.needFlag(RankBoards::kPostScore));
    ASSERT_FALSE(boards.needFlag(RankBoards::kPullGlobal));
    boards.resetCaches();
    boards.pullFromAllRank(true, nullptr);
    settle();
    ASSERT_EQ(boards.rows(RankType::Global).size(), before.size());
    EXPECT_EQ(boards.rows(RankType::Global)[5].userId, before[5].userId);
}

TEST_F(RankingTest, AnIdThatIsNoPlainFileNameNeverBecomesAPicturePath) {
    for (const char* bad : {"", ".", "..", "../qirnGame", "a/b", "a\\b", "..x", "c:d"})
        EXPECT_EQ(RankBoards::getFBImagePath(bad), "") << bad;
    // The length is given because a plain literal would end at the zero byte and leave just "a",
    // which is a valid name.
    EXPECT_EQ(RankBoards::getFBImagePath(std::string("a\0b", 3)), "");
    EXPECT_EQ(RankBoards::getFBImagePath("r1001"), eng::files::getWritablePath() + "r1001.png");
    // No download is sent for such an id.
    RankBoards::getInstance().downloadFBImage(server_->url() + "/pictures/avatar1.png", "../evil", false);
    EXPECT_FALSE(RankBoards::getInstance().isDownloading("../evil"));
}

TEST_F(RankingTest, TheWorldBoardsFirstPageCountsTheRiseOncePerDay) {
    auto& store = eng::KeyValueStore::getInstance();
    auto& boards = RankBoards::getInstance();
    struct Case {
        int last, now;
        int rise;
        bool shows;
    } cases[] = {{10, 7, 3, true}, {7, 7, 0, false}, {1, 1, 0, true}};
    for (const auto& c : cases) {
        // Raised again for each case, because the call in the case before has lowered it.
        store.setBoolForKey("NeedCheckRankFlag", true);
        store.setIntegerForKey("LastRank", c.last);
        boards.setRankUp(c.now);
        EXPECT_EQ(store.getIntegerForKey("HowManyRankUP"), c.rise) << c.last;
        EXPECT_EQ(store.getBoolForKey("IsNeedShowRankChangeForm"), c.shows) << c.last;
        // The default is true, so the check passes only if false was really stored.
        EXPECT_FALSE(store.getBoolForKey("NeedCheckRankFlag", true));
        // Later replies of the day change nothing.
        boards.setRankUp(c.now - 1);
        EXPECT_EQ(store.getIntegerForKey("LastRank"), c.now);
    }
    store.setBoolForKey("NeedCheckRankFlag", true);
    // Zero stands for no earlier rank. The new rank is stored but there is nothing to compare it
    // with, so the flag stays up for a later reply.
    store.setIntegerForKey("LastRank", 0);
    boards.setRankUp(12);
    EXPECT_EQ(store.getIntegerForKey("LastRank"), 12);
    EXPECT_TRUE(store.getBoolForKey("NeedCheckRankFlag", false)) << "a first rank only records itself";
}

TEST_F(RankingTest, TheLeaderboardShowsEachBoardByTouchAndAsksForMoreRowsAsTheListScrolls) {
    form<zorm::UIFormRanking>(zorm::UIFormRanking::kForm);
    auto* ranking = dynamic_cast<zorm::UIFormRanking*>(
        zq::UIManager::getInstance().popUpFormByName(zorm::UIFormRanking::kForm, false));
    ASSERT_NE(ranking, nullptr);
    seconds(3);
    auto& boards = RankBoards::getInstance();
    // Gives the index shown in the separate champion row, or -1 if the holder or the row is
    // missing, so a missing row fails the check without a crash.
    const auto champion = [&] {
        auto* holder = ranking->getChildByName("or49");
        auto* row = holder ? dynamic_cast<zorm::RankingItem*>(holder->getChildByTag(10001)) : nullptr;
        return row ? row->shownIndex() : -1;
    };
    EXPECT_EQ(champion(), 1);
    // The list is taller than 7 rows and shorter than 11.
    ASSERT_NE(ranking->list(), nullptr);
    const float rows = ranking->list()->getContentSize().height / ranking->rowHeight();
    EXPECT_GT(rows, 7.f);
    EXPECT_LE(rows, 11.f);
    // 101 rows are held, so the limit is 92 row heights.
    EXPECT_FLOAT_EQ(ranking->scrollLimit(), ranking->rowHeight() * (101 - 9));

    tapOn(ranking->getChildByName("bt3"));
    seconds(2);
    // The form and the boards each keep the shown type, and a tap has to change both.
    EXPECT_EQ(ranking->rankType(), RankType::Friends);
    EXPECT_EQ(boards.shownType(), RankType::Friends);
    tapOn(ranking->getChildByName("bt2"));
    seconds(2);
    EXPECT_EQ(ranking->rankType(), RankType::Vip);
    EXPECT_FALSE(ranking->getChildByName("or62")->isVisible()) << "the VIP board has players";

    // The row past the last one held hides and fetches the next page.
    ranking->updateNodeInfo(ranking->list()->getItemByIndexInPoolMode(0) ? ranking->list()->getItemByIndexInPoolMode(0)
                                                                         : zorm::RankingItem::create(),
                            101 - 2);
    settle();
    // One page of 100 rows was added to the 101 held.
    EXPECT_EQ(boards.getRankSize(static_cast<int>(RankType::Vip)), 201);
}

TEST_F(RankingTest, TheProfileRenamesByTouchAndKeepsTheNameAsTyped) {
    // Signed in to an account, the name is the account's; a player without one renames.
    zorm::rankWorld().isLogin = [] { return false; };
    form<zorm::UIFormPlayerInfo>(zorm::UIFormPlayerInfo::kForm);
    auto* profile = dynamic_cast<zorm::UIFormPlayerInfo*>(
        zq::UIManager::getInstance().popUpFormByName(zorm::UIFormPlayerInfo::kForm, false));
    ASSERT_NE(profile, nullptr);
    seconds(1);
    EXPECT_EQ(profile->slots().size(), 20u);
    // The same button starts the edit and, on the second tap below, ends it and stores the name.
    tapOn(profile->getChildByName("bt2"));
    seconds(0.2f);
    ASSERT_TRUE(profile->isEditing());
    auto* box = profile->getChildByName<zq::UIEditBox>("tb13");
    ASSERT_NE(box, nullptr);
    box->setText("Zo\xC3\xAB&\"Co");
    tapOn(profile->getChildByName("bt2"));
    seconds(0.2f);
    EXPECT_FALSE(profile->isEditing());
    EXPECT_EQ(zorm::DataServerManager::getInstance().getLocalRecord().nickname, "Zo\xC3\xAB&\"Co");
    settle();
    // Four digits are shown in full; 12345 is cut to whole thousands, 12K.
    EXPECT_EQ(zorm::UIFormPlayerInfo::gemsText(9999), "9999");
    EXPECT_EQ(zorm::UIFormPlayerInfo::gemsText(12345), "12K");
    // Keeps the last eight characters, here dropping "dev"; a shorter id is shown whole.
    EXPECT_EQ(zorm::UIFormPlayerInfo::shortId("dev12345678"), "12345678");
    EXPECT_EQ(zorm::UIFormPlayerInfo::shortId("abc"), "abc");
}

} // namespace
