// Player classification: once-only milestones, the online time, the operation counters and the user tag.

#include "StatsFixture.h"

#include "engine/io/FileUtils.h"

#include <fstream>

namespace qbgame {
namespace {

using I = zorm::RDGameTrait::Index;
constexpr int kSecondsPerDay = 86400;
constexpr float kOnlineMinute = 60.f;

// Each test body begins after one start of the services, at kMonday10am. The unlocked level
// reaches the classifier through the level manager seam, while revivals and boosters come from the
// behaviour record.
class StatsClassifyTest : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        seam::levelManager().getUnlockLevelId = [this] { return unlocked_; };
        startServices();
        tracked_.clear();
    }
    static PlayerClassify& classify() { return PlayerClassify::getInstance(); }
    static UserTagManager& tags() { return UserTagManager::getInstance(); }
    static void onlineMinutes(int n) {
        // Each update adds 60 seconds of play, so 30 calls make the 1800 seconds of the first
        // online milestone.
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().getScheduler().update(kOnlineMinute);
    }

    int unlocked_ = 1;
};

TEST_F(StatsClassifyTest, MilestonesAreSentOncePerPlayer) {
    struct Step {
        ClassifyEventType type;
        int unlocked, revivals, boosters, value;
        std::vector<std::string> sent;
    };
    using E = ClassifyEventType;
    // The rows share one player, so their order matters. Level 120 sends 30, 50 and 100 but not
    // 16, which went out one row earlier, and 120 again sends nothing. Levels, revivals and
    // boosters count as "at least", but sign-in days must match exactly: day 4 sends nothing
    // although day 3 is still unsent, and day 3 goes out in the next row.
    const Step steps[] = {
        {E::PassLevel, 15, 0, 0, 0, {}},
        {E::PassLevel, 16, 0, 0, 0, {"Pass16levels"}},
        {E::PassLevel, 120, 0, 0, 0, {"Pass30levels", "Pass50levels", "Pass100levels"}},
        {E::PassLevel, 120, 0, 0, 0, {}},
        {E::PassLevel, 500, 0, 0, 0, {"Pass200levels", "Pass300levels", "Pass400levels", "Pass500levels"}},
        {E::Revive, 1, 0, 0, 0, {}},
        {E::Revive, 1, 4, 0, 0, {"revival1", "revival2", "revival3"}},
        {E::Revive, 1, 5, 0, 0, {"revival5"}},
        {E::UseItem, 1, 5, 2, 0, {"useprop1", "useprop2"}},
        {E::UseItem, 1, 5, 9, 0, {"useprop3", "useprop5"}},
        {E::SignIn, 1, 0, 0, 4, {}},
        {E::SignIn, 1, 0, 0, 3, {"CoutinueSign3days"}},
        {E::SignIn, 1, 0, 0, 5, {"CoutinueSign5days"}},
        {E::SignIn, 1, 0, 0, 7, {"CoutinueSign7days"}},
        {E::SignIn, 1, 0, 0, 7, {}},
        {E::Pay, 1, 0, 0, 0, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(i);
        unlocked_ = step.unlocked;
        record().at(I::revivals) = step.revivals;
        record().at(I::boostersUsed) = step.boosters;
        tracked_.clear();
        classify().StartCheckEventByType(step.type, step.value);
        EXPECT_EQ(trackedNames(), step.sent);
        for (const auto& [name, params] : tracked_)
            EXPECT_EQ(params, "default,default");
    }
    // The Pay row sends no event but stores the payment time. The clock has not moved since the
    // start, so that is still kMonday10am.
    EXPECT_EQ(kv().getIntegerForKey("S_lastAnyPaySuccessTimestamp"), kMonday10am);

    restartRun();
    tracked_.clear();
    // 500 meets the level thresholds again, so silence here means that the reached marks were read
    // back from the database.
    unlocked_ = 500;
    classify().StartCheckEventByType(ClassifyEventType::PassLevel, 0);
    EXPECT_TRUE(tracked_.empty()) << "reached milestones stay reached across runs";
    EXPECT_EQ(classify().getValueByClassifyType(ClassifyLabelType::Pass500levels), 1);
    EXPECT_EQ(classify().getValueByClassifyType(ClassifyLabelType::UseTime30min), -1);
    EXPECT_EQ(classify().getValueByClassifyType(ClassifyLabelType::Count), 1) << "an unnamed label counts as reached";
    EXPECT_EQ(kv().getIntegerForKey("Pass16levels"), 1);
}

TEST_F(StatsClassifyTest, RevivalMilestonesNeedTheBehaviourRecord) {
    // Unlike restartRun, nothing loads the behaviour service again after this reset, so both
    // checks run without a record.
    zorm::UserBehaviorAnalyze::getInstance().reset();
    classify().StartCheckEventByType(ClassifyEventType::Revive, 0);
    classify().StartCheckEventByType(ClassifyEventType::UseItem, 0);
    EXPECT_TRUE(tracked_.empty());
}

TEST_F(StatsClassifyTest, OnlineTimeCountsWithinOneRun) {
    onlineMinutes(29);
    EXPECT_TRUE(tracked_.empty());
    onlineMinutes(1);
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"UseTime30min"}));
    onlineMinutes(30);
    EXPECT_EQ(trackedNames(), (std::vector<std::string>{"UseTime30min", "UseTime60min"}));

    // The restart puts the online seconds back to zero but keeps the sent milestones, so another
    // full hour counts up to 3600 without an event.
    restartRun();
    tracked_.clear();
    EXPECT_EQ(classify().getOnlineSeconds(), 0.f);
    onlineMinutes(60);
    EXPECT_TRUE(tracked_.empty());
    EXPECT_EQ(classify().getOnlineSeconds(), 3600.f);
}

