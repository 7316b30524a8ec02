// The shop's forms over the real game: each way to buy something, driven by touch, with the host answering
// success, failure, or only after the form has closed; coins that are short; gift codes that the server accepts
// or refuses. Whatever happens, the player pays once and gets the goods once, or neither.

#include "MetaFeatureFixture.h"

#include "Classes/data/UserProperties.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/code/RedeemCode.h"
#include "Classes/shop/code/UIFormCDkey.h"
#include "Classes/shop/items/ReelPackSystem.h"
#include "Classes/shop/items/UIFormBuyTier.h"
#include "Classes/shop/items/UIFormCollect.h"
#include "Classes/shop/items/UIFormGift.h"
#include "Classes/shop/items/UIFormPropShop.h"
#include "Classes/shop/items/UIFormPropShop_Lucky.h"
#include "Classes/shop/items/UIFormTestShop.h"
#include "Classes/shop/offers/UIFormCompare.h"
#include "Classes/shop/offers/UIFormDiscount.h"
#include "Classes/shop/offers/UIFormSpecialoff.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include <fmt/format.h>

namespace {

using qbfeatures::FeatureTest;
using namespace zorm;

// The first three ids are the value offer's gifts in list order, and the special offer form sells
// the first of them. The fourth belongs to the discount offer.
constexpr int kSmallPack = 500, kMiddlePack = 501, kBigPack = 502, kDiscountPack = 640;

// The test host, keeping the purchases the game asked for.
class ShopHost : public qbfeatures::RecordingHost {
public:
    using RecordingHost::RecordingHost;
    // Nothing is answered here, so a purchase stays pending until the test calls answer(). That
    // gap is what lets a test close the form in between.
    void pay(int payId) override { pays.push_back(payId); }
    // Kept in the order asked, repeats included, so comparing the whole list catches a double
    // request as well as a wrong id.
    std::vector<int> pays;
};

// Sets up the shop's forms, a recording host and two offers with known contents. Tests open a
// form, tap it and play the store's part through answer(), then compare the balances with those
// from before.
class ShopFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        auto host = std::make_unique<ShopHost>(&hostConfig_, &hostEvents_);
        // The plain pointer is taken before the host is moved away. The bridge owns the host from
        // then on, and host_ merely borrows it.
        host_ = host.get();
        bridge::setHost(std::move(host));
        form<UIFormSpecialoff>(UIFormSpecialoff::kForm);
        form<UIFormCompare>(UIFormCompare::kForm);
        form<UIFormDiscount>(UIFormDiscount::kForm);
        form<UIFormPropShop>(UIFormPropShop::kForm);
        form<UIFormPropShop_Lucky>(UIFormPropShop_Lucky::kForm);
        form<UIFormBuyTier>(UIFormBuyTier::kForm);
        form<UIFormTestShop>(UIFormTestShop::kForm);
        form<UIFormCDkey>(UIFormCDkey::kForm);
        form<UIFormCollect>(UIFormCollect::kForm);
        form<UIFormGift>(UIFormGift::kForm);
        auto& hooks = seam::ui::hooks();
        // Refreshes and pop-ups that the game code asks for by name are passed to the real UI
        // manager, so the forms react to each other as they would in play.
        hooks.refresh = [](const std::string& name, bool deferred) {
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, deferred);
        };
        hooks.openPopup = [this](const std::string& name) {
            // The name is noted before the pop-up is made, so opened() can tell that a form was
            // asked for even if none came up.
            opened_.push_back(name);
            zq::UIManager::getInstance().popUpFormByName(name, false);
        };
        auto& props = UserProperties::getInstance();
        props.valueOffer = {};
        // Chooses between the form with three packs and the form with one. The test over all
        // offers flips it for each case.
        props.valueOffer.compareGift = true;
        props.valueOffer.time = 24;
        // The offer's window of 24 hours starts now, so it is open for the length of a test unless
        // the test moves the start.
        props.giftPayStartTime = static_cast<int32_t>(eng::clock::nowSeconds());
        // The middle pack holds bundles and no coins, so buying it must leave the coin balance
        // alone and raise the booster counts.
        props.valueOffer.gift = {tier(kSmallPack, 1.99f, {{ItemType_Gold, 300}}),
                                 tier(kMiddlePack, 4.99f, {{ItemType_BundleProps, 2}, {ItemType_BundlePreProps, 1}}),
                                 tier(kBigPack, 9.99f, {{ItemType_Gold, 2000}, {ItemType_Prop1, 2}})};
        props.discountOffer = {};
        props.discountOffer.payId = kDiscountPack;
        props.discountOffer.price = 2.99f;
        props.discountOffer.discount = 40;
        props.discountOffer.giftItems = {{ItemType_Gold, 500}, {ItemType_Prop5, 3}};
        UserProperties::connectSeams();
        auto& payments = PaymentLogic::getInstance();
        // Payments are reset and loaded once the offers are in place, so load() runs with the
        // packs that the tests will buy.
        payments.reset();
        payments.load();
        data().setHaving(ItemType_Gold, 1000);
    }
    void TearDown() override {
        // The payment state and the offers sit in singletons that outlive the test; left filled,
        // they would still be on offer to the next one.
        PaymentLogic::getInstance().reset();
        auto& props = UserProperties::getInstance();
        props.valueOffer = {};
        props.discountOffer = {};
        FeatureTest::TearDown();
    }
    static user_properties::GiftInfo tier(int payId, float price, std::vector<RewardInfo> items) {
        user_properties::GiftInfo gift;
        gift.payId = payId;
        gift.price = price;
        // The same discount for each pack; the special offer's label is later expected to read 60.
        gift.discountPercent = 60;
        gift.giftItems = std::move(items);
        return gift;
    }
    // A real touch on the element's centre, once the pop-up has sprung in.
    static void tap(zq::UIBase* form, const std::string& name) {
        zq::UIBase* element = form ? form->getChildByName(name) : nullptr;
        // A failed ASSERT leaves this helper but not the test that called it, so the caller runs
        // on and its own checks report what did not happen.
        ASSERT_NE(element, nullptr) << name;
        seconds(0.5f);
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
        ticks(2);
    }
    static zq::UIBase* open(const std::string& name) {
        return zq::UIManager::getInstance().popUpFormByName(name, false);
    }
    // The host answers the purchase of a pay id, as the payment slot delivers it.
    static void answer(int payId, bool success) {
        // Result code 0 means paid, and 1 stands for a refusal. The call goes straight to the
        // purchase handler, so it works with or without an open form.
        PaymentLogic::getInstance().onPurchaseResult(success ? 0 : 1, payId);
        ticks(2);
    }
    int prop(GamePropsType kind) { return data().getProp(kind); }

    // Tells whether the form was asked for since the list was last cleared, not whether it is up
    // now; popup() answers that.
    bool opened(const std::string& name) const {
        return std::find(opened_.begin(), opened_.end(), name) != opened_.end();
    }

    ShopHost* host_ = nullptr;
    std::vector<std::string> opened_;
};

