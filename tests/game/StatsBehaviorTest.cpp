// Behaviour statistics: the user type, the stored values across restarts and midnight, the per-level loss counts,
// the mail box and the per-day combination events.

#include "StatsFixture.h"

#include "engine/core/Scheduler.h"

namespace qbgame {
namespace {

using I = zorm::RDGameTrait::Index;
using zorm::EveryLevelInfo;
using zorm::SaveType;
using zorm::StorageType;
using zorm::UserType;

// 2024-03-04 23:59:00 UTC, a minute before midnight.
constexpr int64_t kBeforeMidnight = kMonday10am + 14 * 3600 - 60;
constexpr int kSecondsPerDay = 86400;

// Each test begins with the services started on the fixture's clock. A test changes values through
// behavior() or record(), calls restartRun() to load again what was stored, and moves the clock
// with advanceSeconds() when the calendar day matters.
class StatsBehaviorTest : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        startServices();
    }
    // Reads the raw text of one entry, past the typed getters. A missing entry leaves the text
    // untouched, so "<absent>" tells it apart from an entry that holds an empty string.
    std::string stored(StorageType table, uint32_t key0, uint32_t key1) {
        std::string text = "<absent>";
        record().table(table).get(key0, key1, text);
        return text;
    }
};

// The day index counts from the first day, starting at 0, while recordedDays includes the first
// day. One day later they are therefore 1 and 2.
TEST_F(StatsBehaviorTest, EnteredDaysCountOncePerCalendarDay) {
    int today = TimeSystem::getInstance()->getDays();
    EXPECT_EQ(record().get(I::firstDay), today);
    EXPECT_EQ(record().get(I::enterDays), 1);
    EXPECT_EQ(paramsOf("AppStartEach"), "default,default");
    restartRun();
    EXPECT_EQ(record().get(I::enterDays), 1) << "same day";
    advanceSeconds(kSecondsPerDay);
    restartRun();
    EXPECT_EQ(record().get(I::enterDays), 2);
    EXPECT_EQ(record().get(I::firstDay), today);
    EXPECT_EQ(record().dayIndex(), 1);
    EXPECT_EQ(record().recordedDays(), 2);
}

// The type follows the truncated total, not the number of payments: one payment of 0.99 leaves the
// default type, totals of 6 and 9 give the middle one and 10 gives the big one. The steps build on
// each other, so their order matters.
TEST_F(StatsBehaviorTest, PaymentsSetTheUserType) {
    struct Step {
        float amount;
        int totalPay, smallPays, bigPays;
        UserType type;
    };
    // Each new total is the old integer total plus the amount, cut to an integer: 0 + 2.5 gives 2,
    // then 6, 9, and 9 + 1.2 gives 10. The exact sum would be 11.69. In these steps 2.5 counts as
    // a small payment and 3 as a big one.
    const Step steps[] = {
        {0.99f, 0, 1, 0, UserType::UserDefault}, // each sum truncates, so this adds nothing
        {2.5f, 2, 2, 0, UserType::UserSmallPay}, {4.f, 6, 2, 1, UserType::UserMiddlePay},
        {3.f, 9, 2, 2, UserType::UserMiddlePay}, {1.2f, 10, 3, 2, UserType::UserBigPay},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.amount);
        behavior().recordPayBehavior(step.amount);
        EXPECT_EQ(record().get(I::totalPay), step.totalPay);
        EXPECT_EQ(record().get(I::smallPays), step.smallPays);
        EXPECT_EQ(record().get(I::bigPays), step.bigPays);
        EXPECT_EQ(behavior().getUserType(), step.type);
    }
    EXPECT_EQ(record().get(I::todayPay), 10);
    EXPECT_TRUE(behavior().isPayUserType());
    restartRun();
    EXPECT_EQ(record().get(I::storedUserType), static_cast<int>(UserType::UserBigPay));
    EXPECT_EQ(record().get(I::totalPay), 10);
}

