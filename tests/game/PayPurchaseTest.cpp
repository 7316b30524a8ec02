// The purchase road: pay, the host's result on one of its threads, the grant on the main thread, once, and on disk
// when the tick ends; and each pack whose form used to grant it.

#include "PayTestSupport.h"

#include "Classes/bridge/Natives.h"

#include <thread>

using namespace qbgame;

namespace {

// The first three ids and kDicePack have rows in kProducts. 500-502 and 600 have none: their price
// and rewards come from the value offer or discount offer that a test installs as a hook.
constexpr int kCoins = 3, kBeginner = 7, kPass = 15, kCompare1 = 500, kCompare2 = 501, kCompare3 = 502;
constexpr int kDiscount = 600, kDicePack = 16;

// The beginner row lists no rewards of its own; what that purchase grants comes from the
// beginnerPack hook in SetUp. Prices are text here and are reported as floats when a purchase is
// credited.
const std::vector<ProductRow> kProducts = {
    {"0.99", 0, kCoins, "payment_3", {{ItemType_Gold, 100}}, ""},
    {"4.99", 1, kBeginner, "payment_7", {}, ""},
    {"9.99", 0, kPass, "payment_15", {{ItemType_Gold, 50}}, ""},
    {"1.99", 0, kDicePack, "payment_16", {{ItemType_DicePack, 2}, {ItemType_BundleProps, 2}}, ""},
};

class PayPurchaseTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Each reported payment becomes "payId:price". fmt prints a float in its shortest exact
        // form, so 0.99f for pay id 3 gives "3:0.99" and not a long tail of digits.
        seam::userProperties().addAllPayment = [this](float price, int payId) {
            payments_.push_back(fmt::format("{}:{}", payId, price));
        };
        // The beginner test expects 500 gold, 1 hammer and 30 * 60 of free power out of these
        // values, so change both together.
        seam::userProperties().beginnerPack = [] { return seam::BeginnerPack{500, 1, 60, 30}; };
        startShop(kProducts);
    }
    // A result from one of the host's threads, as the phone's natives deliver it, then the tick that runs it.
    void hostAnswers(int payId, int status) {
        // The join makes the order fixed: the result comes from a foreign thread, yet the native
        // call has returned before the tick starts, so that tick finds it.
        std::thread([=] { bridge::natives::pr(payId, status); }).join();
        ticks(1);
    }
    // Status 0 is a success and 1 is used for a failure. The tick after pay keeps the request and
    // its answer in different ticks, so a full buy takes two.
    void buy(int payId, int status = 0) {
        PaymentLogic::getInstance().pay(payId);
        ticks(1);
        hostAnswers(payId, status);
    }
    int prop(GamePropsType kind) { return data().getProp(kind); }

    // One entry per payment reported to the user properties, in order, so its size tells how many
    // purchases were credited and an empty list that none was.
    std::vector<std::string> payments_;
};

} // namespace

// Walks one purchase through request, answer, repeated answer and restart. The gold must rise by
// 100 once over all of it.
TEST_F(PayPurchaseTest, ConfirmedPurchaseIsGrantedOnceAndOnDiskWhenItsTickEnds) {
    const int gold = data().getGold();
    PaymentLogic::getInstance().pay(kCoins);
    ticks(1);
    EXPECT_EQ(count("pay 3"), 1);

    hostAnswers(kCoins, 0);
    // The tick inside hostAnswers has already run the grant, so no further wait is needed before
    // these checks.
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_TRUE(data().isPay());
    EXPECT_EQ(payments_, std::vector<std::string>{"3:0.99"});
    EXPECT_EQ(count("trackEvent coins_get action,purchase_100"), 1);
    EXPECT_TRUE(refreshed("payment_3"));
    // Nothing else runs between the tick that granted and the commit.
    EXPECT_EQ(onDisk("Gold"), std::to_string(gold + 100));
    // The gold and the closing of the purchase have to be on disk together. Gold saved while the
    // purchase was still listed as open would let the next run accept a repeated answer and pay
    // out twice.
    EXPECT_EQ(onDisk("PayOpenPurchases"), "");

    // The host says it again: the purchase was closed by the first answer.
    hostAnswers(kCoins, 0);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(payments_.size(), 1u);

    // And the next run does not grant it either.
    restart();
    // load takes the open purchases from the saved data. The list was saved empty, so the answer
    // below matches no purchase and the gold stays at the saved amount.
    PaymentLogic::getInstance().load();
    hostAnswers(kCoins, 0);
    EXPECT_EQ(data().getGold(), gold + 100);
}

