// The shop's ways to get something, played by touch against the sandbox host: the forms are opened as the game
// opens them, their buttons touched, and the host answers the purchase or the video as its answer mode says (or not
// at all, and the result is sent later by hand). Each case checks what the player was charged and what he got: once
// and once, or neither. A video whose form has closed before its result gives nothing; a purchase is the purchase
// handler's, so it is granted whatever the form did meanwhile.

#include "MetaFeatureFixture.h"

#include "Classes/bridge/Natives.h"
#include "Classes/bridge/ZormSDK.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/map/BottomParentNode.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/energy/UIFormEnergyShop_B.h"
#include "Classes/shop/store/ShopListViewNode.h"
#include "Classes/shop/store/UIFormShop_New.h"
#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/shop/video/FreeVideoReward.h"
#include "Classes/shop/video/UIFormDoubleTip.h"
#include "Classes/shop/video/UIFormWatchAD.h"
#include "Classes/shop/videoshop/UIFormVideoShop.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "platform/desktop/host/SandboxHost.h"

#include <numeric>

namespace {

using desktop::host::AnswerMode;
using desktop::host::HostSettings;
using desktop::host::SandboxHost;
using qbfeatures::FeatureTest;
using namespace zorm;

// What the player holds that a shop can change.
struct Holdings {
    // All start at zero, so an empty Holdings as the expected change means that nothing may
    // change.
    int coins = 0, energy = 0, freeVideos = 0;
    // Compares the three together, so a case that should change one of them also fails if another
    // moved.
    bool operator==(const Holdings&) const = default;
};

// Unlike a host that merely records, the sandbox host answers by itself, and its results travel
// through the handlers that the game registers. Each test picks the way of answering with
// useHost(), opens a form, touches it and compares the holdings.
class ShopVideoFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        form<UIFormShop_New>(UIFormShop_New::kForm);
        form<UIFormWatchAD>(UIFormWatchAD::kForm);
        form<UIFormDoubleTip>(UIFormDoubleTip::kForm);
        form<UIFormEnergyShop_B>(UIFormEnergyShop_B::kForm);
        form<UIFormVideoShop>(UIFormVideoShop::kForm);
        // Broadcasts and pop-ups by name go to the real UI, as in the game.
        seam::ui::hooks().refresh = [](const std::string& name, bool deferred) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, deferred);
        };
        seam::ui::hooks().openPopup = [](const std::string& name) {
            zq::UIManager::getInstance().popUpFormByName(name, false);
        };
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        // Marks the SDK as started without starting it; TearDown() resets it.
        ZormSDK::isInit_ = true;
    }
    void TearDown() override {
        PaymentLogic::getInstance().reset();
        ADs::getInstance().reset();
        ZormSDK::reset();
        FeatureTest::TearDown();
    }
    // The sandbox host answering as `mode`, the game's payment and video handlers in its slots.
    SandboxHost& useHost(AnswerMode mode, bool offline = false) {
        // Can be called repeatedly in one test. The host is replaced first, then payments are
        // reset, loaded and registered again, so a purchase left pending under the previous host
        // cannot be answered under the new one.
        HostSettings settings;
        settings.answer = mode;
        auto host = std::make_unique<SandboxHost>(SandboxHost::Options{settings, "", true, offline});
        // Taken before the move. The bridge owns the host, so the reference should not be used
        // after the next call to useHost().
        SandboxHost& ref = *host;
        bridge::setHost(std::move(host));
        UserProperties::getInstance().loadSDK();
        UserProperties::connectSeams();
        auto& payments = PaymentLogic::getInstance();
        payments.reset();
        payments.load();
        // These registrations put the game's handlers in place for video and purchase results,
        // whether the host sends them or a test does so through bridge::natives.
        payments.registerRewardADEvent();
        payments.registerPaymentEvent();
        ADs::getInstance().init();
        return ref;
    }
    Holdings holdings() {
        auto& d = data();
        return {d.getGold(), d.getTowerPower(), d.getFreeAdWatchTimes()};
    }
    // A real touch at the centre of an element that is on screen.
    void touch(zq::UIBase* element) {
        // A failed ASSERT returns from this helper alone. Callers that must not go on have to look
        // at HasFatalFailure(), as the loop over the cases does.
        ASSERT_NE(element, nullptr);
        // Visibility is required but touchability is not, so a test can tap a button that is shut
        // and check that nothing happens.
        ASSERT_TRUE(element->isVisible());
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
    }
    void touch(const std::string& formName, const std::string& name) {
        zq::UIBase* owner = popup(formName);
        ASSERT_NE(owner, nullptr) << formName;
        touch(owner->findChildByName(formName, name));
    }
    zq::UIBase* open(const std::string& name) {
        zq::UIBase* f = zq::UIManager::getInstance().popUpFormByName(name, false);
        // Lets the opening animation finish, so that the positions read by touch() are the final
        // ones.
        seconds(0.6f);
        return f;
    }
    void closeAll() {
        zq::UIManager::getInstance().removeAllPopUpForm();
        seconds(0.2f);
    }
    static zq::UIBase* find(zq::UIBase* owner, const std::string& name) {
        // A missing owner gives null instead of a crash, and touch() then reports it as a failed
        // check.
        return owner ? owner->findChildByName(owner->getFormName(), name) : nullptr;
    }
};