// The ratio is completed videos divided by ads shown, in integers. Three of each give 1 and the
// strong video type; a fourth ad gives 0, and the type falls back to free, so it is worked out
// anew after each record and can go down as well as up.
TEST_F(StatsBehaviorTest, VideoRatioAndVideosPerDaySetTheUserType) {
    for (int i = 0; i < 3; ++i)
        behavior().recordADShowBehavior();
    EXPECT_EQ(behavior().getUserType(), UserType::UserFree);
    for (int i = 0; i < 3; ++i)
        behavior().recordVideoCompleteBehavior();
    EXPECT_EQ(record().get(I::videoRatio), 1);
    EXPECT_EQ(record().get(I::videosPerDay), 3);
    EXPECT_EQ(record().get(I::adsPerDay), 3);
    EXPECT_EQ(behavior().getUserType(), UserType::UserStrongvideo);
    behavior().recordADShowBehavior();
    EXPECT_EQ(record().get(I::videoRatio), 0) << "3 / 4 truncates";
    EXPECT_EQ(behavior().getUserType(), UserType::UserFree);
    EXPECT_EQ(record().get(I::todayAdsShown), 4);
    EXPECT_EQ(record().get(I::todayVideos), 3);
}

// Fills the slots directly, saves everything and restarts on the same day, so the daily values
// must come back along with the lifetime ones. A new stored index belongs in the matching list
// here.
TEST_F(StatsBehaviorTest, EveryStoredValueSurvivesARestartAndTheOthersDoNot) {
    const I lifetime[] = {I::totalPay,        I::videoRatio,          I::adsShown,           I::adsPerDay,
                          I::videosCompleted, I::videosPerDay,        I::smallPays,          I::bigPays,
                          I::stored17,        I::passAdsShown,        I::stored19,           I::stored20,
                          I::stored21,        I::enterDays,           I::stored26,           I::stored27,
                          I::stored28,        I::rewardVideoRequests, I::stored30,           I::revivals,
                          I::boostersUsed,    I::videoOffersShown,    I::videoOffersClicked, I::rewardsFromVideo};
    const I dailyCounts[] = {I::todayAdsShown, I::todayVideos, I::todayPay,
                             I::today22,       I::today23,     I::todayRewardVideos};
    const I dailyFlags[] = {I::enteredToday, I::todaySignIn7Done, I::todaySignIn7Shown};
    const I runOnly[] = {I::winCount, I::loseCount, I::winStreak, I::loseStreak};
    for (I i : lifetime)
        record().at(i) = 100 + i;
    for (I i : dailyCounts)
        record().at(i) = 200 + i;
    for (I i : dailyFlags)
        record().at(i) = 1;
    // A new day starts this flag at 1, so only a 0 proves that the stored value was read back.
    record().at(I::todayDiscountRevive) = 0;
    for (I i : runOnly)
        record().at(i) = 7;
    behavior().setPlayerName("Mira");
    behavior().save(SaveType::All);
    restartRun();
    for (I i : lifetime)
        EXPECT_EQ(record().get(i), 100 + i) << i;
    for (I i : dailyCounts)
        EXPECT_EQ(record().get(i), 200 + i) << i;
    for (I i : dailyFlags)
        EXPECT_EQ(record().get(i), 1) << i;
    EXPECT_EQ(record().get(I::todayDiscountRevive), 0);
    for (I i : runOnly)
        EXPECT_EQ(record().get(i), 0) << i;
    // The name is not stored. With a record present the getter returns its empty name, not the
    // fallback passed in.
    EXPECT_EQ(behavior().getPlayerName("?"), "");
    // The total pay set above is at least 100, well over the 10 that makes a big payer.
    EXPECT_EQ(record().get(I::storedUserType), static_cast<int>(UserType::UserBigPay)) << "recomputed at start";
    // The date is written with the year counted from 1900 and the month from 0, so 4 March 2024
    // reads 124/2/4.
    EXPECT_EQ(stored(StorageType::EveryDayBehavior, 0, zorm::RDBehaviorData::kDateKey), "124/2/4");
}

// A run that crosses midnight keeps writing under the day it started on, so the new day still counts as a new day
// (not entered, sign-in not yet claimed) at the next start.
TEST_F(StatsBehaviorTest, ARunPastMidnightWritesUnderTheDayItStartedOn) {
    // The services must be down before the clock is set, so that the next start takes its day from
    // the new time.
    resetServices();
    eng::clock::startAt(kBeforeMidnight);
    advanceSeconds(2 * kSecondsPerDay); // a later first start than the fixture's, on a fresh record
    restartRun();
    int startDay = record().dayIndex();
    record().at(I::todaySignIn7Done) = 1;
    behavior().save(SaveType::EveryDay);

    // Two minutes lead from 23:59 to 00:01 with no restart, so the ad and the video below happen
    // on the next calendar day but are expected under startDay.
    advanceSeconds(120);
    behavior().recordADShowBehavior();
    behavior().recordVideoCompleteBehavior();
    EXPECT_EQ(stored(StorageType::EveryDayBehavior, startDay, 1), "1");
    EXPECT_EQ(stored(StorageType::EveryDayBehavior, startDay, 11), "1");
    EXPECT_EQ(stored(StorageType::EveryDayBehavior, startDay + 1, 6), "<absent>");
    // Taken before the restart, because the start itself counts the new day.
    int enterDays = record().get(I::enterDays);

    restartRun();
    EXPECT_EQ(record().dayIndex(), startDay + 1);
    EXPECT_EQ(record().get(I::enterDays), enterDays + 1);
    EXPECT_FALSE(record().flag(I::todaySignIn7Done));
    EXPECT_EQ(record().get(I::todayAdsShown), 0);
    EXPECT_EQ(record().get(I::todayVideos), 0);
    // The lifetime count keeps the ad that was filed under the old day, while the daily counts
    // above start again from 0.
    EXPECT_EQ(record().get(I::adsShown), 1);
    EXPECT_TRUE(record().flag(I::todayDiscountRevive)) << "a new day offers the discount revival again";
}