TEST_F(PayPurchaseTest, FailedOrUnaskedResultsGrantNothing) {
    // Taken before the purchase starts, so that the comparison at the end covers what pay itself
    // writes as well as what the results write.
    const auto before = snapshot();
    buy(kCoins, 1);
    EXPECT_FALSE(data().isPay());
    // The failure closed the purchase: a late success for it is not taken either.
    hostAnswers(kCoins, 0);
    // This pack was never asked for in the test, so even a success for it must be refused.
    hostAnswers(kBeginner, 0);
    EXPECT_TRUE(payments_.empty());
    EXPECT_FALSE(refreshed("payment_3"));
    auto changed = changedKeys(before);
    // Opening and closing a purchase writes this one key, so it may differ from the snapshot. A
    // change to another key would mean that a refused result had left something behind.
    EXPECT_TRUE(changed.empty() || changed == std::vector<std::string>{"PayOpenPurchases"}) << changed.size();
}

TEST_F(PayPurchaseTest, PurchaseStartedBeforeAKillIsGrantedInTheNextRun) {
    const int gold = data().getGold();
    // The test runs no tick of its own between pay and the restart, so the purchase has to be
    // recorded without waiting for one.
    PaymentLogic::getInstance().pay(kCoins);
    restart();
    // Drops what the singleton holds in memory; the grant below can then only rest on what
    // startShop loads from the saved data.
    PaymentLogic::getInstance().reset();
    // SetUp has already started the shop once. Clearing the calls makes the count below cover the
    // second start alone.
    calls_.clear();
    startShop(kProducts);
    EXPECT_EQ(count("queryPurchases"), 1);
    hostAnswers(kCoins, 0);
    EXPECT_EQ(data().getGold(), gold + 100);
}

TEST_F(PayPurchaseTest, BeginnerPackIsGrantedByThePurchaseAndSwitchesAdsOff) {
    const int gold = data().getGold(), hammer = prop(GamePropsType_Hammer);
    // A precondition: with ads already off, the later check that the purchase switched them off
    // would prove nothing.
    ASSERT_TRUE(ADs::getInstance().isAdsDisplay());
    buy(kBeginner);
    EXPECT_EQ(data().getGold(), gold + 500);
    EXPECT_EQ(prop(GamePropsType_Hammer), hammer + 1);
    // The pack's 30 is in minutes and the saved time in seconds, so 1800 is expected.
    EXPECT_EQ(data().getFreePowerAllTime(), 30 * 60);
    EXPECT_FALSE(PaymentLogic::getInstance().isPayIDEnable(kBeginner));
    EXPECT_FALSE(ADs::getInstance().isAdsDisplay());
    EXPECT_EQ(payments_, std::vector<std::string>{"7:4.99"});
    EXPECT_EQ(onDisk("IsDisplayAD_Full_banner"), "false");
    EXPECT_EQ(onDisk("PayIDEnable_7"), "false");
    // The banner's closing is looked for one tick after the grant, and it must reach the host
    // exactly once.
    ticks(1);
    EXPECT_EQ(count("closeBanner"), 1);
}

// The product row holds two entries, a dice pack and a props bundle, each with a count of 2. The
// bundle stands for one entry of each of the five props below, so each of them rises by 2.
TEST_F(PayPurchaseTest, BundlesOfAProductExpandOnce) {
    const GamePropsType five[] = {GamePropsType_Hammer, GamePropsType_CrossHammer, GamePropsType_ColorHammer,
                                  GamePropsType_Refresh, GamePropsType_Exchange};
    std::map<GamePropsType, int> before;
    for (auto kind : five)
        before[kind] = prop(kind);
    buy(kDicePack);
    for (auto kind : five)
        EXPECT_EQ(prop(kind), before[kind] + 2) << kind;
    EXPECT_TRUE(PaymentLogic::getInstance().isDiceReward(kDicePack));
    EXPECT_FALSE(PaymentLogic::getInstance().isDiceReward(kCoins));
    auto product = PaymentLogic::getInstance().getPayConfig(kDicePack);
    // The dice pack entry stays and the bundle is replaced by five props: 1 + 5 = 6. The list is
    // read after the purchase, so a second expansion during the grant would show here. The check
    // is fatal because the next lines index into the list.
    ASSERT_EQ(product.rewards.size(), 6u);
    EXPECT_EQ(product.rewards[1], RewardInfo(ItemType_Prop1, 2));
    // The prop item types do not run on with the index: the fifth prop, at index 5, is
    // ItemType_Prop6. Do not work out a type from its position.
    EXPECT_EQ(product.rewards[5], RewardInfo(ItemType_Prop6, 2));
}

