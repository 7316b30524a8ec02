// The reward pop-up through its life: filled, cells on their ring, the title bar starting short of the balance and
// counting up as coins land, the bag for items, and the close once everything is home. A pop-up with nothing that can
// fly closes too. Also the title bar, the reward icon and the clipped page that it and other forms are built from.

#include "MetaFeatureFixture.h"

#include "Classes/common/CXPage.h"
#include "Classes/common/ItemNode.h"
#include "Classes/common/LifeTime.h"
#include "engine/render/Sprite.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::UIFormMailTip;

// Drives the reward pop-up on simulated time and reads its state back from the cells, the title
// bar and the element visibility. Some tests go through award(), which grants the rewards and then
// shows the form; others open the form by name and fill it themselves, so they can register
// callbacks first or pass flags that award() keeps off. Time moves only through seconds(), so what
// is checked between two such calls belongs to one moment of the animation. The later tests build
// the title bar, the reward icon and the page directly, without the pop-up.
class RewardPopupTest : public FeatureTest {
protected:
    // Grants and shows as the features do.
    UIFormMailTip* award(const std::vector<RewardInfo>& rewards, bool quick = false,
                         std::function<void()> closed = {}) {
        // The cast gives null when no form of this type comes back, so callers assert on the
        // result before they use it.
        return dynamic_cast<UIFormMailTip*>(zorm::CommonTools::getInstance().showAward(
            rewards, false, false, false, zorm::FromUIName_None, std::move(closed), quick, true));
    }
    std::vector<zq::UIBase*> cells(UIFormMailTip* form) {
        std::vector<zq::UIBase*> out;
        // Only direct children of the holder count as cells, in child order. A form without the
        // holder gives an empty list, so the size checks fail instead of crashing.
        if (zq::UIBase* holder = form->getChildByName(UIFormMailTip::kCells))
            for (eng::Node* child : holder->getChildren())
                if (auto* cell = dynamic_cast<zq::UIBase*>(child))
                    out.push_back(cell);
        return out;
    }
    static bool open() { return popup(UIFormMailTip::kForm) != nullptr; }
};