// One way to get something, from opening its form to the host's answer.
struct Case {
    const char* name;
    // Never leaves the request hanging, so the only result is the one the case sends by hand.
    AnswerMode answer;
    bool offline;
    // What the player holds before the form is opened.
    int coins, energy;
    // Opens the form and touches what buys.
    std::function<void()> act;
    // Close the form before the host answers, then answer by hand.
    bool closeFirst;
    // Must be set when closeFirst is true, since calling an empty std::function throws. The other
    // cases leave it empty.
    std::function<void()> lateResult;
    // The change expected: coins, energy, free videos today.
    Holdings change;
    // Looked for one second after the answer, before these pop-ups have had time to go away.
    std::vector<std::string> openedAfter;
};

TEST_F(ShopVideoFormsTest, EachWayIsChargedOnceAndGivesOnceOrNeither) {
    auto beginnerPack = [this] {
        open(UIFormShop_New::kForm);
        auto* shop = dynamic_cast<UIFormShop_New*>(popup(UIFormShop_New::kForm));
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->list(), nullptr);
        // The button is looked up inside the row for this pay id, because the name bt1 alone does
        // not say which product it buys.
        touch(find(shop->list()->rowCell(kPayBeginnerPack), "bt1"));
    };
    // The energy form has two ways to buy: bt4 takes coins and bt3 asks for a video.
    auto energyForCoins = [this] {
        open(UIFormEnergyShop_B::kForm);
        touch(UIFormEnergyShop_B::kForm, "bt4");
    };
    auto energyForVideo = [this] {
        open(UIFormEnergyShop_B::kForm);
        touch(UIFormEnergyShop_B::kForm, "bt3");
    };
    auto freeGift = [this] {
        open(UIFormWatchAD::kForm);
        touch(UIFormWatchAD::kForm, UIFormWatchAD::kWatchButton);
    };
    // Lives cost 100 coins and give 5, so 300 coins and 2 lives become 200 and 7, while 99 coins
    // change nothing and lead to the shop. A late answer separates the two kinds: the pack's 500
    // coins still arrive, but the video gives nothing.
    const std::vector<Case> cases = {
        {"beginner pack bought", AnswerMode::Ok, false, 0, 5, beginnerPack, false, {}, {500, 0, 0}, {"tips_3"}},
        {"beginner pack refused", AnswerMode::Fail, false, 0, 5, beginnerPack, false, {}, {}, {}},
        {"beginner pack paid after the shop closed",
         AnswerMode::Never,
         false,
         0,
         5,
         beginnerPack,
         true,
         [] {
             bridge::natives::pr(kPayBeginnerPack, 0);
             // The store repeats itself: the second answer finds no purchase waiting.
             bridge::natives::pr(kPayBeginnerPack, 0);
         },
         {500, 0, 0},
         {}},
        {"lives for coins", AnswerMode::Ok, false, 300, 2, energyForCoins, false, {}, {-100, 5, 0}, {}},
        {"lives for too few coins", AnswerMode::Ok, false, 99, 2, energyForCoins, false, {}, {}, {"shop"}},
        {"life for a video", AnswerMode::Ok, false, 0, 2, energyForVideo, false, {}, {0, 1, 0}, {}},
        {"life for a video that failed", AnswerMode::Fail, false, 0, 2, energyForVideo, false, {}, {}, {}},
        {"life for a video after the form closed",
         AnswerMode::Never,
         false,
         0,
         2,
         energyForVideo,
         true,
         [] { bridge::natives::rr(true, UIFormEnergyShop_B::kVideoAdId); },
         {},
         {}},
        {"free gift for a video", AnswerMode::Ok, false, 0, 5, freeGift, false, {}, {0, 0, 1}, {"mail_get"}},
        {"free gift after the form closed",
         AnswerMode::Never,
         false,
         0,
         5,
         freeGift,
         true,
         [] { bridge::natives::rr(true, UIFormWatchAD::kAdId); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        SandboxHost& host = useHost(c.answer, c.offline);
        host.queryPurchases();
        data().setGold(c.coins, false, false);
        data().setTowerPower(c.energy);
        // Watch counts and cool-down times are cleared for each case, or the videos of an earlier
        // case could keep the button shut in this one.
        data().setFreeAdWatchTimes(0);
        data().setLastClickFreeBtnTime(0);
        data().setTimes(UIFormEnergyShop_B::kVideoCounter, 0);
        data().setADEnergyTime(0);
        // An earlier case may have bought the pack, which would leave it off sale.
        PaymentLogic::getInstance().setPayIDEnable(kPayBeginnerPack, true);
        const Holdings before = holdings();
        c.act();
        // The checks inside act() return from the lambda only, so the test itself has to stop
        // here; otherwise it would go on with a form that never opened.
        if (HasFatalFailure())
            return;
        if (c.closeFirst) {
            // The request has to be out before the form closes, as the case is about a result that
            // comes back to a closed form.
            seconds(0.1f);
            closeAll();
            c.lateResult();
        }
        seconds(1);
        for (const auto& name : c.openedAfter)
            EXPECT_NE(popup(name), nullptr) << name;
        // Holdings are compared after two more seconds, so that a grant made late by a pop-up is
        // seen as well.
        seconds(2);
        Holdings want = before;
        want.coins += c.change.coins;
        want.energy += c.change.energy;
        want.freeVideos += c.change.freeVideos;
        if (c.change.freeVideos > 0) {
            // The gift is one random reward of the video table: compare only what the form itself counts.
            EXPECT_EQ(holdings().freeVideos, want.freeVideos);
        } else {
            EXPECT_EQ(holdings(), want);
        }
    }
}

TEST_F(ShopVideoFormsTest, WithoutNetworkTheVideoButtonsStayShut) {
    // The answer mode is Ok, so a video that was asked for would pay out. Being offline is then
    // the one thing that can hold the reward back.
    SandboxHost& host = useHost(AnswerMode::Ok, true);
    auto* shop = dynamic_cast<UIFormEnergyShop_B*>(open(UIFormEnergyShop_B::kForm));
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->videoNode(), nullptr);
    EXPECT_FALSE(shop->videoNode()->isUsable());
    EXPECT_TRUE(shown(shop, "tb25")) << "the offline look";
    EXPECT_FALSE(find(shop, "bt3")->getEnableUserTouch());
    const int energy = data().getTowerPower();
    // Empties the call log, so the search below sees only what the tap caused.
    host.calls().take();
    // The button is visible but takes no touch, so the tap lands on its place and must do nothing.
    touch(find(shop, "bt3"));
    seconds(2);
    EXPECT_EQ(data().getTowerPower(), energy);
    EXPECT_EQ(host.calls().take().find("showRewardAd"), std::string::npos) << "no video was asked for";
}