// Every real-money offer, each way its purchase can end. The goods come from the purchase handler; the form shows
// them when it is still open, and a second answer from the host grants nothing more.
TEST_F(ShopFormsTest, EveryOfferIsPaidForOnceAndGrantedOnceWhateverTheFormDoes) {
    // AfterClosing is a paid purchase too: the form is removed first and the store then answers
    // with success.
    enum class End { Success, Failure, AfterClosing };
    struct Case {
        const char* form;
        const char* button;
        int payId;
        End end;
        // Coins alone. The middle pack has 0 here although it grants goods, because its bundles
        // are checked by booster counts.
        int goldAdded;
        // Read for End::Success only. A refusal must leave the form open and AfterClosing must
        // find it gone, whatever this says.
        bool stillOpen; // after a success shown on the form
    };
    // After a success, the outer packs leave the three-pack form open, since the other packs can
    // still be bought. The middle pack, the special offer and the discount close their forms.
    const Case cases[] = {
        {UIFormSpecialoff::kForm, UIFormSpecialoff::kBuyButton, kSmallPack, End::Success, 300, false},
        {UIFormSpecialoff::kForm, UIFormSpecialoff::kBuyButton, kSmallPack, End::Failure, 0, true},
        {UIFormSpecialoff::kForm, UIFormSpecialoff::kBuyButton, kSmallPack, End::AfterClosing, 300, false},
        {UIFormCompare::kForm, "bt1", kSmallPack, End::Success, 300, true},
        {UIFormCompare::kForm, "bt3", kBigPack, End::Success, 2000, true},
        {UIFormCompare::kForm, UIFormCompare::kMiddleButton, kMiddlePack, End::Success, 0, false},
        {UIFormCompare::kForm, UIFormCompare::kMiddleButton, kMiddlePack, End::AfterClosing, 0, false},
        {UIFormCompare::kForm, "bt3", kBigPack, End::Failure, 0, true},
        {UIFormDiscount::kForm, UIFormDiscount::kBuyButton, kDiscountPack, End::Success, 500, false},
        {UIFormDiscount::kForm, UIFormDiscount::kBuyButton, kDiscountPack, End::AfterClosing, 500, false},
        {UIFormDiscount::kForm, UIFormDiscount::kBuyButton, kDiscountPack, End::Failure, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} end {}", c.form, c.button, static_cast<int>(c.end)));
        // Fresh packs each time: the outer packs of the three sell once.
        UserProperties::getInstance().valueOffer.compareGift = std::string(c.form) == UIFormCompare::kForm;
        // Done after compareGift is switched, so that load() runs with the offer mode this case
        // needs.
        PaymentLogic::getInstance().reset();
        PaymentLogic::getInstance().load();
        host_->pays.clear();
        // Balances carry over from case to case, so each case measures from its own start. The
        // first begins at 1000 and ends at 1300; the second, a refusal, must then stay at 1300.
        const int gold = data().getGold();
        const int hammers = prop(GamePropsType_Hammer), stripes = prop(GamePropsType_Pre1);
        zq::UIBase* form = open(c.form);
        ASSERT_NE(form, nullptr);
        tap(form, c.button);
        ASSERT_EQ(host_->pays, std::vector<int>{c.payId}) << "one purchase asked of the store";
        // The request is already with the host here, so the answer below arrives when there is no
        // form left to receive it.
        if (c.end == End::AfterClosing) {
            zq::UIManager::getInstance().removePopUpFormByName(c.form);
            ticks(2);
        }
        answer(c.payId, c.end != End::Failure);
        // Sent as a success even after a refusal: a purchase that was turned down is no longer
        // pending, so a late success for it must grant nothing either.
        answer(c.payId, true); // the store says it again
        seconds(0.5f);
        EXPECT_EQ(data().getGold(), gold + c.goldAdded);
        const bool granted = c.end != End::Failure;
        if (c.payId == kMiddlePack) {
            // Two bundles add two hammers, and the single pre-game bundle adds one to the other
            // count. A second grant would show here as four and two.
            EXPECT_EQ(prop(GamePropsType_Hammer), hammers + (granted ? 2 : 0)) << "bundles open into boosters";
            EXPECT_EQ(prop(GamePropsType_Pre1), stripes + (granted ? 1 : 0));
        }
        // The reward pop-up comes from the open form. After closing, the goods still arrive but
        // nothing is shown.
        EXPECT_EQ(popup(RewardPopup::kFormName) != nullptr, c.end == End::Success) << "the form shows what came";
        // Success follows the stillOpen column, a refusal expects the form to be up, and
        // AfterClosing expects it to be gone.
        EXPECT_EQ(popup(c.form) != nullptr, c.end == End::Success ? c.stillOpen : c.end == End::Failure);
        // Long enough for the reward pop-up to play, so that coins added by its animation would
        // show in the check after it.
        seconds(5);
        zq::UIManager::getInstance().removeAllPopUpForm();
        ticks(2);
        EXPECT_EQ(data().getGold(), gold + c.goldAdded) << "the pop-up granted nothing more";
    }
}