TEST_F(RewardPopupTest, CoinsCountUpOnTheBarAsTheyLandAndThePopupCloses) {
    // setHaving adds to the balance, which starts at 0 here: 100 now and 250 from the grant make
    // the 350 expected below.
    data().setHaving(ItemType_Gold, 100);
    bool closed = false;
    // The callback writes to a local by reference, so the pop-up has to close before the test
    // returns.
    UIFormMailTip* form = award({RewardInfo(ItemType_Gold, 250)}, false, [&closed] { closed = true; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(data().getGold(), 350) << "granted before it shows";
    EXPECT_FALSE(shown(form, UIFormMailTip::kBag));
    EXPECT_FALSE(shown(form, UIFormMailTip::kBagShine));
    ASSERT_NE(form->titleBar(), nullptr);
    // Half a second in, no coin has landed yet: 350 granted less 250 in flight leaves 100 on the
    // bar.
    seconds(0.5f);
    EXPECT_EQ(form->titleBar()->shownCoins(), 100) << "the balance less the coins on their way";
    EXPECT_EQ(cells(form).size(), 1u);
    EXPECT_EQ(text(cells(form)[0], "tb2"), "250");
    seconds(0.5f);
    EXPECT_TRUE(form->isTouchEnable() == false) << "untouchable while collecting";
    seconds(3);
    EXPECT_FALSE(open());
    EXPECT_TRUE(closed);
}

TEST_F(RewardPopupTest, TwoCurrenciesFinishOnceAndAnItemClosesAfterItLands) {
    int finished = 0;
    UIFormMailTip* form = award({RewardInfo(ItemType_Gold, 250), RewardInfo(ItemType_SecondaryGold, 3)});
    ASSERT_NE(form, nullptr);
    // Registered after the form is shown, but before any time passes, so the finish cannot have
    // been missed. Gold and the second currency fly separately, and a finish reported for each of
    // them would make the count 2.
    form->registerStatsCallback({}, {}, {}, [&finished] { ++finished; });
    seconds(4);
    EXPECT_FALSE(open());
    EXPECT_EQ(finished, 1);

    // An item flies to the bag and not to the bar, so without a currency in the list the form has
    // no title bar at all and hides its frame.
    UIFormMailTip* single = award({RewardInfo(ItemType_Prop1, 2)});
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(cells(single).size(), 1u);
    EXPECT_FLOAT_EQ(cells(single)[0]->getScale(), UIFormMailTip::kSingleCellScale);
    EXPECT_TRUE(shown(single, UIFormMailTip::kBag));
    EXPECT_EQ(single->titleBar(), nullptr);
    EXPECT_FALSE(shown(single, UIFormMailTip::kTitleFrame));
    seconds(4);
    EXPECT_FALSE(open());
}

TEST_F(RewardPopupTest, ShowsEntriesWithACountTwiceInTwoRows) {
    // Opened by name to reach the first flag of initWithRewardData, which shows the rewards twice;
    // award() always leaves doubling off.
    UIFormMailTip* form =
        dynamic_cast<UIFormMailTip*>(zq::UIManager::getInstance().popUpFormByName(UIFormMailTip::kForm, false));
    ASSERT_NE(form, nullptr);
    form->initWithRewardData(
        {RewardInfo(ItemType_Prop2, 0), RewardInfo(ItemType_Gold, 5), RewardInfo(ItemType_Prop1, 1)}, true, false,
        false, zorm::FromUIName_None);
    // The entry with count 0 is dropped first, then the two that remain are shown twice: 2 x 2 =
    // 4.
    ASSERT_EQ(form->shownList().size(), 4u);
    EXPECT_EQ(cells(form).size(), 4u);
    EXPECT_TRUE(shown(form, UIFormMailTip::kTwiceMark));
    const auto& at = form->cellOffsets();
    ASSERT_EQ(at.size(), 4u);
    // Four cells form two rows of two, placed at equal distances above and below the centre, hence
    // the opposite signs.
    EXPECT_EQ(at[0].y, at[1].y);
    EXPECT_EQ(at[2].y, at[3].y);
    EXPECT_EQ(at[0].y, -at[2].y);
    // Two copies of 5 coins are on their way, so the bar starts 10 below the balance.
    EXPECT_EQ(form->titleBar()->shownCoins(), data().getGold() - 10) << "both copies count";
}

// Nothing can fly (every count 0, or an item without a record): the pop-up still finishes and closes.
TEST_F(RewardPopupTest, APopupWithNothingToFlyStillCloses) {
    const std::vector<std::vector<RewardInfo>> lists = {{RewardInfo(ItemType_Gold, 0), RewardInfo(ItemType_Prop1, 0)},
                                                        {RewardInfo(static_cast<ItemType>(90), 2)}};
    for (const auto& list : lists) {
        int finished = 0;
        auto* form =
            dynamic_cast<UIFormMailTip*>(zq::UIManager::getInstance().popUpFormByName(UIFormMailTip::kForm, false));
        ASSERT_NE(form, nullptr);
        // Registered before the fill, so a finish reported from inside initWithRewardData would be
        // counted too.
        form->registerStatsCallback({}, {}, {}, [&finished] { ++finished; });
        form->initWithRewardData(list, false, false, false, zorm::FromUIName_None);
        seconds(3);
        EXPECT_FALSE(open());
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(RewardPopupTest, TheDoublingOfferWithoutAVideoReportsDoneAndCloses) {
    int finished = 0;
    auto* form =
        dynamic_cast<UIFormMailTip*>(zq::UIManager::getInstance().popUpFormByName(UIFormMailTip::kForm, false));
    ASSERT_NE(form, nullptr);
    form->registerStatsCallback({}, {}, {}, [&finished] { ++finished; });
    // The second flag makes the doubling offer. With no video set up in this test, the form has to
    // get past the offer by itself, without a tap.
    form->initWithRewardData({RewardInfo(ItemType_Prop5, 1)}, false, true, false, zorm::FromUIName_None);
    seconds(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(open());
}

TEST_F(RewardPopupTest, CountsReadAsTheirKindsSay) {
    struct Case {
        RewardInfo reward;
        const char* text;
    };
    // Minutes below 60 stay minutes. From an hour on they become hours, with one decimal unless
    // they divide evenly: 90 / 60 gives 1.5h and 120 gives 2h, while 61 / 60 = 1.02 still shows
    // its decimal as 1.0h. Currencies show the bare number and boosters get an x in front.
    for (const Case& c :
         {Case{{ItemType_FreePowerMinutes, 90}, "1.5h"}, Case{{ItemType_FreePowerMinutes, 120}, "2h"},
          Case{{ItemType_FreePowerMinutes, 45}, "45m"}, Case{{ItemType_NoLimit1, 61}, "1.0h"},
          Case{{ItemType_Gold, 250}, "250"}, Case{{ItemType_SecondaryGold, 3}, "3"}, Case{{ItemType_Prop1, 3}, "x3"}}) {
        auto* form =
            dynamic_cast<UIFormMailTip*>(zq::UIManager::getInstance().popUpFormByName(UIFormMailTip::kForm, false));
        ASSERT_NE(form, nullptr);
        // Builds one cell without filling the form, so no animation or closing gets in the way of
        // reading its text.
        zq::UIBase* cell = form->createItemList(c.reward);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(cell, "tb2"), c.text) << c.reward.item << " " << c.reward.num;
        // Removed in each round so that the next case opens its own form.
        zq::UIManager::getInstance().removePopUpFormByName(UIFormMailTip::kForm);
    }
    // The second argument puts a space between number and unit, where the cell above reads 45m.
    EXPECT_EQ(zorm::formatLifeTime(45, true), "45 m");
}

TEST_F(RewardPopupTest, TitleBarHoldsItsNumbersWhileHeldAndShowsThousands) {
    data().setHaving(ItemType_Gold, 500);
    data().setNewSaveData(GameNewSaveData_SecondaryGold, 1234567);
    zorm::TitleNode::TitleSetting setting;
    // The offset is taken off the first number shown: 500 - 50 = 450.
    setting.goldOffset = 50;
    setting.showSecondGold = true;
    zorm::TitleNode* bar = zorm::TitleNode::create(setting);
    ASSERT_NE(bar, nullptr);
    scene_->addChild(bar);
    EXPECT_EQ(bar->shownCoins(), 450);
    // Thousands are cut, not rounded: 1234567 would round to 1235K.
    EXPECT_EQ(text(bar->control(), "tb5"), "1234K");
    // The hold is static and covers all bars, so a refresh in between leaves the number at 450
    // although the balance is now 520.
    zorm::TitleNode::setAllMoneyNodeRefresh(false);
    data().setHaving(ItemType_Gold, 20);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::TitleNode::kCoinGroup, false);
    EXPECT_EQ(bar->shownCoins(), 450);
    zorm::TitleNode::setAllMoneyNodeRefresh(true);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::TitleNode::kCoinGroup, false);
    // 500 + 20 = 520: once released, a refresh shows the full balance and the offset of 50 no
    // longer applies.
    EXPECT_EQ(bar->shownCoins(), 520);
    // The mail mark follows the mailbox.
    bool mail = false;
    // The source is asked again at each refresh of the mail group, so changing the local is enough
    // to switch the mark on the same bar.
    zorm::TitleNode::sources().mailWaiting = [&mail] { return mail; };
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::TitleNode::kMailGroup, false);
    EXPECT_FALSE(shown(bar->control(), "or5"));
    mail = true;
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::TitleNode::kMailGroup, false);
    EXPECT_TRUE(shown(bar->control(), "or5"));
    bar->removeFromParent();
    EXPECT_TRUE(zorm::TitleNode::liveBars().empty()) << "a bar that left the scene is not held any more";
}

