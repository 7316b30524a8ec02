// The battle pass page as the player sees it: a reached free reward is claimed once however fast it is pressed and
// stays claimed after a restart; a reached gold reward without the gold pass opens the pass's sale; a reward not yet
// reached explains itself. The sale's form shows what is owned.

#include "MetaFeatureFixture.h"

#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/NewBattlePassManager.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/pass/UIFormBattlePassGift.h"
#include "Classes/features/pass/UIFormNewBattlePass.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::UIFormBattlePassGift;
using zorm::UIFormNewBattlePass;

// 28 days in seconds: 28 * 86400 = 2419200, which fits an int.
constexpr int kSeasonSeconds = 28 * 86400;

TEST(BattlePassPage, CountsAndTheCoinCaseReadAsShown) {
    EXPECT_EQ(UIFormNewBattlePass::countText({ItemType_FreePowerMinutes, 90}), "1.5h");
    EXPECT_EQ(UIFormNewBattlePass::countText({ItemType_FreePowerMinutes, 120}), "2h");
    EXPECT_EQ(UIFormNewBattlePass::countText({ItemType_FreePowerMinutes, 45}), "45m");
    EXPECT_EQ(UIFormNewBattlePass::countText({ItemType_Gold, 500}), "500");
    EXPECT_EQ(UIFormNewBattlePass::countText({ItemType_Prop1, 3}), "x3");
    // The two pairs sit on either side of a step: 95 still gives 900 and action 7, while 100 gives
    // 1000 and action 8. With no coins at all the action is 4.
    EXPECT_EQ(UIFormNewBattlePass::caseCoins(95), 900);
    EXPECT_EQ(UIFormNewBattlePass::caseAction(900), 7);
    EXPECT_EQ(UIFormNewBattlePass::caseCoins(100), 1000);
    EXPECT_EQ(UIFormNewBattlePass::caseAction(1000), 8);
    EXPECT_EQ(UIFormNewBattlePass::caseAction(0), 4);
}

// Drives the real page through touches and reads the outcome back from the pass manager and the
// player data. Both are singletons, so each test begins by laying out the same small season.
class BattlePassFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        for (const char* name : {UIFormNewBattlePass::kNewerForm, UIFormNewBattlePass::kOlderForm})
            form<UIFormNewBattlePass>(name);
        form<UIFormBattlePassGift>(UIFormBattlePassGift::kNewerForm);
        form<zq::UICustomBase>(UIFormNewBattlePass::kTips);
        startSeason();
    }
    void TearDown() override {
        // The remote settings outlive the test, so the three tiers are emptied here; a later test
        // would otherwise find them still in place.
        UserProperties::getInstance().battlePass = {};
        FeatureTest::TearDown();
    }
    // Tests call this again after restartGame() to lay out the same tiers and load the pass anew,
    // so a claim or a purchase seen afterwards has to come from what was saved.
    void startSeason() {
        // Three tiers of two points; the last gold tier holds two rewards.
        auto& remote = UserProperties::getInstance().battlePass;
        // The three tables run in parallel by tier: entry i of lv, reward and vipReward describe
        // the same tier, so they must keep equal lengths. Within a reward table the outer braces
        // are tiers and the inner ones item and count.
        remote.lv = {2, 2, 2};
        remote.reward = {{{ItemType_Gold, 50}}, {{ItemType_Prop1, 1}}, {{ItemType_Gold, 80}}};
        remote.vipReward = {
            {{ItemType_Gold, 150}}, {{ItemType_Gold, 200}}, {{ItemType_Gold, 250}, {ItemType_Prop2, 1}}};
        LevelManager::getInstance().setCurrentLevel(60);
        openActivity(NewBattlePassManager::kNewTag, kSeasonSeconds, 2);
        pass().setVariant(true);
        // Loading comes last, once the tiers, the running activity and the variant are set.
        pass().load();
    }
    static NewBattlePassManager& pass() { return NewBattlePassManager::getInstance(); }
    UIFormNewBattlePass* open() {
        auto* page =
            zq::UIManager::getInstance().popUpFormByNameTo<UIFormNewBattlePass>(UIFormNewBattlePass::kNewerForm, false);
        ticks(30);
        return page;
    }
    // Scrolls the tier's row into the middle of the list and taps its button.
    static void press(UIFormNewBattlePass* page, int tier, const char* name) {
        auto* list = dynamic_cast<zq::UIListView*>(page->getChildByName(UIFormNewBattlePass::kList));
        ASSERT_TRUE(list);
        // Tiers start at the list's item 2, so tier 0 is item 2 and tier 2 is item 4. The row is
        // looked up only after the jump and two ticks.
        list->jumpToItem(tier + 2, {0.5f, 0.5f}, {0.5f, 0.5f});
        ticks(2);
        zq::UIBase* button = page->row(tier) ? page->row(tier)->getChildByName(name) : nullptr;
        // A failed assertion here returns from this helper only; the calling test carries on, and
        // its own expectations then report the missing press.
        ASSERT_TRUE(button);
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
    }
};

