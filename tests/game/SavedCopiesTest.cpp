// The saved copies of the remote records and the features they reset, the day lists of the payment statistics, and
// what rubbish in any stored value leaves behind.

#include "GameFixture.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

namespace qbgame {
namespace {

using UP = UserProperties;
using AdTimes = UP::AdTimes;

// Notes the user properties and analytics events sent to the host.
class PropertyHost : public TestHost {
public:
    // The maps and the list belong to the fixture. The host only keeps pointers to them, so a test
    // can read or clear them while the host is in use.
    PropertyHost(std::map<int, std::string>* config, std::map<std::string, std::string>* props,
                 std::vector<std::string>* events)
        : TestHost(config), props_(props), events_(events) {}
    // A later value for the same key replaces the earlier one, so a test sees the last report.
    void setUserProperty(const std::string& key, const std::string& value) override { (*props_)[key] = value; }
    // Name and parameters are joined by one space, the form that the purchase test compares from
    // its start.
    void trackEvent(const std::string& name, const std::string& params) override {
        events_->push_back(name + " " + params);
    }

private:
    std::map<std::string, std::string>* props_;
    std::vector<std::string>* events_;
};

// A test sets the remote settings directly on the UserProperties singleton and calls load(), which
// compares them with the copies in the key-value store and resets the features whose settings
// differ. The hooks placed in SetUp record these resets: enabled pay ids, race clears, and the
// properties and events sent to the host. restart() followed by load() then shows what was really
// stored.
class SavedCopiesTest : public GameTest {
protected:
    // The base fixture goes first, and its host is then replaced by the recording one.
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<PropertyHost>(&hostConfig_, &props_, &tracked_));
        // Assigns only the RemoteSettings part of the singleton, so settings made by an earlier
        // test go back to their defaults.
        static_cast<RemoteSettings&>(up()) = RemoteSettings{};
        // Only switching on is noted. A pay id that is switched off leaves no trace in the list.
        seam::paymentLogic().setPayIDEnable = [this](int id, bool on) {
            if (on)
                enabled_.push_back(id);
        };
        seam::chapterSystem().clearData = [this](bool) { ++raceClears_; };
        // A fixed level, so that the reported unlock_levels is known to be 42.
        seam::levelManager().getUnlockLevelId = [] { return 42; };
    }
    static UP& up() { return UP::getInstance(); }
    // Stored days are counted as whole day numbers, so the expected lists are written relative to
    // this one.
    static int today() { return TimeSystem::getInstance()->getDays(); }
    // A remote setting of every compared record away from its defaults.
    static void remoteRecordsOn() {
        up().valueOffer.show = true;
        up().valueOffer.time = 48;
        // Three tiers, of which a later test changes the first and second and adds a fourth.
        up().valueOffer.gift = {giftTier(500, 1.99f), giftTier(501, 4.99f), giftTier(502, 9.99f)};
        up().revivalGift.show = true;
        up().revivalGift.ids = {revivalId(102), revivalId(103)};
        up().discountOffer.show = true;
        up().discountOffer.startTime = 1700000000;
        up().discountOffer.endTime = 1800000000;
        up().race.show = true;
        up().race.startTime = "2024-3-1 10:00:00";
        up().race.duration = 864000;
        up().videoShop.show = true;
        up().videoShop.time = 24;
        up().videoShop.items = {slot(ItemType_Gold, 100), slot(50, 1), slot(16, 2)};
    }
    static user_properties::GiftInfo giftTier(int payId, float price) {
        user_properties::GiftInfo tier;
        tier.payId = payId;
        tier.price = price;
        tier.giftItems = {{ItemType_Gold, 500}};
        return tier;
    }
    static user_properties::RevivalGiftID revivalId(int id) {
        user_properties::RevivalGiftID r;
        r.id = id;
        return r;
    }
    static user_properties::VideoShopItem slot(int kind, int num) {
        user_properties::VideoShopItem item;
        item.reward = {static_cast<ItemType>(kind), num};
        // Only a random-pick kind gets a pick of its own: a slot of kind 50 does, one of kind 16
        // does not.
        item.hasNew = user_properties::isRandomPickKind(static_cast<ItemType>(kind));
        item.times = 3;
        item.cd = 10;
        return item;
    }
    // The day lists as stored texts.
    static std::vector<std::string> dayLists() {
        // The order is active, payment, pay days, pay number. The tests use these positions as
        // indices.
        return {kv().getStringForKey("UserDefault_Last5dActive"), kv().getStringForKey("UserDefault_Last5dPayment"),
                kv().getStringForKey("UserDefault_Last5dPayDays"), kv().getStringForKey("UserDefault_Last5dPayNum")};
    }
    static void wipe() {
        // A copy of the store's entries, so that deleting keys does not disturb the loop over
        // them.
        const auto all = kv().all();
        for (const auto& [key, value] : all)
            kv().deleteValueForKey(key);
    }
    // Needed wherever a random slot is filled, since the choices come from the item rows. The
    // records are built only after the file is read.
    static void shippedTables() {
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        zorm::RunDataManager::getInstance().initDatas();
    }

