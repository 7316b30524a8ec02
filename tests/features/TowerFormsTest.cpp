// The forms of the weekly tower and the daily challenge, driven as a player drives them: the tower's energy shop
// (coins, videos, when it closes), the skip-a-stage video on the tower's map (once a week, with one bolt left), the
// icon flight's curve, and the daily map's start buttons, whose video buys a run only while none has started.

#include "MetaFeatureFixture.h"

#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/daily/DailyEventMapManegr.h"
#include "Classes/events/daily/UIFormDailyEventMap.h"
#include "Classes/events/daily/UIFormDailyEvevtReward.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/events/tower/UIFormEvent.h"
#include "Classes/events/tower/UIFormEventEnergyShop.h"
#include "Classes/events/tower/UIFormIconFly.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::EventManager;

// A host with a rewarded video always ready.
class VideoHost : public qbfeatures::RecordingHost {
public:
    using RecordingHost::RecordingHost;
    bool hasRewardAd(const std::string&) override { return true; }
};

class TowerFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        bridge::setHost(std::make_unique<VideoHost>(&hostConfig_, &hostEvents_));
        form<zorm::UIFormEventEnergyShop>(zorm::UIFormEventEnergyShop::kForm);
        form<zorm::UIFormEvent>(zorm::UIFormEvent::kForm);
        form<zorm::UIFormIconFly>(zorm::UIFormIconFly::kForm);
        form<zorm::UIFormDailyEventMap>(zorm::UIFormDailyEventMap::kForm);
        form<zorm::UIFormDailyEvevtReward>(zorm::UIFormDailyEvevtReward::kForm);
        tower().reset();
        tower().load();
    }
    void TearDown() override {
        tower().reset();
        FeatureTest::TearDown();
    }
    static EventManager& tower() { return EventManager::getInstance(); }
    static DailyEventMapManegr& daily() { return DailyEventMapManegr::getInstance(); }
    static void broadcast(const char* name) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, false);
        ticks(2);
    }
    static void press(zq::UIBase* form, const char* name) {
        zq::UIBase* button = form ? form->getChildByName(name) : nullptr;
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->touchEndCallback()) << name;
        button->touchEndCallback()(button);
        ticks(2);
    }
    static zq::UIBase* mainForm(const char* name) {
        zq::UIManager::getInstance().runWithFormByName(name, 0);
        ticks(2);
        return zq::UIManager::getInstance().getFormByName(name);
    }
};