TEST_F(ShopVideoFormsTest, OnlyTheShopListWhoseButtonWasPressedTakesTheVideo) {
    useHost(AnswerMode::Ok);
    // The shop tab's page stays alive under the shop pop-up; both list the free video.
    eng::Ptr<ShopListViewNode> tab(ShopListViewNode::create(true));
    ASSERT_NE(tab.get(), nullptr);
    // Placed in the scene so that a second live list is there to receive the video's result along
    // with the shop's own.
    scene_->addChild(tab.get());
    auto* shop = dynamic_cast<UIFormShop_New*>(open(UIFormShop_New::kForm));
    ASSERT_NE(shop, nullptr);
    zq::UIBase* row = shop->list()->rowCell(ShopListViewNode::kVideoRow);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(tab->rowCell(ShopListViewNode::kVideoRow), nullptr);
    const int before = data().getFreeAdWatchTimes();
    // Scrolls to the end of the list so that the video row is on screen, since the tap is made at
    // the row's position in the world.
    shop->list()->list()->jumpToPercent(100);
    seconds(0.2f);
    touch(find(row, "bt1"));
    seconds(1);
    // If both lists took the result, the count would be up by two.
    EXPECT_EQ(data().getFreeAdWatchTimes(), before + 1) << "one video counted once";
    // A reward shown by the second list as well would make three.
    EXPECT_EQ(zq::UIManager::getInstance().getPopUpForms().size(), 2u) << "the shop and one reward pop-up";
    EXPECT_NE(popup(RewardPopup::kFormName), nullptr);
}