    std::map<std::string, std::string> props_;
    std::vector<std::string> tracked_;
    std::vector<int> enabled_;
    int raceClears_ = 0;
};

TEST_F(SavedCopiesTest, TheFirstStartRollsOneDayResetsEveryChangedFeatureAndReportsOnce) {
    shippedTables();
    remoteRecordsOn();
    // Both pop-up flags are raised beforehand, so that their being down after load() proves the
    // discount reset.
    data().setFirstPopForm(16, true);
    data().setFirstPopForm(17, true);
    up().load();

    EXPECT_EQ(up().firstStartDays, today());
    // The first start gives each list a single entry for today: active, and nothing paid.
    EXPECT_EQ(dayLists(), (std::vector<std::string>{"1,", "0.000000,", "0,", "0,"}));
    EXPECT_EQ(up().allEnterGameDay, 1);
    // With no orders the average is reported as 0, so no division by the order count may show
    // through.
    EXPECT_EQ(props_["avg_order_price"], "0.000000");
    EXPECT_EQ(props_["unlock_levels"], "42");
    EXPECT_EQ(props_["last_5d_active"], "1");
    // Read with true as the fallback, so false can only come from a stored value.
    EXPECT_FALSE(kv().getBoolForKey("UserDefault_FristUserProperties", true));
    // Video shop: a new period, with the random slot picked from its item's entry.
    EXPECT_TRUE(up().videoShopRefreshed);
    EXPECT_EQ(up().videoShopStartTime, kMonday10am);
    const auto& pick = up().videoShop.items[1].newReward;
    EXPECT_TRUE(pick.item >= 1 && pick.item <= 6 && pick.num == 1) << pick.item;
    // Gift pack, revival ids, discount pop-ups, race.
    EXPECT_EQ(up().giftPayStartTime, kMonday10am);
    // From 10:00 to midnight is 14 hours, or 50400 seconds. The time left runs to the end of the
    // day, not for the 48 set in the offer.
    EXPECT_EQ(up().giftPayRemainingTime, 14 * 3600);
    // The remote tiers name only 500 to 502, yet the reset switches on the whole range of fifteen
    // ids.
    EXPECT_EQ(std::count_if(enabled_.begin(), enabled_.end(), [](int id) { return id >= 500 && id <= 514; }), 15);
    EXPECT_NE(std::find(enabled_.begin(), enabled_.end(), 103), enabled_.end());
    EXPECT_FALSE(data().isFirstPopForm(16));
    EXPECT_FALSE(data().isFirstPopForm(17));
    EXPECT_EQ(raceClears_, 1);

    // The same day again: nothing rolls, nothing resets, nothing is reported.
    props_.clear();
    // Cleared before the second start, so that whatever appears below was sent by it.
    enabled_.clear();
    restart();
    up().load();
    EXPECT_EQ(dayLists(), (std::vector<std::string>{"1,", "0.000000,", "0,", "0,"}));
    EXPECT_TRUE(props_.empty());
    EXPECT_TRUE(enabled_.empty());
    EXPECT_EQ(raceClears_, 1);
    EXPECT_FALSE(up().videoShopRefreshed);
}