TEST_F(StatsClassifyTest, OperationCountersAcrossStartsAndDays) {
    EXPECT_EQ(kv().getIntegerForKey("S_OPENGAMECOUNTTOTAL"), 1);
    EXPECT_EQ(kv().getIntegerForKey("S_OPENGAMECOUNT_1DAY"), 1);
    EXPECT_EQ(kv().getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS"), kMonday10am);
    EXPECT_EQ(kv().getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_HOURS"), 10);
    EXPECT_EQ(kv().getIntegerForKey("S_OPENGAMECOUNT_3DAY_Timestamp"), kMonday10am);
    classify().addPopMore5FormCountTotal();

    advanceSeconds(3600);
    restartRun();
    EXPECT_EQ(classify().getOpenGameTotal(), 2);
    EXPECT_EQ(classify().getOpenGameToday(), 2);
    EXPECT_EQ(classify().getPopMore5Total(), 1);
    EXPECT_EQ(kv().getIntegerForKey("S_DAYSFIRSTSIGININTIMESTAMP_SECONDS"), kMonday10am) << "kept, not now";

    advanceSeconds(kSecondsPerDay);
    // The reset has to come before the restart: the start then raises the day counter from 0 to 1,
    // while the total goes on to 3.
    data().clearDailyFristReach(); // the player data's daily reset
    restartRun();
    EXPECT_EQ(classify().getOpenGameTotal(), 3);
    EXPECT_EQ(classify().getOpenGameToday(), 1);
    // Only 25 hours have passed since the stored timestamp, so all three starts are still in this
    // count.
    EXPECT_EQ(kv().getIntegerForKey("S_OPENGAMECOUNT_3DAY"), 3);
}

TEST_F(StatsClassifyTest, DaysSinceTheFirstSignIn) {
    // The first start was at 10:00, so its day had 14 hours left.
    constexpr int kFirstDayLeft = 14 * 3600;
    // Days are calendar days counted from 1, not spans of 24 hours. 50400 seconds after 10:00 is
    // midnight, which still belongs to day 1; one second later is day 2.
    const std::pair<int, int> cases[] = {
        {0, 1},
        {kFirstDayLeft, 1},
        {kFirstDayLeft + 1, 2},
        {kFirstDayLeft + kSecondsPerDay, 2},
        {kFirstDayLeft + kSecondsPerDay + 1, 3},
    };
    for (auto [elapsed, days] : cases) {
        eng::clock::startAt(kMonday10am + elapsed);
        EXPECT_EQ(classify().getTotalDaysTillFirstSiginIn(), days) << elapsed;
    }
    classify().setTimeStampForAnyPay(static_cast<int>(kMonday10am));
    EXPECT_EQ(classify().getCurTimeTillLastPay(), kFirstDayLeft + kSecondsPerDay + 1);
}

TEST_F(StatsClassifyTest, UserTagFromPaymentsAndVideoOffers) {
    struct Step {
        int shown, clicked;
        float pay;
        double paymentService;
        int32_t tag;
    };
    // Each row builds on the tag and payments before it. 4 clicks on 10 offers make a video
    // clicker, 3 do not. The two payments of 3 add up to 6, which moves the tag from Payer to
    // BigPayer, and a payer keeps a paying tag even with no clicks.
    const Step steps[] = {
        {0, 0, 0, 0, UserTagManager::NonPayer},
        {10, 4, 0, 0, UserTagManager::VideoClicker},
        {10, 3, 0, 0, UserTagManager::NonPayer},
        {0, 0, 0, 0, UserTagManager::NonPayer}, // no offer shown: the tag stays
        {10, 9, 0, 0, UserTagManager::VideoClicker},
        {0, 0, 0, 0, UserTagManager::VideoClicker},
        {10, 0, 3, 0, UserTagManager::Payer},
        {10, 0, 3, 0, UserTagManager::BigPayer},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const auto& step = steps[i];
        record().at(I::videoOffersShown) = step.shown;
        record().at(I::videoOffersClicked) = step.clicked;
        if (step.pay > 0)
            behavior().recordPayBehavior(step.pay);
        tags().checkUserTag();
        EXPECT_EQ(tags().tag, step.tag);
        // The comparison relies on the paying tags having the highest numbers.
        EXPECT_EQ(tags().isPayUser(), step.tag >= UserTagManager::Payer);
    }
}

TEST_F(StatsClassifyTest, UserTagCountsThePaymentServiceTotal) {
    stats::hooks().totalPayment = [] { return 5.5; };
    tags().checkUserTag();
    EXPECT_EQ(tags().tag, UserTagManager::BigPayer);
    // A lower total brings the tag down again, so the tag follows the current sum and is no
    // high-water mark.
    stats::hooks().totalPayment = [] { return 0.5; };
    tags().checkUserTag();
    EXPECT_EQ(tags().tag, UserTagManager::Payer);
    EXPECT_FALSE(tags().isT2());
}

TEST_F(StatsClassifyTest, UserTagValuesSurviveARestart) {
    EXPECT_EQ(tags().firstSeenTime, kMonday10am);
    tags().paidBoosterUses = 4;
    tags().newestLevelFails = 2;
    tags().newestLevelWins = 1;
    // The fields were assigned directly, so they must be saved before restartRun resets the
    // manager and loads it from the database.
    tags().save();
    advanceSeconds(kSecondsPerDay);
    restartRun();
    EXPECT_EQ(tags().firstSeenTime, kMonday10am);
    EXPECT_EQ(tags().paidBoosterUses, 4);
    EXPECT_EQ(tags().newestLevelFails, 2);
    EXPECT_EQ(tags().newestLevelWins, 1);
}

TEST_F(StatsClassifyTest, ControlTable) {
    std::string previous = eng::files::getWritablePath();
    eng::files::setWritablePath(dir_);
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // manager reads it. Each call replaces the previous file.
    auto load = [this](const std::string& text) {
        std::ofstream(dir_ + UserTagManager::kCtrlFile) << text;
        tags().readCtrlConfig();
    };
    // Three of the five keys leave a row. In row 1 the text "x" is skipped and 5 moves up to index
    // 3, so an entry's index counts the numbers kept, not the positions in the file.
    load(R"({"0":[10,20,30,40],"1":[0,100,-1,"x",5],"3":"no","2":[],"9":[1]})");
    ASSERT_EQ(tags().ctrlTable.size(), 3u);
    EXPECT_EQ(tags().ctrlTable[1], (std::vector<int32_t>{0, 100, -1, 5}));
    tags().tag = UserTagManager::VideoClicker;
    using C = UserTagManager::CtrlType;
    // The tag picks the entry in the row: VideoClicker takes 20 from row 0, and the value has to
    // be at least that.
    EXPECT_TRUE(tags().isMeetCondition(C::Row0, 20));
    EXPECT_FALSE(tags().isMeetCondition(C::Row0, 19));
    // A value of -1 asks for a random draw with the entry as its percentage. Only 100 and 0 are
    // used here, because their results are certain.
    EXPECT_TRUE(tags().isMeetCondition(C::Row1, -1)) << "a 100 percent draw";
    EXPECT_TRUE(tags().isMeetCondition(C::Row2, 0)) << "the row has no entry for the tag";
    EXPECT_TRUE(tags().isMeetCondition(C::Row5, 0)) << "no such row";
    tags().tag = UserTagManager::NonPayer;
    EXPECT_FALSE(tags().isMeetCondition(C::Row1, -1)) << "a 0 percent draw";
    tags().tag = UserTagManager::Payer;
    // 100 is greater than the entry -1, so a plain comparison would pass; the negative entry has
    // to be handled before it.
    EXPECT_FALSE(tags().isMeetCondition(C::Row1, 100)) << "a negative entry never meets";

    // The good table is still loaded on the first pass, so this also shows that a failed read
    // clears the old rows.
    for (const char* bad : {"", "[1,2]", "{\"0\":[1,", "\x01\xff"}) {
        load(bad);
        EXPECT_TRUE(tags().ctrlTable.empty()) << bad;
    }
    eng::files::setWritablePath(previous);
}

} // namespace
} // namespace qbgame