TEST_F(ShopFormsTest, TheThreePacksMarkWhatWasBoughtAndCloseWhenTheOfferEnds) {
    auto* form = dynamic_cast<UIFormCompare*>(open(UIFormCompare::kForm));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(shown(form, "or22"));
    tap(form, "bt1");
    answer(kSmallPack, true);
    EXPECT_TRUE(shown(form, "or22"));
    // Either barrier will do: the pay id is disabled or the button refuses touches. The check
    // fails when both would let a second purchase through.
    EXPECT_FALSE(PaymentLogic::getInstance().isPayIDEnable(kSmallPack) &&
                 form->getChildByName("bt1")->getEnableUserTouch());
    // Unlimited-time bundles turn the middle picture to its second face.
    EXPECT_EQ(
        CommonTools::getAnimation(form->getChildByName(UIFormCompare::kMiddlePicture))->getPlayer()->getActionID(), 1);
    EXPECT_TRUE(shown(form, UIFormCompare::kCountdown));
    zq::UIManager::getInstance().removeAllPopUpForm();
    ticks(2);

    // A pack the record lacks is not offered.
    UserProperties::getInstance().valueOffer.gift.resize(1);
    // The start is set 86397 seconds back, which leaves 3 seconds of the 24 hours. The wait of 5
    // seconds below runs past the end.
    UserProperties::getInstance().giftPayStartTime = static_cast<int32_t>(eng::clock::nowSeconds() - 24 * 3600 + 3);
    form = dynamic_cast<UIFormCompare*>(open(UIFormCompare::kForm));
    ASSERT_NE(form, nullptr);
    // The gift list was cut to its first entry, so the form has nothing to put in the middle panel
    // or in or4.
    EXPECT_FALSE(shown(form, UIFormCompare::kMiddlePanel));
    EXPECT_FALSE(shown(form, "or4"));
    seconds(5);
    EXPECT_EQ(popup(UIFormCompare::kForm), nullptr) << "the countdown ran out";
}