TEST_F(RewardPopupTest, TheQuickFillKeepsTheFormTouchableAndHidesTheBag) {
    // The last argument asks for the quick fill. The item in the list would otherwise bring up the
    // bag, as it does for a single item above.
    UIFormMailTip* form = award({RewardInfo(ItemType_Prop1, 1), RewardInfo(ItemType_Gold, 5)}, true);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(shown(form, UIFormMailTip::kBag)) << "no decorations in the quick fill";
    EXPECT_TRUE(shown(form, UIFormMailTip::kCells));
    seconds(0.7f);
    EXPECT_TRUE(form->isTouchEnable());
    seconds(4);
    EXPECT_FALSE(open());
}

// The dice progress wraps every 50 points, and the points of the level just won arrive with the broadcast.
TEST_F(RewardPopupTest, TitleBarDiceProgressWrapsEveryFifty) {
    auto& dice = zorm::TitleNode::sources();
    dice.diceOpen = [] { return true; };
    dice.diceTarget = [] { return 130; };
    dice.diceLevelAdd = [] { return 20; };
    zorm::TitleNode::TitleSetting setting;
    setting.showDice = true;
    zorm::TitleNode* bar = zorm::TitleNode::create(setting);
    ASSERT_NE(bar, nullptr);
    scene_->addChild(bar);
    EXPECT_TRUE(shown(bar->control(), "or42"));
    // Before the broadcast the level's 20 points are held back: 130 - 20 = 110, and 110 % 50 = 10.
    EXPECT_EQ(text(bar->control(), "tb9"), "10");
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::TitleNode::kDiceGroup, false);
    // After it the whole target counts: 130 % 50 = 30.
    EXPECT_EQ(text(bar->control(), "tb9"), "30");
}

