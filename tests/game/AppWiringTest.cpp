// The start-up as a whole: the services' slots connected at launch and during the preload, and what the preload
// brings up with the shipped content (the back key's table, the sprite sheets, the activity request, the resets).

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/MapIconSources.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/ADs.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qbgame {
namespace {

// Runs the game's start-up against the built assets and checks its result. The helper preload()
// empties the fixture's recorders, connects the services and then runs the preload steps in order,
// so each test starts where the cover would open. One test compares slots with a table of which
// should be filled, another looks at the content and resets the preload leaves behind, and the
// last puts questions to the guide and the tutorial table. The slots, hooks and managers are
// shared by the whole process, so set-up and tear-down must bracket each test.
class AppWiringTest : public GameTest {
protected:
    // The base set-up comes first, then the search path is pointed at the built assets, so the
    // preload reads the shipped content. The list of missing files is emptied last, which lets a
    // test claim that whatever is on it afterwards was recorded during that test.
    void SetUp() override {
        GameTest::SetUp();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        eng::missing::clear();
    }
    // What the launch connected lives in statics and singletons and would outlast the fixture, so
    // each is put back to empty here. A slot left filled would let a later test pass or fail on
    // this test's connections. The base tear-down runs last, after the game's callbacks are gone.
    void TearDown() override {
        zorm::FormScene::funcForBack = {};
        LevelManager::getInstance().setNewDayHook({});
        LevelManager::getInstance().setLevelCountSource({});
        stats::resetStatsHooks();
        net::playerData() = {};
        zorm::map::features() = {};
        zorm::map::popSources() = {};
        zorm::map::iconSources() = {};
        zorm::UIFormWinCoin_B::services() = {};
        GuideManager::getInstance()->sources() = {};
        ADs::getInstance().reset();
        eng::missing::clear();
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    // Launch, then every preload step up to the switch to the cover.
    void preload() {
        // The fixture's own recorders go, so that only what the game connects is there.
        seam::ui::hooks() = {};
        // Emptying must come before connectServices(): a recorder left in one of these slots would
        // count as filled in the table below even if the game never connected it.
        seam::dcUtil() = {};
        connectServices();
        // Read before the next assignment replaces the slot. Taken later, the flag would be true
        // because of the test's own lambda and would say nothing about the game's connection.
        activityRequestConnected_ = bool(seam::network().resquestActConfig);
        // Keep the tags the live configuration is asked for, and ask no server.
        seam::network().resquestActConfig = [this](const std::string& tags, auto) { askedTags_.push_back(tags); };
        // The steps run in ascending order from 0, and the bound leaves out kLastStep itself, the
        // step that would switch the scene to the cover.
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
    }
    // One entry for each request, in the order made, so a second request or other tags would show
    // up in the comparison.
    std::vector<std::string> askedTags_;
    bool activityRequestConnected_ = false;
};

// Both directions are checked. A slot that should be filled and is empty fails, and so does a
// waiting slot that somebody has since connected; in that case its row here has to change to true.
TEST_F(AppWiringTest, AfterThePreloadEverySlotWithAServiceIsConnectedAndTheOthersWait) {
    preload();
    auto& back = zorm::CommonTools::getInstance().backKeyManager().queries();
    auto& cover = zorm::UIFormCover::account();
    // The slot's name is only the failure text, connected is what is expected and filled is what
    // was found.
    struct Case {
        const char* slot;
        bool connected;
        bool filled;
    };
    // The bools are worked out while this array is built, so preload() has to be finished by then.
    // Each conversion tells only that the slot holds something callable; nothing is called, and
    // what a service answers is left to other tests.
    const Case cases[] = {
        {"network.statsIds", true, bool(seam::network().statsIds)},
        {"network.post", true, bool(seam::network().post)},
        {"network.getTime", true, bool(seam::network().getTime)},
        {"network.loadPaymentData", true, bool(seam::network().loadPaymentData)},
        {"network.downloadImage", true, bool(seam::network().downloadImage)},
        {"network.resquestActConfig", true, activityRequestConnected_},
        {"dcUtil.aiTrackEvent", true, bool(seam::dcUtil().aiTrackEvent)},
        {"dcUtil.addGameTimer", true, bool(seam::dcUtil().addGameTimer)},
        {"soundManager.isMusicOn", true, bool(seam::soundManager().isMusicOn)},
        {"soundManager.setSoundOn", true, bool(seam::soundManager().setSoundOn)},
        {"ui.refresh", true, bool(seam::ui::hooks().refresh)},
        {"ui.openPopup", true, bool(seam::ui::hooks().openPopup)},
        {"paymentLogic.setPayIDEnable", true, bool(seam::paymentLogic().setPayIDEnable)},
        {"stats.totalPayment", true, bool(stats::hooks().totalPayment)},
        {"playerData.unlockedLevel", true, bool(net::playerData().unlockedLevel)},
        {"playerData.hasPaid", true, bool(net::playerData().hasPaid)},
        {"levelManager.getUnlockLevelId", true, bool(seam::levelManager().getUnlockLevelId)},
        {"levelManager.getSelectLevelId", true, bool(seam::levelManager().getSelectLevelId)},
        {"levelManager.getNowBattleType", true, bool(seam::levelManager().getNowBattleType)},
        {"ads.isDisplayOn", true, bool(seam::ads().isDisplayOn)},
        {"ads.setDisplayOn", true, bool(seam::ads().setDisplayOn)},
        {"FormScene::funcForBack", true, bool(zorm::FormScene::funcForBack)},
        {"userTagManager.isPayUser", true, bool(seam::userTagManager().isPayUser)},
        {"userTagManager.purchased", true, bool(seam::userTagManager().purchased)},
        {"userTagManager.save", true, bool(seam::userTagManager().save)},
        {"userTagManager.lastPayTime", true, bool(seam::userTagManager().lastPayTime)},
        {"userProperties.returnPlayerBackMoves", true, bool(seam::userProperties().returnPlayerBackMoves)},
        {"userProperties.utcTimeOffsetMinutes", true, bool(seam::userProperties().utcTimeOffsetMinutes)},
        {"userProperties.addAllPayment", true, bool(seam::userProperties().addAllPayment)},
        {"userProperties.addVideoTimesOneday", true, bool(seam::userProperties().addVideoTimesOneday)},
        {"userProperties.addInterTimesOneday", true, bool(seam::userProperties().addInterTimesOneday)},
        {"userProperties.valueOffer", true, bool(seam::userProperties().valueOffer)},
        {"userProperties.discountOffer", true, bool(seam::userProperties().discountOffer)},
        {"userProperties.beginnerPack", true, bool(seam::userProperties().beginnerPack)},
        {"userProperties.interRule", true, bool(seam::userProperties().interRule)},
        {"userProperties.freeVideoLimits", true, bool(seam::userProperties().freeVideoLimits)},
        {"stats.playRecordJson", true, bool(stats::hooks().playRecordJson)},
        // The services of later features: the tutorial runner, the play layer, the mailbox, the account, and the
        // live features; the mailbox, missions, team points, the battle pass, road gifts, first victory and the
        // streak are here.
        {"backKey.tutorialRunning", true, bool(back.tutorialRunning)},
        {"backKey.levelReadyForPause", false, bool(back.levelReadyForPause)},
        {"stats.mails", true, bool(stats::hooks().mails)},
        {"stats.addScoreUseProp", true, bool(stats::hooks().addScoreUseProp)},
        {"missionSystem.changeMissionTypeFinish", true, bool(seam::missionSystem().changeMissionTypeFinish)},
        {"dataServerManager.synchronizeToCloud", true, bool(seam::dataServerManager().synchronizeToCloud)},
        {"cover.lastLoginSuccess", true, bool(cover.lastLoginSuccess)},
        {"eventManager.getEventEnergy", true, bool(seam::eventManager().getEventEnergy)},
        {"eventManager.checkEventNeedRefresh", true, bool(seam::eventManager().checkEventNeedRefresh)},
        {"newBattlePassManager.resetBattlePass", true, bool(seam::newBattlePassManager().resetBattlePass)},
        {"activity2Manager.addActivityTarget", true, bool(seam::activity2Manager().addActivityTarget)},
        {"activity2Manager.resetActivity", true, bool(seam::activity2Manager().resetActivity)},
        {"activity2Manager.refershAllActivity", true, bool(seam::activity2Manager().refershAllActivity)},
        {"richRoadSystem.refreshData", true, bool(seam::richRoadSystem().refreshData)},
        {"firstVictoryManager.reset", true, bool(seam::firstVictoryManager().reset)},
        {"challengeEventManager.getChipNum", true, bool(seam::challengeEventManager().getChipNum)},
        {"teamPointSystem.clear", true, bool(seam::teamPointSystem().clear)},
        {"streakManager.movesChange", true, bool(seam::streakManager().movesChange)},
        {"reelPackSystem.clear", true, bool(seam::reelPackSystem().clear)},
        {"chapterSystem.clearData", true, bool(seam::chapterSystem().clearData)},
        {"roadGiftManager.save", true, bool(seam::roadGiftManager().save)},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every slot
    // that is wrong.
    for (const auto& c : cases)
        EXPECT_EQ(c.filled, c.connected) << c.slot;
}

TEST_F(AppWiringTest, ThePreloadLoadsTheBackKeyTableTheSheetsAndAsksForTheActivities) {
    // A player who was given the first-install skip yesterday loses it with the new day.
    kv().setBoolForKey(ADs::kFirstShowFullKey, true);
    // Marks form 5 as already shown. The last lines of the test expect the first_victory reset to
    // take this mark away again, which works only if the preload registered that reset.
    data().setFirstPopForm(5, true);
    preload();

    // Looking for one known entry is enough to tell a loaded table from an empty one, without
    // tying the test to the rest of its content.
    EXPECT_TRUE(zorm::CommonTools::getInstance().backKeyManager().table().contains("quit"));
    auto& frames = eng::SpriteFrameCache::getInstance();
    EXPECT_NE(frames.getSpriteFrameByName("bubbles/strawberry.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("targets/goal_1.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("img/chatu1.png"), nullptr);
    // Nothing the preload reads may be missing.
    auto missing = eng::missing::all();
    // Sorted, and compared with an empty list instead of asking for empty(), so that a failure
    // prints the missing names in a steady order.
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, std::vector<std::string>{});

    // A one-element list: the start tags are asked for exactly once in the whole preload.
    EXPECT_EQ(askedTags_, std::vector<std::string>{ActConfig::kStartTags});
    // The fallback passed is true, so a key that was merely absent would fail here. Only a stored
    // false passes.
    EXPECT_FALSE(kv().getBoolForKey(ADs::kFirstShowFullKey, true));
    // The resets are in: a new season of first victory shows its pop-up again.
    ActConfig::getInstance().callResetFunc("first_victory", true);
    // The mark set before the preload is gone, so the callback reached this same player data.
    EXPECT_FALSE(data().isFirstPopForm(5));
}

// The guide answers from the shipped tutorial table: swaps on levels 1-5, the boosters 0, 1, 2, 4 and 5 on levels 7,
// 9, 12, 14 and 18 (each with a gift of that booster), nothing in between.
TEST_F(AppWiringTest, TheGuideKnowsEachLevelsTutorialFromTheShippedTable) {
    // The guide's sources are cleared by the tear-down, so they have to be connected again by
    // preload() before they can be asked.
    preload();
    auto& guide = GuideManager::getInstance()->sources();
    // Stops the test here if a source is empty, since calling an empty std::function throws.
    ASSERT_TRUE(guide.levelTeachIndex && guide.itemTeachIndex && guide.itemTeachItem && guide.systemTeachIndex);
    // Swap tutorials are numbered from 0 while levels start at 1, so level 3 has index 2. The same
    // levels must give -1 for a booster tutorial: a level has one kind or the other.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(guide.levelTeachIndex(level), level - 1) << level;
        EXPECT_EQ(guide.itemTeachIndex(level), -1) << level;
    }
    // The same booster goes by two enums, one for the tutorial and one for the gift, and the pairs
    // are written out because the numbering differs: booster 4 is GamePropsType_Refresh but is
    // given as ItemType_Prop5.
    struct Case {
        int level, booster, item;
    } boosters[] = {{7, GamePropsType_Hammer, ItemType_Prop1},
                    {9, GamePropsType_CrossHammer, ItemType_Prop2},
                    {12, GamePropsType_ColorHammer, ItemType_Prop3},
                    {14, GamePropsType_Refresh, ItemType_Prop5},
                    {18, GamePropsType_Exchange, ItemType_Prop6}};
    // The table is also read directly, because the reverse lookup, the icon and the gift are not
    // among the guide's sources used here.
    const auto* teach = zorm::RunDataManager::getInstance().getRunData<zorm::RDTeachData>(zorm::RunDataManager::TEACH);
    ASSERT_NE(teach, nullptr);
    for (const auto& c : boosters) {
        EXPECT_EQ(guide.levelTeachIndex(c.level), -1) << c.level;
        // Indexes 0 to 4 belong to the swap tutorials of levels 1 to 5, so a booster tutorial has
        // to come after them. The exact index is left open.
        EXPECT_GE(guide.itemTeachIndex(c.level), 5) << c.level;
        EXPECT_EQ(guide.itemTeachItem(c.level), c.booster) << c.level;
        // The way back: level 12 gives the colour hammer, and the colour hammer must give level
        // 12.
        EXPECT_EQ(teach->getItemTeachLevel(c.booster), c.level);
        EXPECT_FALSE(teach->getTeachIcon(c.level).empty());
        auto gift = teach->getTeachReward(c.level);
        // ASSERT, because the next lines read gift[0], which must not happen on an empty list.
        ASSERT_EQ(gift.size(), 1u) << c.level;
        EXPECT_EQ(gift[0].item, c.item);
        EXPECT_GT(gift[0].num, 0);
    }
    // Level 0 lies before the first tutorial, 6 and 8 fall in the gaps and 19 comes after the last
    // one. A lookup that took the nearest level instead of an exact match would fail here.
    for (int level : {0, 6, 8, 19})
        EXPECT_TRUE(guide.levelTeachIndex(level) == -1 && guide.itemTeachIndex(level) == -1 &&
                    guide.itemTeachItem(level) == GamePropsType_None && teach->getTeachReward(level).empty())
            << level;
    EXPECT_EQ(guide.systemTeachIndex(""), -1);
}

} // namespace
} // namespace qbgame