TEST_F(TowerFormsTest, TheEnergyShopSellsThreeForCoinsAndOneForAVideo) {
    // Three videos a day, five minutes apart.
    UserProperties::getInstance().videoLimits[UserProperties::TimesCDType::ActivityVideo] = {3, 5};
    struct Case {
        const char* what;
        int coins, energy;
        bool video;
        int coinsAfter, energyAfter;
        bool open;
    };
    const Case cases[] = {
        {"too few coins open the shop and sell nothing", 99, 0, false, 99, 0, true},
        {"100 coins buy three and close", 150, 2, false, 50, 5, false},
        {"a video with one bolt gives one and stays", 0, 1, true, 0, 2, true},
        {"a video up to three closes", 0, 2, true, 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().setHaving(ItemType_Gold, c.coins - data().getHaving(ItemType_Gold));
        tower().eventEnergy = c.energy;
        tower().adEnergyTimestamp = 0;
        auto* shop = zq::UIManager::getInstance().popUpFormByName(zorm::UIFormEventEnergyShop::kForm, false);
        ASSERT_NE(shop, nullptr);
        seconds(0.6f);
        if (c.video)
            broadcast(zorm::UIFormEventEnergyShop::kVideoRefresh);
        else
            press(shop, zorm::UIFormEventEnergyShop::kCoinButton);
        seconds(1.0f);
        EXPECT_EQ(data().getHaving(ItemType_Gold), c.coinsAfter);
        EXPECT_EQ(tower().eventEnergy, c.energyAfter);
        EXPECT_EQ(popup(zorm::UIFormEventEnergyShop::kForm) != nullptr, c.open);
        zq::UIManager::getInstance().removePopUpFormByName(zorm::UIFormEventEnergyShop::kForm);
        ticks(2);
    }
    // The video waits out its cooldown once one has been watched.
    auto* shop = dynamic_cast<zorm::UIFormEventEnergyShop*>(
        zq::UIManager::getInstance().popUpFormByName(zorm::UIFormEventEnergyShop::kForm, false));
    ASSERT_NE(shop, nullptr);
    ticks(2);
    EXPECT_GT(shop->cooldownLeft(), 0);
    EXPECT_FALSE(shown(shop, zorm::UIFormEventEnergyShop::kVideoButton));
}

TEST_F(TowerFormsTest, TheSkipVideoPassesOneStageOnceAWeekWithOneBoltLeft) {
    tower().eventEnergy = 1;
    // Today's first showing flies the offer in; the map shows it once the flight is done.
    data().setDailyFirstReach(16, true);
    zq::UIBase* map = mainForm(zorm::UIFormEvent::kForm);
    ASSERT_NE(map, nullptr);
    seconds(1.0f);
    EXPECT_TRUE(shown(map, zorm::UIFormEvent::kSkipOffer));
    broadcast(zorm::UIFormEvent::kSkipRefresh);
    EXPECT_EQ(tower().getUnlockStage(), 2);
    EXPECT_EQ(tower().getOldPlayStage(), 2);
    EXPECT_FALSE(tower().getJumpLevelVideo());
    EXPECT_FALSE(shown(map, zorm::UIFormEvent::kSkipOffer));
    // A late second reward changes nothing.
    broadcast(zorm::UIFormEvent::kSkipRefresh);
    EXPECT_EQ(tower().getUnlockStage(), 2);
    // The walk ends in the skipped stage's reward, once.
    seconds(4.0f);
    EXPECT_TRUE(tower().getEventStageRewardsPickFlag(0));
}

TEST_F(TowerFormsTest, NoSkipOfferAboveStageNineOrWithOtherThanOneBolt) {
    for (int energy : {0, 2}) {
        tower().eventEnergy = energy;
        data().setDailyFirstReach(16, true);
        zq::UIBase* map = mainForm(zorm::UIFormEvent::kForm);
        seconds(0.5f);
        EXPECT_FALSE(shown(map, zorm::UIFormEvent::kSkipOffer)) << energy;
    }
}

TEST_F(TowerFormsTest, TheIconFlightBendsAwayAndTowardsItsTarget) {
    using zorm::UIFormIconFly;
    struct Case {
        eng::Vec2 start, target, control;
    };
    // y is up: a start above its target bends further up, as the flight's rule has it.
    const Case cases[] = {
        {{100, 500}, {300, 200}, {180, 620}},
        {{100, 200}, {300, 500}, {180, 80}},
        {{400, 500}, {100, 200}, {320, 620}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 got = UIFormIconFly::controlPoint(c.start, c.target);
        EXPECT_FLOAT_EQ(got.x, c.control.x);
        EXPECT_FLOAT_EQ(got.y, c.control.y);
    }
}

TEST_F(TowerFormsTest, TheDailyVideoBuysARunOnlyBeforeOneHasStarted) {
    daily().loadData();
    daily().setFirstEnterDailyEvent(false);
    daily().setEventRed(false);
    daily().justAdvanced = false;
    // No free try left: the video offer stands in for the start button.
    for (int i = 0; i < DailyEventMapManegr::kFreeTries; ++i)
        daily().minusCount();
    daily().setForcedRretreat(false);
    zq::UIBase* map = mainForm(zorm::UIFormDailyEventMap::kForm);
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(shown(map, zorm::UIFormDailyEventMap::kFreeStart));
    EXPECT_TRUE(shown(map, zorm::UIFormDailyEventMap::kVideoStart));
    EXPECT_TRUE(shown(map, zorm::UIFormDailyEventMap::kOutOfTries));
    broadcast(zorm::UIFormDailyEventMap::kVideoRefresh);
    EXPECT_EQ(daily().getUnLockLvNum(), 1);
    // A chain already done keeps its index, and the chest is not paid a second time.
    daily().setUnLockLvNum(DailyEventMapManegr::kChestIndex);
    ASSERT_TRUE(daily().claimChest({}).granted);
    const int gold = data().getHaving(ItemType_Gold);
    zq::UIBase* done = mainForm(zorm::UIFormDailyEventMap::kForm);
    EXPECT_FALSE(shown(done, zorm::UIFormDailyEventMap::kVideoStart));
    broadcast(zorm::UIFormDailyEventMap::kVideoRefresh);
    seconds(3.0f);
    EXPECT_EQ(daily().getUnLockLvNum(), DailyEventMapManegr::kChestIndex);
    EXPECT_EQ(data().getHaving(ItemType_Gold), gold);
}

TEST_F(TowerFormsTest, TheChestPreviewShowsAtMostSixRewardsWithTheirTexts) {
    auto& remote = UserProperties::getInstance();
    remote.dailyEvent.reward.clear();
    for (int i = 0; i < 7; ++i)
        remote.dailyEvent.reward.push_back(RewardInfo(ItemType_Gold, 10 + i));
    auto* preview = zq::UIManager::getInstance().popUpFormByName(zorm::UIFormDailyEvevtReward::kForm, false);
    ASSERT_NE(preview, nullptr);
    for (int slot = 12; slot <= 17; ++slot)
        EXPECT_EQ(preview->getChildByName("or" + std::to_string(slot))->getChildren().size(), 1u) << slot;
    EXPECT_EQ(zorm::UIFormDailyEvevtReward::rewardText(RewardInfo(ItemType_Gold, 100)), "100");
    EXPECT_EQ(zorm::UIFormDailyEvevtReward::rewardText(RewardInfo(static_cast<ItemType>(1), 2)), "X 2");
    EXPECT_NE(zorm::UIFormDailyEvevtReward::rewardText(RewardInfo(static_cast<ItemType>(14), 60)).find('h'),
              std::string::npos);
}

} // namespace