TEST_F(ShopFormsTest, OfferItemsFillTheHoldersOfTheirCountAndTheDiscountRowIsCentred) {
    // The holders are numbered in blocks: seven items take 5 to 11, six take 12 to 17, and the
    // block for five begins at 18. Fewer than five items, such as two, start at 18 as well.
    EXPECT_EQ(UIFormSpecialoff::firstHolder(7), 5);
    EXPECT_EQ(UIFormSpecialoff::firstHolder(6), 12);
    EXPECT_EQ(UIFormSpecialoff::firstHolder(5), 18);
    EXPECT_EQ(UIFormSpecialoff::firstHolder(2), 18);
    // Seven items are the largest set tried and use the first block of holders.
    UserProperties::getInstance().valueOffer.gift[0].giftItems = {{ItemType_Gold, 300},
                                                                  {ItemType_Prop1, 1},
                                                                  {ItemType_Prop2, 1},
                                                                  {ItemType_Prop3, 1},
                                                                  {ItemType_Prop5, 1},
                                                                  {ItemType_Prop6, 1},
                                                                  {ItemType_FreePowerMinutes, 120}};
    zq::UIBase* form = open(UIFormSpecialoff::kForm);
    ASSERT_NE(form, nullptr);
    for (int holder = 5; holder <= 11; ++holder)
        EXPECT_EQ(form->getChildByName(fmt::format("tb{}", holder))->getChildren().size(), 1u) << holder;
    // Holder 12 opens the block for six items. It must stay empty, or the layout for seven would
    // have spilled over or filled two blocks.
    EXPECT_TRUE(form->getChildByName("tb12")->getChildren().empty());
    EXPECT_EQ(text(form, UIFormSpecialoff::kPriceLabel), "$ 1.99");
    // The bare number, while the discount form's own label further down carries the percent sign.
    EXPECT_EQ(text(form, UIFormSpecialoff::kDiscountLabel), "60");
    zq::UIManager::getInstance().removeAllPopUpForm();
    ticks(2);

    // The fewer the items, the wider the margin that keeps the row in the middle; four items fill
    // it and need none.
    EXPECT_EQ(UIFormDiscount::itemMargin(2), 60.0f);
    EXPECT_EQ(UIFormDiscount::itemMargin(3), 10.0f);
    EXPECT_EQ(UIFormDiscount::itemMargin(4), 0.0f);
    zq::UIBase* discount = open(UIFormDiscount::kForm);
    ASSERT_NE(discount, nullptr);
    EXPECT_TRUE(data().isFirstPopForm(UIFormDiscount::kShownFlag));
    EXPECT_EQ(text(discount, UIFormDiscount::kPercentLabel), "40%");
    auto* list = discount->getChildByName<zq::UIListView>(UIFormDiscount::kItemList);
    ASSERT_NE(list, nullptr);
    // The list serves as a layout here. With touch left on, the player could drag the centred row
    // out of place.
    EXPECT_FALSE(list->getEnableUserTouch());
}