// The record has one slot per kind of count, shared by all levels. Saving copies the slots to the
// given level's entry and loading overwrites them from it, so the right level has to be loaded
// before its counts are read.
TEST_F(StatsBehaviorTest, LevelLossCountsPerLevel) {
    // The template argument picks the slot in the record and the second argument the field in the
    // level's entry; the two have to name the same count.
    auto load = [](int level) {
        behavior().loadLevelBehavior<I::levelFails>(level, EveryLevelInfo::LevelFails);
        behavior().loadLevelBehavior<I::levelFailsForOffer>(level, EveryLevelInfo::LevelFailsForOffer);
    };
    auto save = [](int level) {
        behavior().saveLevelBehavior<I::levelFails>(level, EveryLevelInfo::LevelFails);
        behavior().saveLevelBehavior<I::levelFailsForOffer>(level, EveryLevelInfo::LevelFailsForOffer);
    };
    record().at(I::levelFails) = 3;
    record().at(I::levelFailsForOffer) = 2;
    save(5);
    save(0); // no level: nothing written
    record().at(I::levelFails) = 1;
    record().at(I::levelFailsForOffer) = 1;
    save(6);
    restartRun();
    load(5);
    EXPECT_EQ(record().get(I::levelFails), 3);
    EXPECT_EQ(record().get(I::levelFailsForOffer), 2);
    load(7); // no entry: the previous level's counts stay
    EXPECT_EQ(record().get(I::levelFails), 3);
    load(6);
    EXPECT_EQ(record().get(I::levelFails), 1);
    EXPECT_EQ(record().table(StorageType::EveryLevelBehavior).data().count(0), 0u);
}

// A mail's rewards are stored as parallel comma-ended lists, one text per property: amounts 50 and
// 2 become "50,2," and their flags "false,true,". Reading has to join them again by position.
TEST_F(StatsBehaviorTest, MailBoxRoundTrip) {
    // The second mail has no rewards; it must come back as a mail of its own and not vanish with
    // its empty lists.
    std::vector<stats::StoredMail> mails = {
        {2, {{ItemType_Gold, 50, false}, {static_cast<ItemType>(3), 2, true}}},
        {0, {}},
    };
    std::vector<stats::StoredMail> loaded;
    // Tells a call with an empty list from no call at all, which the last check depends on.
    bool loadedCalled = false;
    // Saving asks this hook for the mails and a start hands the stored ones to setMails. It
    // captures by reference, so later changes to the local list are what the next save sees.
    stats::hooks().mails = [&] { return mails; };
    stats::hooks().setMails = [&](std::vector<stats::StoredMail> m) {
        loaded = std::move(m);
        loadedCalled = true;
    };
    behavior().save(SaveType::MailBox);
    EXPECT_EQ(stored(StorageType::UserMailBox, 0, 2), "50,2,");
    EXPECT_EQ(stored(StorageType::UserMailBox, 0, 3), "false,true,");
    restartRun();
    ASSERT_TRUE(loadedCalled);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].flag, 2);
    EXPECT_EQ(loaded[0].rewards, mails[0].rewards);
    EXPECT_TRUE(loaded[1].rewards.empty());

    stats::hooks().mails = {};
    restartRun(); // the start's full save must not clear the box while no mail feature is wired
    EXPECT_EQ(stored(StorageType::UserMailBox, 0, 2), "50,2,");
    stats::hooks().mails = [&] { return mails; };

    mails.clear();
    behavior().save(SaveType::MailBox);
    loadedCalled = false;
    restartRun();
    EXPECT_FALSE(loadedCalled) << "an empty box leaves the mail list alone";
}