TEST_F(ShopVideoFormsTest, TheShortListReplacesWhatMayNotShowWithGiftPacks) {
    struct Order {
        // The wanted list, the ids that may not show, and the list that must come out.
        std::vector<PAY_ID> ids, hidden, expected;
    };
    // Hiding 7 in {7, 10, 12} brings in 11, because 10 is already listed, and the result is in
    // rising order. With 7 and 8 both hidden, 10 and 11 take their places. The length stays the
    // same, and a list with nothing hidden is left alone.
    const std::vector<Order> orders = {
        {{7, 10, 12}, {7}, {10, 11, 12}},
        {{7, 105}, {7}, {10, 105}},
        {{7, 8}, {7, 8}, {10, 11}},
        {{7, 105}, {}, {7, 105}},
    };
    for (const auto& o : orders) {
        auto shown = [&o](PAY_ID id) { return std::find(o.hidden.begin(), o.hidden.end(), id) == o.hidden.end(); };
        EXPECT_EQ(ShopListViewNode::shortOrder(o.ids, shown), o.expected);
    }
}

TEST_F(ShopVideoFormsTest, TheFreeVideoPicksByWeightAndNothingFromNoWeight) {
    // Weights 3 and 1 split the rolls 0 to 3: rolls 0, 1 and 2 fall to the first entry and roll 3
    // to the second.
    EXPECT_EQ(free_video::pick({3, 1}, 0), 0);
    EXPECT_EQ(free_video::pick({3, 1}, 2), 0);
    EXPECT_EQ(free_video::pick({3, 1}, 3), 1);
    // An entry of weight 0 is passed over even by the lowest roll.
    EXPECT_EQ(free_video::pick({0, 2}, 0), 1);
    // With no weight at all the answer is -1, which is not an index and must not be used as one.
    EXPECT_EQ(free_video::pick({0, 0}, 0), -1);
    EXPECT_EQ(free_video::pick({}, 0), -1);
}

TEST_F(ShopVideoFormsTest, TheVideoButtonFollowsItsCountAndCoolDown) {
    useHost(AnswerMode::Ok);
    auto* host = dynamic_cast<zq::UICustomBase*>(open(UIFormWatchAD::kForm));
    ASSERT_NE(host, nullptr);
    // The node reads these through the callbacks below, so the test changes its state by assigning
    // to them.
    int count = 2, cooldown = 0, cooled = 0;
    CheckNetADNode* node =
        CheckNetADNode::create(host, 3, {"or12", "bt2", "or14", "tb6", "or15", "", "", "tb7"}, false);
    host->addChild(node);
    // The label is the prefix followed by the count, hence "left 2".
    node->registerExtraCondition([&] { return count; }, [&] { return cooldown; }, [&] { ++cooled; }, "left ");
    EXPECT_TRUE(node->isUsable());
    EXPECT_EQ(text(host, "tb7"), "left 2");
    count = 0;
    // A changed count does not reach the button by itself; the node has to be told to look again.
    node->checkState(true, true);
    EXPECT_FALSE(node->isUsable());
    EXPECT_TRUE(shown(host, "or14"));
    EXPECT_FALSE(shown(host, "tb6")) << "no more today is not the offline look";
    // The count is raised again so that the cool-down is the only reason left for the button to be
    // shut.
    count = 1;
    cooldown = 90;
    node->checkState(true, true);
    EXPECT_TRUE(node->isCooling());
    cooldown = 0;
    // The end of the cool-down is noticed on the second's tick, without a call to checkState().
    // The tick is sent by hand, and the callback must run once.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(CheckNetADNode::kSecondTick, false);
    EXPECT_EQ(cooled, 1);
    EXPECT_TRUE(node->isUsable());
}