TEST_F(SavedCopiesTest, TheVideoShopPickSurvivesARestartInTheSamePeriod) {
    shippedTables();
    remoteRecordsOn();
    up().load();
    const RewardInfo picked = up().videoShop.items[1].newReward;
    // The remote record reads again without a pick of its own.
    struct Case {
        const char* name;
        std::string savedPick; // replaces the saved copy's slot 1 pick; empty: as saved
        RewardInfo expected;
    };
    // Kept unchanged as the starting text of each case, because load() may write the copy again.
    std::string copy = kv().getStringForKey("UserDefault_VideoShop");
    const Case cases[] = {
        {"as saved", "", picked},
        {"a kind the item does not offer", R"("newTypeId":0,"newNum":99999)", RewardInfo{ItemType_Gold, 0}},
        {"a count the item does not offer", R"("newTypeId":1,"newNum":50)", RewardInfo{ItemType_Gold, 0}},
        {"text in place of numbers", R"("newTypeId":"x","newNum":"y")", RewardInfo{ItemType_Gold, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = copy;
        if (!c.savedPick.empty()) {
            // Rebuilds the text of the saved pick. It counts on a picked number of 1, which the
            // items of kind 50 offer.
            std::string from = "\"newTypeId\":" + std::to_string(picked.item) + ",\"newNum\":1";
            // The search starts at the slot of kind 50, so the same fields in the slot before it
            // are not touched.
            auto at = text.find(from, text.find("\"typeId\":50"));
            // A text that was not found would make the replace below throw, so the case stops here
            // and prints the copy.
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, from.size(), c.savedPick);
        }
        kv().setStringForKey("UserDefault_VideoShop", text);
        // Empties the pick in memory, so the one found after the load must come from the saved
        // copy.
        up().videoShop.items[1].newReward = {ItemType_Gold, 0};
        restart();
        up().load();
        // The period goes on in each case. A saved pick that is refused therefore leaves gold with
        // count 0 and no new draw.
        EXPECT_FALSE(up().videoShopRefreshed);
        EXPECT_EQ(up().videoShop.items[1].newReward, c.expected);
    }
}

// Each random-pick kind, the one-hour boosters of kind 51 too, keeps its pick over a restart.
TEST_F(SavedCopiesTest, EveryRandomPickKindKeepsItsPickOverARestart) {
    shippedTables();
    remoteRecordsOn();
    // One slot for each of the three kinds. The items differ from those of the other tests, but
    // the same load stores them.
    up().videoShop.items = {slot(50, 1), slot(51, 1), slot(52, 1)};
    up().load();
    std::vector<RewardInfo> picked;
    for (const auto& item : up().videoShop.items)
        picked.push_back(item.newReward);
    // Makes sure that kind 51 really gave a one-hour booster, or the case named above would go
    // untested.
    EXPECT_TRUE(RewardInfo::isOneHourKind(picked[1].item)) << picked[1].item;
    for (auto& item : up().videoShop.items)
        item.newReward = {ItemType_Gold, 0};
    restart();
    up().load();
    EXPECT_FALSE(up().videoShopRefreshed);
    for (std::size_t i = 0; i < picked.size(); ++i) {
        // Kind and count are compared one by one, so the one-hour flag of the pick is left out of
        // this check.
        EXPECT_EQ(up().videoShop.items[i].newReward.item, picked[i].item) << i;
        EXPECT_EQ(up().videoShop.items[i].newReward.num, picked[i].num) << i;
    }
}

TEST_F(SavedCopiesTest, OnlyTheComparedMembersOfARecordRestartItsFeature) {
    remoteRecordsOn();
    // The first load stores the copies that the first case is compared with.
    up().load();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool giftRestarts, discountPops, raceClears;
    };
    // A change in the level, a tier past the third, the discount price or a race award is passed
    // over. The first three tiers' prices and item counts, the interval, the discount's end and
    // the race's start do count.
    const Case cases[] = {
        {"gift level only", [] { up().valueOffer.level = 30; }, false, false, false},
        {"a fourth gift tier", [] { up().valueOffer.gift.push_back(giftTier(503, 19.99f)); }, false, false, false},
        {"a gift price", [] { up().valueOffer.gift[1].price = 5.99f; }, true, false, false},
        {"a gift item count", [] { up().valueOffer.gift[0].giftItems[0].num = 600; }, true, false, false},
        {"the gift interval", [] { up().valueOffer.interval = 2; }, true, false, false},
        {"a discount price", [] { up().discountOffer.price = 0.99f; }, false, false, false},
        {"the discount end", [] { up().discountOffer.endTime += 60; }, false, true, false},
        {"a race award", [] { up().race.award1 = "0-500"; }, false, false, false},
        {"the race start", [] { up().race.startTime = "2024-3-2 10:00:00"; }, false, false, true},
    };
    // The changes add up over the cases. Each load compares with the copy left by the one before,
    // so only the newest change can set off a reset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Moves the clock on, so that a start time equal to now can only have been set by the load
        // below.
        advanceSeconds(5);
        // Raised again for each case, since an earlier reset may have taken it down.
        data().setFirstPopForm(16, true);
        // The counter runs over the whole test, so only its growth during this load matters.
        int clears = raceClears_;
        up().load();
        EXPECT_EQ(up().giftPayStartTime == eng::clock::nowSeconds(), c.giftRestarts);
        EXPECT_EQ(!data().isFirstPopForm(16), c.discountPops);
        EXPECT_EQ(raceClears_ - clears, c.raceClears ? 1 : 0);
    }
}