TEST_F(BattlePassFormsTest, AReachedFreeRewardIsClaimedOnceAndKept) {
    ASSERT_TRUE(pass().isBattlePassEnable());
    // Adds just the shortfall, so the total lands exactly on tier 0's threshold whatever was held
    // before: with a threshold of 2 and 1 point held, it adds 1.
    pass().addCurrentCollection(pass().getBattlePassReward(0).cumulativePoints - pass().points(), false);
    pass().save();
    UIFormNewBattlePass* page = open();
    ASSERT_TRUE(page);
    ASSERT_GT(page->rowCount(), 1);
    // The reward is copied and the holding noted before any press, so the checks measure the
    // change: tier 0's free reward is 50 gold, and two presses must add 50, not 100.
    const RewardInfo reward = pass().getBattlePassReward(0).freeRewards.at(0);
    const int before = data().getHaving(reward.item);
    press(page, 0, UIFormNewBattlePass::kFree.button);
    press(page, 0, UIFormNewBattlePass::kFree.button);
    EXPECT_EQ(data().getHaving(reward.item), before + reward.num);
    EXPECT_TRUE(popup("mail_get"));
    EXPECT_TRUE(pass().getBattlePassReward(0).freeClaimed);
    restartGame();
    startSeason();
    EXPECT_TRUE(pass().getBattlePassReward(0).freeClaimed);
    EXPECT_EQ(data().getHaving(reward.item), before + reward.num);
}

TEST_F(BattlePassFormsTest, AGoldRewardWithoutTheGoldPassOpensTheSale) {
    pass().addCurrentCollection(pass().getBattlePassReward(0).cumulativePoints - pass().points(), false);
    UIFormNewBattlePass* page = open();
    ASSERT_TRUE(page);
    ASSERT_FALSE(pass().paid);
    press(page, 0, UIFormNewBattlePass::kPaid.button);
    ticks(2);
    // The cast yields null both when no form is open and when it is of another type, so the
    // assertion below covers both cases.
    auto* sale = dynamic_cast<UIFormBattlePassGift*>(popup(UIFormBattlePassGift::kNewerForm));
    ASSERT_TRUE(sale);
    EXPECT_TRUE(shown(sale, UIFormBattlePassGift::kNotOwned));
    EXPECT_FALSE(shown(sale, UIFormBattlePassGift::kOwned));
    EXPECT_FALSE(pass().getBattlePassReward(0).paidClaimed);

    // A tier not yet reached explains itself.
    zq::UIManager::getInstance().removePopUpFormByName(UIFormBattlePassGift::kNewerForm);
    ticks(2);
    // The points were only raised to tier 0's threshold, so the last row is still out of reach.
    press(page, page->rowCount() - 1, UIFormNewBattlePass::kFree.button);
    ticks(2);
    EXPECT_TRUE(popup(UIFormNewBattlePass::kTips));
}

} // namespace

namespace {

// Adds the purchase wiring to the season fixture. The base class's tests are not run again under
// this name.
class BattlePassSaleTest : public BattlePassFormsTest {
protected:
    void SetUp() override {
        BattlePassFormsTest::SetUp();
        form<zq::UICustomBase>(zorm::UIFormBattlePassGift::kThanks);
        // As the game wires them: the purchase handler opens the gold track, and player data's broadcasts reach
        // the forms.
        seam::newBattlePassManager().setPaidAndSave = [] { NewBattlePassManager::getInstance().onPassBought(); };
        // Passes the refresh name and the deferred flag on unchanged, so a form registered under
        // that name hears the broadcast.
        seam::ui::hooks().refresh = [](const std::string& name, bool deferred) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, deferred);
        };
        auto& payments = PaymentLogic::getInstance();
        // The payment singleton is shared by the whole process, so it is reset before being
        // initialised and loaded.
        payments.reset();
        payments.init();
        payments.load();
    }
    void TearDown() override {
        // These hooks are process-wide too; left set, they would go on acting in tests that never
        // asked for them.
        seam::newBattlePassManager().setPaidAndSave = {};
        seam::ui::hooks().refresh = {};
        BattlePassFormsTest::TearDown();
    }
};

TEST_F(BattlePassSaleTest, ABuyFromTheSaleOpensTheGoldTrackAndThanksThePlayer) {
    auto* sale =
        zq::UIManager::getInstance().popUpFormByNameTo<UIFormBattlePassGift>(UIFormBattlePassGift::kNewerForm, false);
    ASSERT_TRUE(sale);
    ticks(30);
    zq::UIBase* buy = sale->getChildByName(UIFormBattlePassGift::kBuyButton);
    ASSERT_TRUE(buy);
    eng::Director::getInstance().getEventDispatcher().injectTap(buy->getWorldPosition());
    // The store's answer is delivered by hand right after the tap. No tick runs before the next
    // check, so the pass must be marked paid within this call; closing the sale and showing the
    // thanks may take the frames that follow.
    PaymentLogic::getInstance().onPurchaseResult(0, NewBattlePassManager::kPayId);
    EXPECT_TRUE(pass().paid);
    ticks(30);
    EXPECT_FALSE(popup(UIFormBattlePassGift::kNewerForm)) << "the sale closes once bought";
    EXPECT_TRUE(popup(UIFormBattlePassGift::kThanks));
    restartGame();
    startSeason();
    EXPECT_TRUE(pass().paid);

    // Opened again, the sale shows the owned line and buys nothing more.
    auto* again =
        zq::UIManager::getInstance().popUpFormByNameTo<UIFormBattlePassGift>(UIFormBattlePassGift::kNewerForm, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(shown(again, UIFormBattlePassGift::kOwned));
    EXPECT_FALSE(shown(again, UIFormBattlePassGift::kNotOwned));
    EXPECT_FALSE(again->getChildByName(UIFormBattlePassGift::kBuyButton)->getEnableUserTouch());
}

} // namespace