TEST_F(ShopVideoFormsTest, TheVideoShopGrantsOnTheWatchThatReachesTheCount) {
    useHost(AnswerMode::Ok);
    auto& props = UserProperties::getInstance();
    ASSERT_FALSE(props.videoShop.items.empty());
    const auto item = props.videoShop.items[0];
    // The test measures the reward by the coin balance, so the first slot has to pay in coins.
    ASSERT_EQ(item.reward.item, ItemType_Gold);
    // Leaves two watches to go. If the slot needs 5, the count starts at 3, the first watch makes
    // it 4 and pays nothing, and the second makes it 5 and pays.
    props.setTimes(UIFormVideoShop::slotName(0), item.times - 2);
    props.setLastClickTimes(UIFormVideoShop::slotName(0), 0);
    data().setGold(0, false, false);
    for (int watch = 0; watch < 2; ++watch) {
        SCOPED_TRACE(watch);
        closeAll();
        // The first watch starts the slot's cool-down, which would keep the button shut for the
        // second.
        props.setLastClickTimes(UIFormVideoShop::slotName(0), 0);
        ASSERT_NE(open(UIFormVideoShop::kForm), nullptr);
        touch(UIFormVideoShop::kForm, UIFormVideoShop::watchButton(0));
        seconds(3);
        EXPECT_EQ(props.getTimes(UIFormVideoShop::slotName(0)), item.times - 1 + watch);
        EXPECT_EQ(data().getGold(), watch == 1 ? item.reward.num : 0);
    }
    // A slot that is done offers no watch.
    closeAll();
    // With the cool-down cleared, the missing watch button can only come from the finished count.
    props.setLastClickTimes(UIFormVideoShop::slotName(0), 0);
    zq::UIBase* form = open(UIFormVideoShop::kForm);
    EXPECT_FALSE(shown(form, UIFormVideoShop::watchButton(0)));
    EXPECT_TRUE(shown(form, UIFormVideoShop::doneMark(0)));
}

} // namespace

namespace {

TEST_F(ShopVideoFormsTest, TheDoubleFormGivesTheListOnceMoreOnlyForItsOwnVideo) {
    struct DoubleCase {
        const char* name;
        bool closeFirst;
        int coinsGained;
    };
    // The gain is 50 and not 100: the form adds one further copy of the list and does not hand out
    // the original.
    for (const DoubleCase& c : {DoubleCase{"watched", false, 50}, DoubleCase{"closed before the result", true, 0}}) {
        SCOPED_TRACE(c.name);
        closeAll();
        // In the closed case the host stays silent, so the result sent by hand after closing is
        // the only one.
        useHost(c.closeFirst ? AnswerMode::Never : AnswerMode::Ok);
        data().setGold(0, false, false);
        auto* tip = dynamic_cast<UIFormDoubleTip*>(open(UIFormDoubleTip::kForm));
        ASSERT_NE(tip, nullptr);
        int closed = 0;
        // The callback is what lets the caller go on. It is counted because it must run both when
        // the video pays and when the form is closed early.
        tip->initWithReward({RewardInfo(ItemType_Gold, 50)}, {}, {}, {}, FromUIName_None, [&closed] { ++closed; });
        seconds(0.2f);
        touch(UIFormDoubleTip::kForm, UIFormDoubleTip::kWatchButton);
        seconds(0.2f);
        if (c.closeFirst) {
            closeAll();
            // The result carries this form's own ad id and reports success, so the form being gone
            // is the reason that nothing is granted.
            bridge::natives::rr(true, UIFormDoubleTip::kAdId);
        }
        // Waits long enough for the reward to be shown and for a second callback, if there were
        // one, to be counted.
        seconds(6);
        EXPECT_EQ(data().getGold(), c.coinsGained);
        EXPECT_EQ(closed, 1) << "the caller's flow goes on once, either way";
    }
}

} // namespace