TEST_F(SavedCopiesTest, ChangedVideoLimitsStartTheirDailyCountersAgain) {
    up().videoLimits = {{UP::TimesCDType::MapVideo, {3, 10}},
                        {UP::TimesCDType::TowerVideo, {2, 5}},
                        {UP::TimesCDType::ActivityVideo, {1, 0}}};
    // Stores the limits for the first time. The counters are set after it, so this first
    // comparison cannot clear them.
    up().load();
    EXPECT_EQ(kv().getStringForKey("UserDefault_TVVideo"), R"({"times":3,"cd":10})");
    for (const char* counter : {"mapTv", "towerTlVideo", "eventTlVideo"})
        data().setTimes(counter, 2);
    data().setLastClickTimes("mapTv", 1000);
    // Changes the tower's wait from 5 to 6 and nothing else. Its counter goes back to 0 while the
    // other two keep their 2.
    up().videoLimits[UP::TimesCDType::TowerVideo].cd = 6;
    up().load();
    EXPECT_EQ(data().getTimes("mapTv"), 2);
    EXPECT_EQ(data().getLastClickTimes("mapTv"), 1000);
    EXPECT_EQ(data().getTimes("towerTlVideo"), 0);
    EXPECT_EQ(data().getTimes("eventTlVideo"), 2);
    EXPECT_EQ(kv().getStringForKey("UserDefault_LifeVideo"), R"({"times":2,"cd":6})");
    // A changed number of times counts as well as a changed wait, and clears both the counter and
    // the time of the last click.
    up().videoLimits[UP::TimesCDType::MapVideo].times = 4;
    up().load();
    EXPECT_EQ(data().getTimes("mapTv"), 0);
    EXPECT_EQ(data().getLastClickTimes("mapTv"), 0);
}