TEST_F(PayPurchaseTest, PaidPassIsSetByThePurchase) {
    int passPaid = 0;
    seam::newBattlePassManager().setPaidAndSave = [&] { ++passPaid; };
    buy(kPass);
    // The first answer closed the purchase, so this repeat must not set the pass again and the
    // counter stays at 1.
    hostAnswers(kPass, 0);
    EXPECT_EQ(passPaid, 1);
}

TEST_F(PayPurchaseTest, ValueOfferTiersGrantAsTheirFormDidWithTheFormClosed) {
    // One purchase against an installed offer. An empty props list marks a pack that the offer
    // does not sell, and the payment check relies on that, so a sold pack that granted gold alone
    // would need another marker.
    struct Case {
        bool compare;
        int payId;
        bool specialOffBought;
        std::vector<std::pair<GamePropsType, int>> props;
        int gold;
    };
    const std::vector<RewardInfo> tier0{{ItemType_Gold, 200}, {ItemType_Prop1, 1}};
    // With a count of 3 the bundle gives 3 of each prop; the matching case samples two of them,
    // the hammer and the exchange.
    const std::vector<RewardInfo> tier1{{ItemType_BundleProps, 3}};
    const std::vector<RewardInfo> tier2{{ItemType_Prop5, 4}};
    // The special-off flag is expected after tier 0 of the special offer and after the middle tier
    // of "compare", and must stay clear after the other two tiers of "compare".
    const Case cases[] = {
        {false, kCompare1, true, {{GamePropsType_Hammer, 1}}, 200},
        {true, kCompare1, false, {{GamePropsType_Hammer, 1}}, 200},
        {true, kCompare2, true, {{GamePropsType_Hammer, 3}, {GamePropsType_Exchange, 3}}, 0},
        {true, kCompare3, false, {{GamePropsType_Refresh, 4}}, 0},
        {false, kCompare2, false, {}, 0}, // the special offer sells tier 0 alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("compare {} pay id {}", c.compare, c.payId));
        // The flag and the payment list outlive a round. Without clearing them, the first case
        // would leave both set and the following ones would be judged on its results.
        data().setBuySpecialoff(false);
        payments_.clear();
        // Installed anew in each round, since the answer depends on the current case. The grant
        // takes the tiers from this hook, with no form open to supply them.
        seam::userProperties().valueOffer = [&] {
            return seam::ValueOffer{c.compare,
                                    {{kCompare1, 1.99f, tier0}, {kCompare2, 4.99f, tier1}, {kCompare3, 9.99f, tier2}}};
        };
        std::map<GamePropsType, int> before;
        for (auto [kind, n] : c.props)
            before[kind] = prop(kind);
        const int gold = data().getGold();
        buy(c.payId);
        for (auto [kind, n] : c.props)
            EXPECT_EQ(prop(kind), before[kind] + n);
        EXPECT_EQ(data().getGold(), gold + c.gold);
        EXPECT_EQ(data().isBuySpecialoff(), c.specialOffBought);
        // The unsold pack must report no payment at all, besides leaving the gold and the flag as
        // they were.
        EXPECT_EQ(payments_.size(), c.props.empty() ? 0u : 1u);
        // Packs 500-514 have no enable flag: "compare" can sell them again.
        EXPECT_TRUE(PaymentLogic::getInstance().isPayIDEnable(c.payId));
    }
}

TEST_F(PayPurchaseTest, DiscountOfferIsGrantedOnceByThePurchase) {
    // The pay id is in no product row, so both the price 2.99 and the 300 gold have to come from
    // this hook.
    seam::userProperties().discountOffer = [] { return seam::DiscountOffer{kDiscount, 2.99f, {{ItemType_Gold, 300}}}; };
    const int gold = data().getGold();
    buy(kDiscount);
    // A repeated success: the gold, the payment list and the tracked event below must each still
    // show a single grant.
    hostAnswers(kDiscount, 0);
    EXPECT_EQ(data().getGold(), gold + 300);
    EXPECT_EQ(payments_, std::vector<std::string>{"600:2.99"});
    EXPECT_TRUE(data().isFirstPopForm(16));
    EXPECT_EQ(count("trackEvent coins_get action,purchase_300"), 1);
}