// One opening raises three separate counters, for the second, third and fifth opening of a day.
// Each fires once on reaching its number, so openings 4, 6 and 7 send nothing.
TEST_F(StatsBehaviorTest, ShopOpeningsInOneDay) {
    auto openShop = [] {
        for (auto type : {6, 7, 8})
            behavior().combinationEvent(static_cast<zorm::UserBehaviorAnalyze::CombinationEventType>(type));
    };
    const std::vector<std::vector<std::string>> expected = {
        {}, {"show_shop_2_in1day"}, {"show_shop_3_in1day"}, {}, {"show_shop_5_in1day"}, {}, {}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        tracked_.clear();
        openShop();
        EXPECT_EQ(trackedNames(), expected[i]) << "opening " << i + 1;
        // The restart falls between the third and fourth opening, so the event at the fifth shows
        // that the counters were stored and read back.
        if (i == 2)
            restartRun(); // the same day keeps the counts
    }
    // After a day the counters begin again: the second opening fires its event once more, and
    // neither older counts nor the fired marks carry over.
    advanceSeconds(kSecondsPerDay);
    restartRun();
    tracked_.clear();
    openShop();
    openShop();
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"show_shop_2_in1day"}));
}

// Damaged entries must be dropped one by one without losing the good ones beside them. The texts
// are planted in the storage first, because they are read at the start.
TEST_F(StatsBehaviorTest, RubbishInStoredTextsIsSkipped) {
    int today = TimeSystem::getInstance()->getDays();
    // An entry is type, count and fired mark. 8_4_0 stands one short, so the next opening fires
    // it; 6_1_1 would reach 2 but has already fired. Had 7_2 been accepted without its mark, the
    // next opening would make 3 and send an event.
    kv().setStringForKey("CombinationEvent", "x_y,,_,6_1_1,7_2,8_4_0,99_3_0,");
    // Type 3 began three days ago and is over, type 4 began today and is not. The unreadable day
    // of type 2 becomes 0, long past.
    kv().setStringForKey("CombinationEventStartDays",
                         "3_" + std::to_string(today - 3) + ",4_" + std::to_string(today) + ",2_abc,5,_,");
    // Dates the counts as today's, since those of an earlier day would be thrown away.
    kv().setIntegerForKey("CombinationEventDays", today);
    // Neither text is a number, so both values are expected to load as 0; the row with the key zz
    // must not disturb the start.
    db().execute("INSERT OR REPLACE INTO Behavior VALUES('0','2','lots'),('0','4','-'),('zz','1','3')");
    restartRun();
    using C = zorm::UserBehaviorAnalyze::CombinationEventType;
    EXPECT_TRUE(behavior().timeover(C::Type3));
    EXPECT_FALSE(behavior().timeover(C::Type4));
    EXPECT_TRUE(behavior().timeover(C::Type2)) << "a start day that reads as 0";
    EXPECT_TRUE(behavior().timeover(C::Type5)) << "no start day";
    tracked_.clear();
    behavior().combinationEvent(C::ShopShown2);
    behavior().combinationEvent(C::ShopShown3);
    behavior().combinationEvent(C::ShopShown5);
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"show_shop_5_in1day"})) << "6 had fired, 7's text was cut";
    EXPECT_EQ(record().get(I::totalPay), 0);
    EXPECT_EQ(record().get(I::adsShown), 0);
}

// An empty name in the table means that the number sends no event. This covers numbers inside the
// range as well as -1 and 73, just outside the named ones.
TEST_F(StatsBehaviorTest, BehaviourEventNames) {
    const std::pair<int, const char*> cases[] = {
        {0, "show_lv4video"},
        {4, "show_lv8video_click"},
        {5, "show_lv8inter_success"},
        {38, "show_heartvideo_success"},
        {39, "Interad_Impressions"},
        {42, ""},
        {44, ""},
        {45, "enter_activty"},
        {46, "show_acheartvideo"},
        {48, "show_acheartvideo_success"},
        {72, "purchased_bigonetimepack"},
        {73, ""},
        {-1, ""},
    };
    for (auto [n, name] : cases) {
        tracked_.clear();
        behavior().userBehaviorStats(n);
        // Comparing the whole list also catches a second event sent for the same number.
        if (*name)
            EXPECT_EQ(tracked_, (std::vector<TrackedEvent>{{name, "default,default"}})) << n;
        else
            EXPECT_TRUE(tracked_.empty()) << n;
    }
}