TEST_F(SavedCopiesTest, TheDayListsRollOnAndKeepTheLastFiveDays) {
    const int t = today();
    struct Case {
        const char* name;
        std::map<std::string, std::string> stored;
        std::vector<std::string> lists; // active, payment, pay days, pay num
        // The day number of the lists' first entry. It moves on when old days fall off, from t-5
        // to t-4 with the sixth entry, and back when shorter lists are filled up in front, from
        // t-1 to t-3 with three stored entries.
        int firstStartDays;
        int enterDays; // allEnterGameDay after
    };
    auto days = [&](int d) { return std::to_string(d); };
    // Days without a start get 0 and today gets 1. With a first day of t-3 and one stored entry,
    // t-2 and t-1 are added empty and then today, which gives 1,0,0,1. Only five days are kept, so
    // after a year away the old entry is gone and four empty days stand before today.
    const Case cases[] = {
        {"three days away",
         {{"UserDefault_FirstStartDays", days(t - 3)},
          {"UserDefault_Last5dActive", "1,"},
          {"UserDefault_Last5dPayment", "1.990000,"},
          {"UserDefault_Last5dPayDays", "1,"},
          {"UserDefault_Last5dPayNum", "1,"},
          {"UserDefault_AllEnterGameDayUP", "1"}},
         {"1,0,0,1,", "1.990000,0.000000,0.000000,0.000000,", "1,0,0,0,", "1,0,0,0,"},
         t - 3,
         2},
        {"trimmed at six",
         {{"UserDefault_FirstStartDays", days(t - 5)},
          {"UserDefault_Last5dActive", "1,1,1,1,1,"},
          {"UserDefault_Last5dPayment", "1.000000,2.000000,0.000000,0.000000,0.000000,"},
          {"UserDefault_Last5dPayDays", "1,1,0,0,0,"},
          {"UserDefault_Last5dPayNum", "1,1,0,0,0,"}},
         {"1,1,1,1,1,", "2.000000,0.000000,0.000000,0.000000,0.000000,", "1,0,0,0,0,", "1,0,0,0,0,"},
         t - 4,
         1},
        {"a year away",
         {{"UserDefault_FirstStartDays", days(t - 365)}, {"UserDefault_Last5dActive", "1,"}},
         {"0,0,0,0,1,", "0.000000,0.000000,0.000000,0.000000,0.000000,", "0,0,0,0,0,", "0,0,0,0,0,"},
         t - 4,
         1},
        {"a first day far in the past is rubbish",
         {{"UserDefault_FirstStartDays", "-2147483648"}},
         {"0,0,0,0,1,", "0.000000,0.000000,0.000000,0.000000,0.000000,", "0,0,0,0,0,", "0,0,0,0,0,"},
         t - 4,
         1},
        {"a clock set back rolls nothing",
         {{"UserDefault_FirstStartDays", days(t + 2)}, {"UserDefault_Last5dActive", "1,1,"}},
         {"1,1,", "", "", ""},
         t + 2,
         1},
        // The last start was two days ahead of today's clock: the lists and their first day stay as they are, so
        // that the clock's return to that day counts no new day.
        {"a clock set back within the lists rolls nothing",
         {{"UserDefault_FirstStartDays", days(t - 2)},
          {"UserDefault_Last5dActive", "1,1,1,1,1,"},
          {"UserDefault_Last5dPayment", "0.000000,0.000000,0.000000,0.000000,1.990000,"},
          {"UserDefault_Last5dPayDays", "0,0,0,0,1,"},
          {"UserDefault_Last5dPayNum", "0,0,0,0,1,"}},
         {"1,1,1,1,1,", "0.000000,0.000000,0.000000,0.000000,1.990000,", "0,0,0,0,1,", "0,0,0,0,1,"},
         t - 2,
         1},
        {"unequal lists are padded in front",
         {{"UserDefault_FirstStartDays", days(t - 1)},
          {"UserDefault_Last5dActive", "1,"},
          {"UserDefault_Last5dPayNum", "4,3,2,"}},
         {"0,0,1,1,", "0.000000,0.000000,0.000000,0.000000,", "0,0,0,0,", "4,3,2,0,"},
         t - 3,
         1},
        {"letters in the lists",
         {{"UserDefault_FirstStartDays", "abc"},
          {"UserDefault_Last5dActive", "x,y,"},
          {"UserDefault_Last5dPayment", "nan,inf,"}},
         {}, // only: no crash, and the lists end on today
         0,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys of the case before would otherwise be read together with the ones stored here.
        wipe();
        restartWith(c.stored);
        up().load();
        const auto& u = up();
        const std::size_t n = u.last5dActive.size();
        // The four lists are read side by side by position, so they must have equal length, with
        // at least today's entry, even after unreadable input.
        EXPECT_TRUE(n >= 1 && u.last5dPayment.size() == n && u.last5dPayDays.size() == n && u.last5dPayNum.size() == n);
        // The case with letters fixes no exact lists, only the lengths checked above.
        if (c.lists.empty())
            continue;
        auto lists = dayLists();
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (!c.lists[i].empty()) {
                EXPECT_EQ(lists[i], c.lists[i]) << i;
            }
        EXPECT_EQ(u.firstStartDays, c.firstStartDays);
        // A negative number marks a case that does not fix the count of days.
        if (c.enterDays >= 0) {
            EXPECT_EQ(u.allEnterGameDay, c.enterDays);
        }
    }
}

TEST_F(SavedCopiesTest, PurchasesCountOnTodaysEntryAndAFreeOneCountsNothing) {
    up().load();
    // Taken after the load, so that its own writes are not counted as changes made by the
    // purchase.
    auto before = snapshot();
    tracked_.clear();
    up().addAllPayment(0, 9);
    EXPECT_TRUE(changedKeys(before).empty());
    EXPECT_TRUE(tracked_.empty());
    up().addAllPayment(1.99f, 9);
    up().addAllPayment(1.99f, 10);
    // Two purchases on one day count as two in the pay number but as one paid day.
    EXPECT_EQ(dayLists()[3], "2,");
    EXPECT_EQ(dayLists()[2], "1,");
    // 1.99 twice is 3.98. Float sums are not exact, so a small difference is allowed.
    EXPECT_NEAR(up().last5dPayment.back(), 3.98f, 1e-5);
    EXPECT_EQ(up().allPayNum, 2);
    EXPECT_NEAR(kv().getFloatForKey("UserDefault_DailyPayNum"), 3.98f, 1e-5);
    ASSERT_FALSE(tracked_.empty());
    // A search from the back that may only match at position 0 tests how the text starts, and
    // leaves open what follows the total.
    EXPECT_EQ(tracked_.back().rfind("pay_records pay_times,2,pay_id,10,pay_total,3.98", 0), 0u) << tracked_.back();
    // The total of 3.98 over two orders gives 1.99.
    EXPECT_EQ(props_["avg_order_price"], "1.990000");
    // A restart keeps them.
    restart();
    up().load();
    EXPECT_EQ(up().allPayNum, 2);
    // After the restart today's sum has to be taken from what the two purchases stored.
    EXPECT_NEAR(up().todayPayment, 3.98f, 1e-5);
}

TEST_F(SavedCopiesTest, RubbishInAStoredValueLeavesThatValueAtItsDefault) {
    remoteRecordsOn();
    struct Case {
        const char* key;
        const char* text;
        std::function<void()> check;
    };
    // In the show times only 1_2 is a whole pair of numbers, and it must be read in spite of its
    // broken neighbours. A copy of a record that cannot be read counts as different, so its
    // feature starts again.
    const Case cases[] = {
        {"UserDefault_AllPayment", "nan", [] { EXPECT_EQ(up().allPayment, 0); }},
        {"UserDefault_AllPayment", "abc", [] { EXPECT_EQ(up().allPayment, 0); }},
        {"UserDefault_AllPayNum", "12x", [] { EXPECT_GE(up().allPayNum, 0); }},
        {"UserDefault_ShowTimes", "x_y,1_2,,_,", [] { EXPECT_EQ(up().getShowTimes(AdTimes::RetryVideo), 2); }},
        {"UserDefault_TurntableStartTime", "x9", [] { EXPECT_EQ(up().turntableStartTime, 0); }},
        {"UserDefault_Last5dPayment", "nan,inf,", [] { EXPECT_EQ(up().getAddVector(up().last5dPayment, 0), 0); }},
        {"UserDefault_TVVideo", "[1,2]",
         [] {
             // An array in place of the object gives 0 for both members.
             EXPECT_EQ(up().tvVideo, (UP::TimesCD{0, 0}));
         }},
        {"UserDefault_VideoShop", "{\"show\":tr", [] { EXPECT_TRUE(up().videoShopRefreshed); }},
        {"UserDefault_GiftPay2", "[]", [] { EXPECT_EQ(up().giftPayStartTime, eng::clock::nowSeconds()); }},
        {"UserDefault_RevivalGift", R"({"show":1,"revivalgift":"102"})",
         [] { EXPECT_TRUE(up().revivalGiftSaved == up().revivalGift); }},
        {"Userdefault_Chapter", R"({"show":true,"start_time":7,"duration":"x"})",
         [] { EXPECT_TRUE(up().raceSaved == up().race); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Each case stores its one key alone, so the result cannot depend on another value.
        wipe();
        restartWith({{c.key, c.text}});
        up().load();
        // The checks read the singleton, so they have to wait until load() has taken in the stored
        // text.
        c.check();
    }
}

TEST_F(SavedCopiesTest, CountersStoreAtOnce) {
    up().load();
    up().setShowTimes(AdTimes::LuckyWheel, 4);
    up().setTimes("videoShop1", 2);
    up().setLastClickTimes("videoShop1", 1234);
    up().setTurntableStartTime(99);
    up().setGiftPayEveryDayFristLose(false);
    up().addInterTimesOneday(true);
    up().addVideoTimesOneday(true);
    // No save call stands between the setters and the restart, so each setter must have stored its
    // value by itself.
    restart();
    up().load();
    EXPECT_EQ(up().getShowTimes(AdTimes::LuckyWheel), 4);
    EXPECT_EQ(up().getTimes("videoShop1"), 2);
    EXPECT_EQ(up().getLastClickTimes("videoShop1"), 1234);
    EXPECT_EQ(up().turntableStartTime, 99);
    EXPECT_FALSE(up().giftPayFirstLose);
    EXPECT_EQ(up().interTimesOneday, 1);
    EXPECT_EQ(up().videoTimesOneday, 1);
    // Numbers are reported as text with six decimals, counts too.
    EXPECT_EQ(props_["video_times_oneday"], "1.000000");
    up().clearDailyPayNum();
    // The fallback is -1, so 0 shows that a zero was written and not that the key is gone.
    EXPECT_EQ(kv().getFloatForKey("UserDefault_DailyPayNum", -1), 0);
}

TEST_F(SavedCopiesTest, TheServicesBelowReadTheRecordsThroughTheirSlots) {
    // The list is indexed by the interstitial kinds, so it needs its entries before the lines
    // below write to them.
    up().levelAds.assign(4, {});
    up().levelAds[UP::VictoryInter].show = true;
    up().levelAds[UP::VictoryInter].level = 12;
    up().levelAds[UP::VictoryInter].times = 3;
    up().levelAds[UP::FailInter].level = 20;
    up().openInter.show = true, up().openInter.time = 4, up().openInter.times = 2;
    up().exitInter.show = true, up().exitInter.times = 5;
    up().homeCustom.times = 30;
    up().videoLimits[UP::TimesCDType::MapVideo] = {6, 15};
    up().backMoves = 5;
    up().utcTimeOffset = -120;
    up().beginnerPack.gold = 500, up().beginnerPack.unlimitedLife = 30;
    remoteRecordsOn();
    up().discountOffer.payId = 520, up().discountOffer.price = 2.99f;
    // Fills the slots through which other services ask. They read the records at the time of the
    // call, as the cleared list at the end shows.
    UP::connectSeams();
    auto& slots = seam::userProperties();
    using K = seam::InterKind;
    // Flattens a rule to show, level, times and time, so that one comparison covers the four
    // values.
    auto rule = [&](K kind) {
        auto r = slots.interRule(kind);
        return std::vector<int>{r.show, r.level, r.times, r.time};
    };
    // Victory takes its values from its own entry. No time was set there, so the last number is 0.
    EXPECT_EQ(rule(K::Victory), (std::vector<int>{1, 12, 3, 0}));
    EXPECT_EQ(rule(K::Fail), (std::vector<int>{0, 20, 0, 0}));
    EXPECT_EQ(rule(K::Open), (std::vector<int>{1, 0, 2, 4}));
    EXPECT_EQ(rule(K::Exit), (std::vector<int>{1, 0, 5, 0}));
    // Only the number of times was set for this kind, so it stays switched off with 30 times.
    EXPECT_EQ(rule(K::HomeCustom), (std::vector<int>{0, 0, 30, 0}));
    EXPECT_EQ(slots.freeVideoLimits(), (std::pair{6, 15}));
    EXPECT_EQ(slots.returnPlayerBackMoves(), 5);
    EXPECT_EQ(slots.utcTimeOffsetMinutes(), -120);
    EXPECT_EQ(slots.beginnerPack().gold, 500);
    EXPECT_EQ(slots.beginnerPack().unlimitedLife, 30);
    auto offer = slots.valueOffer();
    ASSERT_EQ(offer.tiers.size(), 3u);
    EXPECT_EQ(offer.tiers[1].payId, 501);
    // The slot hands over the tier's items as plain rewards, here the 500 gold that giftTier puts
    // in.
    EXPECT_EQ(offer.tiers[1].items, (std::vector<RewardInfo>{{ItemType_Gold, 500}}));
    EXPECT_EQ(slots.discountOffer().payId, 520);
    // The day lists need today's entry before a purchase can be added to it.
    up().load();
    slots.addAllPayment(0.99f, 1);
    EXPECT_EQ(up().allPayNum, 1);
    // Levels ads not read yet: no interstitial.
    up().levelAds.clear();
    // The slot must see that the entry is missing before it reads it, and then answers with a rule
    // that is switched off.
    EXPECT_FALSE(slots.interRule(K::Victory).show);
}

} // namespace
} // namespace qbgame