TEST_F(PayPurchaseTest, CampaignResultBeforeItsOfferIsGrantedWhenTheListComes) {
    const int gold = data().getGold();
    // The host confirms the purchase before the campaign list is known, so there are no rewards to
    // give yet. The id is kept on disk as a comma-ended entry, "1000,", and the gold does not
    // move.
    buy(kCampaignNewPayer);
    EXPECT_EQ(data().getGold(), gold);
    EXPECT_EQ(onDisk("PayPendingCampaigns"), "1000,");

    const std::string list = R"({"data":[{"cgid":"1000","imgurl":"http://x/a.png","atitle":"spring",
        "saedate":"2024/3/1 00:00-2024/3/31 00:00","goods":[{"goods_id":"0","goods_num":"250"},
        {"goods_id":"7","goods_num":"1"}]}]})";
    auto& payments = PaymentLogic::getInstance();
    // The list names campaign 1000, which is waiting, so parsing it completes the purchase: goods
    // "0" with number "250" is the 250 gold.
    payments.prasePayInfo(list);
    EXPECT_EQ(data().getGold(), gold + 250);
    EXPECT_EQ(payments_, std::vector<std::string>{"1000:1.99"});
    // The entry is the offer key, a dash, the number 1 and a comma. The key is the title followed
    // by the pay id: "spring" and 1000.
    EXPECT_EQ(onDisk("PAYINFOSAVE"), "spring1000-1,");
    EXPECT_EQ(onDisk("PayPendingCampaigns"), "");
    // The waiting list is empty by now, so the same campaign list arriving again grants nothing.
    payments.prasePayInfo(list);
    EXPECT_EQ(data().getGold(), gold + 250);
}

TEST_F(PayPurchaseTest, OfferTitlesCannotLeaveTheFolderOrSplitTheirEntry) {
    // A slash, a dash, a comma and control characters each become an underscore, while dots,
    // spaces and the percent sign stay. "a-b,c" with pay id 1000 gives "a_b_c1000".
    const std::pair<std::string, std::string> cases[] = {
        {"spring", "spring1000"},     {"../../etc/x", ".._.._etc_x1000"},
        {"a-b,c", "a_b_c1000"},       {std::string("t\n\x01"), "t__1000"},
        {"Sale 50%", "Sale 50%1000"},
    };
    for (const auto& [title, key] : cases)
        EXPECT_EQ(PaymentLogic::offerKey(title, kCampaignNewPayer), key) << title;

    // The dash and the comma separate the parts of a saved entry. Left as it was, this title would
    // be cut at its own comma when read back; after the restart and load the entry must still be
    // whole.
    PaymentLogic::getInstance().buyCompleteFunc(PaymentLogic::offerKey("a-b,c", kCampaignNewPayer));
    restart();
    PaymentLogic::getInstance().load();
    EXPECT_EQ(onDisk("PAYINFOSAVE"), "a_b_c1000-1,");
}

TEST_F(PayPurchaseTest, OnlyAPictureIsKeptAsTheOfferPicture) {
    // Built from a list of characters because the data contains zero bytes, at which a conversion
    // from a plain C string would stop.
    const std::string png = {
        '\x89', 'P',    'N',    'G',    '\x0d', '\x0a', '\x1a', '\x0a', 0,      0,      0,      '\x0d', 'I',    'H',
        'D',    'R',    0,      0,      0,      1,      0,      0,      0,      1,      '\x08', '\x06', 0,      0,
        0,      '\x1f', '\x15', '\xc4', '\x89', 0,      0,      0,      '\x0d', 'I',    'D',    'A',    'T',    '\x78',
        '\xda', '\x63', '\x64', '\xf8', '\xcf', '\x50', '\x0f', 0,      '\x03', '\x86', '\x01', '\x80', '\x5a', '\x34',
        '\x7d', '\x6b', 0,      0,      0,      0,      'I',    'E',    'N',    'D',    '\xae', '\x42', '\x60', '\x82'};
    PaymentLogic::PayInfo offer{"spring1000", kCampaignNewPayer, "", {}, 0, 1 << 30};
    const std::string file = PaymentLogic::pictureFile(offer);
    // The file name joins the offer key and the pay id, so the title ends up in a path; that is
    // why the key may hold no slash.
    EXPECT_EQ(file, dir_ + "spring1000_1000.png");
    // A good status is not enough, the body must be a picture too; the next line shows the
    // reverse, a real picture under status 404.
    EXPECT_FALSE(PaymentLogic::keepPicture(offer, 200, "<html>503</html>"));
    EXPECT_FALSE(PaymentLogic::keepPicture(offer, 404, png));
    EXPECT_FALSE(std::filesystem::exists(file));
    // While the picture is not on disk the offer does not count as one that can be bought.
    EXPECT_FALSE(PaymentLogic::getInstance().checkIsCanBeBuy(offer));
    EXPECT_TRUE(PaymentLogic::keepPicture(offer, 200, png));
    EXPECT_TRUE(std::filesystem::exists(file));
    // Only the finished file may remain, with no partial one beside it.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
}