// Boosters for coins: the coins and the boosters change together, or, when the coins are short, not at all and the
// shop opens instead.
TEST_F(ShopFormsTest, BoostersForCoinsAreWholeOrNotAtAll) {
    struct Case {
        const char* form;
        const char* button;
        int coins;
        GamePropsType type;
        // Both are what really changes hands, so a case that is short of coins has 0 for each.
        // Zero boosters also tells the checks below to expect the shop and no reward pop-up.
        int price, boosters;
    };
    // The short cases hold coins, but too few: 500 against a price of 960, and 700 against 720.
    // They must lose nothing, not even a part.
    const Case cases[] = {
        {UIFormPropShop::kForm, UIFormPropShop::kSmallButton, 1000, GamePropsType_CrossHammer, 400, 3},
        {UIFormPropShop::kForm, UIFormPropShop::kBigButton, 1000, GamePropsType_CrossHammer, 960, 8},
        {UIFormPropShop::kForm, UIFormPropShop::kBigButton, 500, GamePropsType_CrossHammer, 0, 0},
        {UIFormPropShop_Lucky::kForm, UIFormPropShop_Lucky::kBuyButton, 1000, GamePropsType_Hammer, 720, 10},
        {UIFormPropShop_Lucky::kForm, UIFormPropShop_Lucky::kBuyButton, 700, GamePropsType_Hammer, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {} with {} coins", c.form, c.button, c.coins));
        data().setGold(c.coins, false, false);
        const int before = prop(c.type);
        // Names stay in the list until cleared, so without this a shop opened by an earlier case
        // would pass for one opened now.
        opened_.clear();
        // The names are compared as strings because c.form is a plain pointer. The booster shop
        // opens through its own function, which needs the booster kind; the cast gives both
        // branches one type.
        zq::UIBase* form = std::string(c.form) == UIFormPropShop::kForm
                               ? static_cast<zq::UIBase*>(UIFormPropShop::open(c.type))
                               : open(c.form);
        ASSERT_NE(form, nullptr);
        tap(form, c.button);
        EXPECT_EQ(data().getGold(), c.coins - c.price);
        EXPECT_EQ(prop(c.type), before + c.boosters);
        EXPECT_EQ(opened("shop"), c.boosters == 0) << "short of coins: the shop";
        EXPECT_EQ(popup(RewardPopup::kFormName) != nullptr, c.boosters > 0);
        seconds(4);
        EXPECT_EQ(prop(c.type), before + c.boosters) << "the pop-up granted nothing more";
        zq::UIManager::getInstance().removeAllPopUpForm();
        ticks(2);
    }
    EXPECT_EQ(UIFormPropShop_Lucky::itemOf(GamePropsType_Pre3), ItemType_PreProp3);
    EXPECT_EQ(UIFormPropShop_Lucky::itemOf(static_cast<GamePropsType>(9)), static_cast<ItemType>(53));
}

TEST_F(ShopFormsTest, ClosingTheBoosterShopWithoutBuyingIsCountedAndTellsTheLevel) {
    int closed = 0;
    // A bare node stands in for the level. It is put in the scene so that it stays alive while the
    // broadcast is registered to it.
    auto* level = zq::UIBase::create();
    scene_->addChild(level);
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(UIFormPropShop::kClosedRefresh, level,
                                                                   [&closed] { ++closed; });
    // The count lives in the payment singleton and may not start at 0, so the check compares with
    // the value from before.
    const int times = PaymentLogic::getInstance().getPropshopCloseTimes();
    auto* shop = UIFormPropShop::open(GamePropsType_Refresh);
    ASSERT_NE(shop, nullptr);
    // The price depends on the booster: the same small button costs 250 for this kind and 400 for
    // the cross hammer in the test above.
    EXPECT_EQ(text(shop, UIFormPropShop::kSmallPrice), "250");
    tap(shop, UIFormPropShop::kCloseButton);
    seconds(1);
    EXPECT_EQ(popup(UIFormPropShop::kForm), nullptr);
    EXPECT_EQ(PaymentLogic::getInstance().getPropshopCloseTimes(), times + 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopFormsTest, ATierForCoinsNeedsAHundredCoins) {
    // One coin below the price of 100, the closest amount that must still be refused.
    data().setGold(99, false, false);
    zq::UIBase* form = open(UIFormBuyTier::kForm);
    ASSERT_NE(form, nullptr);
    tap(form, UIFormBuyTier::kBuyButton);
    EXPECT_EQ(data().getGold(), 99);
    EXPECT_TRUE(opened("shop"));
    // The form stays under the shop, so the player can come back to it with enough coins.
    EXPECT_NE(popup(UIFormBuyTier::kForm), nullptr);
}

// The test shop's rows: six until more are asked for; a row's purchase shows what the purchase handler granted.
TEST_F(ShopFormsTest, TheTestShopShowsWhatThePurchaseGranted) {
    auto* shop = dynamic_cast<UIFormTestShop*>(open(UIFormTestShop::kForm));
    ASSERT_NE(shop, nullptr);
    auto* list = shop->getChildByName<zq::UIListView>(UIFormTestShop::kList);
    ASSERT_NE(list, nullptr);
    const auto* table = RunDataManager::getInstance().getRunData<RDTestShopData>(RunDataManager::TEST_SHOP);
    ASSERT_NE(table, nullptr);
    const int payId = table->getPayId(0);
    const int gold = data().getGold();
    // Read before the purchase, so the expected goods come from the product's configuration and
    // not from what the handler reports.
    const auto product = PaymentLogic::getInstance().getPayConfig(payId);
    // Started through the payment code without touching a row. The open form must notice the
    // result all the same.
    PaymentLogic::getInstance().pay(payId);
    ticks(1);
    answer(payId, true);
    ticks(2);
    EXPECT_TRUE(shop->hasBought());
    // A product may list coins in more than one entry, so the entries are added up.
    int coins = 0;
    for (const auto& r : product.rewards)
        if (r.item == ItemType_Gold)
            coins += r.num;
    EXPECT_EQ(data().getGold(), gold + coins) << "the product's goods, once";
    EXPECT_NE(popup(RewardPopup::kFormName), nullptr);
}

// Gift codes: the reply is read the same way by both front ends, and an accepted code's goods arrive as one mail.
TEST_F(ShopFormsTest, GiftCodeRepliesBecomeOneMailOrTheFailureTip) {
    // goods is compared only when mail is true; the refused replies leave it empty.
    struct Case {
        const char* reply;
        bool mail;
        std::vector<RewardInfo> goods;
    };
    // A reply without a status is accepted. In the second case id 0 becomes coins, while id 7 and
    // the entry without a number are dropped and the rest still arrives. Status 0, data that is
    // not an array, no usable goods, no data and text that is not JSON each end without mail.
    const Case cases[] = {
        {R"({"status":200,"data":[{"goods_id":"1","goods_num":"3"}]})", true, {{ItemType_Prop1, 3}}},
        {R"({"data":[{"goods_id":"0","goods_num":"500"},{"goods_id":"7","goods_num":"1"},{"goods_id":"2"}]})",
         true,
         {{ItemType_Gold, 500}}},
        {R"({"status":0,"data":[{"goods_id":"1","goods_num":"3"}]})", false, {}},
        {R"({"status":200,"data":{"goods_id":"1","goods_num":"3"}})", false, {}},
        {R"({"status":200,"data":[{"goods_id":"10","goods_num":"3"}]})", false, {}},
        {R"({"status":200})", false, {}},
        {"<html>busy</html>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Emptied for each reply, so that the size checked below counts this reply's mail alone.
        MailSystem::getInstance().setUserMails({});
        EXPECT_EQ(redeem::praseCDCodeInfo(c.reply), c.mail);
        const auto& mails = MailSystem::getInstance().userMails();
        // Has to stop the test on a mismatch, because the checks below read the first mail.
        ASSERT_EQ(mails.size(), c.mail ? 1u : 0u);
        if (c.mail) {
            EXPECT_EQ(mails[0].flag, MailSystem::kRedeemCode);
            EXPECT_EQ(mails[0].rewards, c.goods);
        }
    }
    // An empty code asks nothing of the server and says it did not work.
    zq::UIBase* form = open(UIFormCDkey::kForm);
    ASSERT_NE(form, nullptr);
    // Nothing has been typed, so the code sent is empty.
    tap(form, UIFormCDkey::kSendButton);
    zq::UIBase* tip = popup(redeem::kTipForm);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(shown(tip, redeem::kTipFailure));
    EXPECT_FALSE(shown(tip, redeem::kTipSuccess));
    // The form must take touches again after the failure, or the player could not try another
    // code.
    EXPECT_TRUE(form->isTouchEnable());
}

TEST_F(ShopFormsTest, TheReelPackOpensAtEightReelsPricedByWhatThePlayerPaid) {
    auto& reels = ReelPackSystem::getInstance();
    // The reel state is a singleton, so it is cleared at the start and between prices; reels
    // already counted would otherwise have the pack open too early.
    reels.clear();
    UserProperties::getInstance().reelPack.time = 24;
    // What the player has paid so far on the left, the pack id that must be offered on the right:
    // nothing paid gives 529, 5.00 gives 530 and 9.99 gives 531.
    const std::pair<float, int> prices[] = {{0.0f, 529}, {5.0f, 530}, {9.99f, 531}};
    for (auto [paid, payId] : prices) {
        UserProperties::getInstance().allPayment = paid;
        // Seven reels must leave the start time at 0. The eighth opens the pack, which picks its
        // price and starts its time.
        reels.setReelCount(7);
        EXPECT_EQ(reels.startTime(), 0);
        reels.setReelCount(8);
        EXPECT_EQ(reels.pack().payIdAndroid, payId);
        EXPECT_GT(reels.getPayTime(), 0);
        reels.clear();
    }
    EXPECT_EQ(reels.getPayTime(), 0);
    reels.setReelCount(8);
    // One hour past the pack's window of 24.
    advanceSeconds(25 * 3600);
    // A pack that ran out shows it in three ways: no time left, the last chance flag raised, and
    // the start time back at 0.
    EXPECT_EQ(reels.getPayTime(), 0);
    EXPECT_TRUE(reels.isLastChance());
    EXPECT_EQ(reels.startTime(), 0);
    EXPECT_FALSE(reels.isOpenCollect() || reels.isOpenPay()) << "the feature stays switched off";
    // Put back to nothing paid, as the last price tried left it at 9.99 and a later pack would be
    // priced by that.
    UserProperties::getInstance().allPayment = 0;

    // The collection shows two reels at once and fades in the two new ones.
    reels.clear();
    // Two reels are marked as already seen and the player then has four, so the third and fourth
    // are the new ones.
    reels.setReelCount(2);
    reels.setLassReelCount(2);
    reels.setReelCount(4);
    zq::UIBase* form = open(UIFormCollect::kForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(shown(form, "or6") && shown(form, "or7"));
    EXPECT_FALSE(shown(form, "or8") || shown(form, "or9"));
    // The new reels come one after the other: the first is up by 1.05 seconds, the second not
    // until a later moment that falls before 1.55.
    seconds(1.05f);
    EXPECT_TRUE(shown(form, "or8"));
    EXPECT_FALSE(shown(form, "or9"));
    seconds(0.5f);
    EXPECT_TRUE(shown(form, "or9"));
    // Showing the collection moved the remembered count from 2 to 4.
    EXPECT_EQ(reels.lastReelCount(), 4);
    reels.clear();
}

// The reel pack's gift on its last chance: the first close only warns; a purchase thanks the player, sells the pack
// no more and grants its product once.
TEST_F(ShopFormsTest, TheReelGiftWarnsOnceOnItsLastChanceAndSellsOnce) {
    auto& reels = ReelPackSystem::getInstance();
    reels.clear();
    // A pack of a day's window, so that its opening now leaves it on sale.
    UserProperties::getInstance().reelPack.time = 24;
    reels.setReelCount(8);
    // Raised by hand while the pack is still on sale. Letting the window run out would raise it
    // too, but would end the sale that this test needs.
    reels.setLastChance(true);
    zq::UIBase* gift = open(UIFormGift::kForm);
    ASSERT_NE(gift, nullptr);
    // Opening the form clears the flag, so the warning belongs to this opening and the next one
    // closes normally.
    EXPECT_FALSE(reels.isLastChance()) << "the form took the flag";
    EXPECT_TRUE(shown(gift, UIFormGift::kLastChanceBanner));
    EXPECT_FALSE(shown(gift, UIFormGift::kBanner));
    // The first tap on close is held back and shows the hint; the second one really closes.
    tap(gift, UIFormGift::kCloseButton);
    EXPECT_NE(popup(UIFormGift::kForm), nullptr);
    EXPECT_TRUE(shown(gift, UIFormGift::kLastChanceHint));
    tap(gift, UIFormGift::kCloseButton);
    seconds(0.5f);
    EXPECT_EQ(popup(UIFormGift::kForm), nullptr);

    const int payId = reels.pack().payIdAndroid;
    const int gold = data().getGold();
    gift = open(UIFormGift::kForm);
    ASSERT_NE(gift, nullptr);
    tap(gift, UIFormGift::kBuyButton);
    answer(payId, true);
    // The repeated answer must find no purchase waiting. If it granted again, the balance below
    // would be up by two products.
    answer(payId, true);
    seconds(0.5f);
    EXPECT_EQ(popup(UIFormGift::kForm), nullptr);
    EXPECT_NE(popup(UIFormGift::kThanksForm), nullptr);
    EXPECT_FALSE(PaymentLogic::getInstance().isPayIDEnable(payId));
    int coins = 0;
    for (const auto& r : PaymentLogic::getInstance().getPayConfig(payId).rewards)
        if (r.item == ItemType_Gold)
            coins += r.num;
    // Without coins in the product, granting it twice would leave the balance the same and the
    // next check would prove nothing.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(data().getGold(), gold + coins);
    reels.clear();
}

} // namespace