// Once the services are reset there is no record to write to. The recording, saving and loading
// calls must return quietly, and the getters answer with 0, the caller's fallback or null.
TEST_F(StatsBehaviorTest, WithoutARecordNothingHappens) {
    resetServices();
    behavior().recordPayBehavior(5);
    behavior().recordADShowBehavior();
    behavior().recordVideoCompleteBehavior();
    behavior().recordWinOrLoseBehavior(true, false);
    behavior().save(SaveType::All);
    behavior().loadLevelBehavior<I::levelFails>(3, EveryLevelInfo::LevelFails);
    EXPECT_EQ(behavior().getWinOrLoseTimes(true), 0);
    EXPECT_EQ(behavior().getPlayerName("fallback"), "fallback");
    EXPECT_EQ(behavior().getData(), nullptr);
}

// The first argument chooses wins or losses and the second clears that count instead of raising
// it: two wins are recorded, then the call with true, true brings them to 0. Streaks have their
// own call and counters.
TEST_F(StatsBehaviorTest, WinAndLoseCounters) {
    behavior().recordWinOrLoseBehavior(true, false);
    behavior().recordWinOrLoseBehavior(true, false);
    behavior().recordWinOrLoseBehavior(false, false);
    behavior().recordContinuousWinOrLoseBehavior(false, false);
    EXPECT_EQ(behavior().getWinOrLoseTimes(true), 2);
    EXPECT_EQ(behavior().getWinOrLoseTimes(false), 1);
    EXPECT_EQ(behavior().getContinuousWinOrLoseTimes(false), 1);
    behavior().recordWinOrLoseBehavior(true, true);
    EXPECT_EQ(behavior().getWinOrLoseTimes(true), 0);
    EXPECT_EQ(behavior().getContinuousWinOrLoseTimes(true), 0);
}

// Answers one key for each kind of setting and otherwise gives false, -1 or an empty text, so a
// wrong key sent for a control type shows up in the result.
class RemoteConfigHost : public TestHost {
public:
    using TestHost::TestHost;
    bool getRemoteConfigBoolean(const std::string& key) override { return key == "lose_showads"; }
    int getRemoteConfigInt(const std::string& key) override { return key == "lose_showads_times" ? 4 : -1; }
    double getRemoteConfigDouble(const std::string& key) override {
        return key == "exitem_discount_percent" ? 0.25 : -1;
    }
    std::string getRemoteConfigString(const std::string& key) override { return key == "NewVersion" ? version : ""; }
    std::string version;
};

TEST_F(StatsBehaviorTest, RemoteSettingsByControlType) {
    auto host = std::make_unique<RemoteConfigHost>(&hostConfig_);
    // Ownership moves to the bridge on the next line; this pointer lets the test change the
    // version afterwards and holds only while that host stays installed.
    auto* raw = host.get();
    bridge::setHost(std::move(host));
    using namespace zorm;
    EXPECT_TRUE(behavior().getIsShow(ControlTypeBool::LoseShowAds));
    EXPECT_FALSE(behavior().getIsShow(ControlTypeBool::WinShowAds));
    EXPECT_TRUE(behavior().getIsShow(static_cast<ControlTypeBool>(9))) << "no setting: shown";
    EXPECT_EQ(behavior().getValueInt(ControlTypeInt::LoseShowAdsTimes), 4);
    // A control type with no setting gives 0, not the -1 this host returns for unknown keys, so
    // the default comes from the statistics side. The double below works the same way.
    EXPECT_EQ(behavior().getValueInt(static_cast<ControlTypeInt>(4)), 0);
    EXPECT_DOUBLE_EQ(behavior().getValueDouble(ControlTypeDouble::ExItemDiscountPercent), 0.25);
    EXPECT_DOUBLE_EQ(behavior().getValueDouble(static_cast<ControlTypeDouble>(3)), 0.0);
    EXPECT_EQ(behavior().getValueLong(ControlTypeLong::None), 0);
    // The host's version is still empty here, and an empty answer is replaced by the default
    // 1.0.0. Once the host has a version, that one is returned as it is.
    EXPECT_EQ(behavior().getValueString(ControlTypeString::NewVersion), "1.0.0");
    raw->version = "2.4.0";
    EXPECT_EQ(behavior().getValueString(ControlTypeString::NewVersion), "2.4.0");
    EXPECT_EQ(behavior().getValueString(static_cast<ControlTypeString>(1)), "");
}

} // namespace
} // namespace qbgame