TEST_F(RewardPopupTest, TitleBarWithUnlimitedEnergyShowsTheMarkAndTheTimer) {
    // Set before the bar is created, because no refresh follows and the bar must pick it up while
    // it is built.
    data().setBoundlessPower(true);
    zorm::TitleNode* bar = zorm::TitleNode::create({});
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(shown(bar->control(), "tb1"));
    EXPECT_FALSE(shown(bar->control(), "bt2"));
    EXPECT_TRUE(shown(bar->control(), "or14"));
    EXPECT_TRUE(shown(bar->control(), "tb3"));
}

TEST_F(RewardPopupTest, RewardIconShowsBiggerCoinHeapsAndAddsToItsCount) {
    const auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
    ASSERT_NE(items, nullptr);
    // Pairs a reward with its item record; the two element names are the same for each icon, so
    // the cases differ only in the reward.
    auto icon = [&](RewardInfo reward) {
        return zorm::ItemNode::create({items->getItemByType(reward.item), reward, "item_icon", "or1", "or2", false});
    };
    struct Case {
        int coins, step;
    };
    // The cases sit on both sides of the limits: 9 and 10, 29 and 30, 99 and 100 each fall into
    // different steps.
    for (Case c : {Case{9, 0}, Case{10, 1}, Case{29, 2}, Case{30, 3}, Case{99, 4}, Case{100, 5}})
        EXPECT_EQ(zorm::ItemNode::coinPileStep(c.coins), c.step) << c.coins;
    zorm::ItemNode* coins = icon({ItemType_Gold, 100});
    ASSERT_NE(coins, nullptr);
    // The step is also the number of the animation action played, so 100 coins play action 5.
    EXPECT_EQ(zorm::CommonTools::getAnimation(coins->control()->getChildByName("or2"))->getPlayer()->getActionID(), 5);
    zorm::ItemNode* energy = icon({ItemType_FreePowerMinutes, 90});
    EXPECT_EQ(text(energy->control(), "tb1"), "1.5h");
    zorm::ItemNode* boosters = icon({ItemType_Prop1, 3});
    // Adds to the count instead of replacing it, and rewrites the text: 3 + 5 gives x8.
    boosters->addItemCount(5);
    EXPECT_EQ(text(boosters->control(), "tb1"), "x8");
    // A page needs a node to clip with; without one, create returns null and makes no page.
    EXPECT_EQ(zorm::CXPage::create({80, 80}, nullptr), nullptr);
    zorm::CXPage* page = zorm::CXPage::create({80, 60}, eng::Sprite::create("fillet.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sizeOfPage().width, 80);
    EXPECT_EQ(page->sizeOfPage().height, 60);
}

} // namespace