TEST_F(PayPurchaseTest, PricesEnableFlagsAndDefaults) {
    auto& payments = PaymentLogic::getInstance();
    EXPECT_EQ(payments.getPayIDPrice(kBeginner), "$ 4.99");
    EXPECT_EQ(payments.getPayConfig(999).name, "payment_999");
    // An id without a product row still gets a config: its name is built from the id asked for,
    // but payId is -1, which tells it from a real product.
    EXPECT_EQ(payments.getPayConfig(999).payId, -1);
    // 102 resets daily: disabled today, enabled again tomorrow.
    payments.setPayIDEnable(102, false);
    restart();
    payments.load();
    EXPECT_FALSE(payments.isPayIDEnable(102));
    // A whole day forward changes the date whatever the hour. The load that follows is enough to
    // bring the flag back; no restart is needed.
    advanceSeconds(TimeSystem::kSecondsPerDay);
    payments.load();
    EXPECT_TRUE(payments.isPayIDEnable(102));
    // Ids without a flag stay enabled whatever is asked.
    payments.setPayIDEnable(kCompare1, false);
    EXPECT_TRUE(payments.isPayIDEnable(kCompare1));
}

TEST_F(PayPurchaseTest, NotificationDataCarriesRewards) {
    struct Case {
        const char* data;
        bool pending;
        std::vector<RewardInfo> rewards;
    };
    const Case cases[] = {
        {R"({"customkey":"0_100,16_2,53_1,9"})", true, {{ItemType_Gold, 100}, {ItemType_Power, 2}}},
        {R"({"customkey":""})", false, {}},
        {R"({"customkey":5})", false, {}},
        {"not json", false, {}},
    };
    for (const auto& c : cases) {
        // Rewards from the previous row must not carry over, so each row starts from a reset and a
        // fresh load before its message is delivered.
        PaymentLogic::getInstance().reset();
        PaymentLogic::getInstance().loadNotificationData();
        ZormSDK::receiveNotificationDataCallback_(c.data);
        EXPECT_EQ(PaymentLogic::getInstance().hasNotificationReward(), c.pending) << c.data;
        EXPECT_EQ(PaymentLogic::getInstance().getNotificationRewards(), c.rewards) << c.data;
    }
}

TEST_F(PayPurchaseTest, VideoResultsBroadcastByIdAndAlwaysCountForMissions) {
    int missions = 0, videosToday = 0;
    seam::missionSystem().changeMissionTypeFinish = [&](int type, int sub, int value) {
        // Folds the three arguments into one number: type 6, sub 9 and value 1 make 600 + 90 + 1.
        EXPECT_EQ(type * 100 + sub * 10 + value, 691);
        ++missions;
        return 0;
    };
    seam::userProperties().addVideoTimesOneday = [&](bool) { ++videosToday; };
    // The refresh expected for each video id. A null name marks an id for which the daily task
    // refresh must come first instead.
    const std::pair<int, const char*> cases[] = {
        {0, "RewardAD_ADRevival"}, {3, "RewardAD_WatchAD"}, {24, nullptr}, {30, "RewardAD_EventJumpLevel"}};
    for (auto [id, name] : cases) {
        refreshes_.clear();
        ZormSDK::rewardAdCallback_(true, id);
        if (name)
            EXPECT_TRUE(refreshed(name)) << id;
        else
            EXPECT_EQ(refreshes_.front(), "UpdateDailyTaskUI");
        EXPECT_TRUE(refreshed("RefreshADTaskUI"));
    }
    EXPECT_EQ(missions, 4);
    EXPECT_EQ(videosToday, 4);
    refreshes_.clear();
    // A finished video of id 31 still counts for the day, taking the total from 4 to 5, but
    // broadcasts nothing. The failed video after it broadcasts the cancel and does not count, so
    // the list holds that one entry.
    ZormSDK::rewardAdCallback_(true, 31);
    ZormSDK::rewardAdCallback_(false, 3);
    EXPECT_EQ(refreshes_, std::vector<std::string>{"NetStateADCancel"});
    EXPECT_EQ(videosToday, 5);
}
