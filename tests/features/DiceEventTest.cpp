// The weekend dice event through a weekend: closed on Monday (dice granted then are lost), opened by the one-second
// timer on Friday, points collected in levels and turned into dice, the app restarted on Sunday night, the close at
// the end of the countdown and the next week's turn; and the lucky moves of a level.

#include "EventTestSupport.h"

#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/HalloweenActivity.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"

using qbgame::EventTest;
using zorm::Activity2Manager;
using zorm::HalloweenActivity;

namespace {

constexpr int kDice = zorm::ActivityType_Dice;
// Sunday 2024-03-10 23:59:50 UTC.
constexpr int64_t kSundayLate = qbgame::kMonday10am + 6 * 86400 + 14 * 3600 - 10;

class DiceTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        auto& slots = seam::activity2Manager();
        slots.addActivityTarget = [](int type, int points) { dice().addActivityTarget(type, points); };
        slots.resetActivity = [](int type) { dice().resetActivity(type); };
        slots.refershAllActivity = [] { dice().RefershAllActivity(); };
        unlocked_ = 30;
        dice().reset();
    }
    void TearDown() override {
        dice().reset();
        EventTest::TearDown();
    }
    static Activity2Manager& dice() { return Activity2Manager::getInstance(); }
    // A new run: the store reopened, the server asked, the activity and the one-second timer started again.
    void restartAt(int64_t serverTime) {
        restart();
        dice().reset();
        serverTimeAt(serverTime);
        dice().InitAllactivity();
        EnergyTimerManager::getInstance().init();
    }
    // A level of `moves` moves in which every move is offered to the event, as a won level offers them.
    static int playLevel(int moves) {
        dice().cleraLevelTarget(kDice);
        EXPECT_TRUE(dice().InitHalloweenActivityLevelCollect(moves, nullptr, nullptr));
        for (int m = 0; m < moves; ++m)
            if (dice().CollectHalloweenTarget())
                dice().addLevelTarget(kDice, 1);
        return dice().getLevelAddTarget(kDice);
    }
};

} // namespace

TEST_F(DiceTest, AWeekendOfDiceWithARestartOnSundayNight) {
    // Monday: closed, and dice granted now are lost.
    restartAt(qbgame::kMonday10am);
    EXPECT_EQ(dice().getHalloween(), nullptr);
    data().setHaving(ItemType_DicePack, 2, false);
    EXPECT_EQ(dice().getActivityTarget(kDice), 0);
    EXPECT_EQ(dice().GetSurplusTime(kDice, false), "");

    // Friday 00:00:05: the next second of the timer opens it, counting down to the end of Sunday.
    serverTimeAt(qbgame::kFriday5s);
    playSeconds(1);
    ASSERT_NE(dice().getHalloween(), nullptr);
    EXPECT_GE(dice().getSurplusSeconds(), 3 * 86400 - 5 - 1);
    playSeconds(1);
    EXPECT_EQ(dice().GetSurplusTime(kDice, false), "2d 23h");
    EXPECT_TRUE(dice().AvtivityIsOpen(kDice));
    EXPECT_TRUE(dice().AvtivityIsOpen(kDice));
    EXPECT_EQ(trackedCount("dice_event action,unlock_user"), 1);

    // Two dice from a reward, then a won level's points on top.
    data().setHaving(ItemType_DicePack, 2, false);
    EXPECT_EQ(dice().GetActivityPropAndTargetCount(kDice), std::make_pair(2, 0));
    const int points = playLevel(60);
    EXPECT_EQ(points, dice().getHalloween()->luckyCount());
    EXPECT_TRUE(dice().AddActivityTarget(kDice, points));
    dice().cleraLevelTarget(kDice);
    EXPECT_EQ(dice().getActivityTarget(kDice), 100 + points);
    // A die rolled.
    EXPECT_TRUE(dice().UseActivityProp(kDice));
    EXPECT_EQ(dice().getActivityTarget(kDice), 50 + points);
    dice().setActivityStep(kDice, 9);
    dice().setHalloweenActUserType(0);
    dice().addHalloweenActWheel();
    EXPECT_EQ(dice().getHalloweenActWheel(), 2);

    // The first start of a new day sends the day's counters and clears them; the lap counter goes out every day.
    dice().PushHalloweenDailyDotValue();
    dice().resetHallweenDailyWheel();
    EXPECT_EQ(trackedCount("collection_num action,num_" + std::to_string(100 + points)), 1);
    dice().PushHalloweenDailyDotValue();
    EXPECT_EQ(trackedCount("circle_finish action,finish_0"), 1);
    EXPECT_EQ(trackedCount("collection_num action,num_" + std::to_string(100 + points)), 1);

    // The app is killed and started again ten seconds before the end of Sunday: everything is back.
    playSeconds(1);
    restartAt(kSundayLate);
    ASSERT_NE(dice().getHalloween(), nullptr);
    EXPECT_EQ(dice().getSurplusSeconds(), 10);
    EXPECT_EQ(dice().getActivityTarget(kDice), 50 + points);
    EXPECT_EQ(dice().getActivityStep(kDice), 9);
    EXPECT_EQ(dice().getHalloweenActWheel(), 2);

    // The countdown closes it on the tick where one second was left: points, dice, cell and lap go; the user type
    // stays, the free-dice pop-up is due again, and the side buttons are told. The server clock is held here, so
    // that the week's turn a second before midnight does not close it first.
    ActivityTimeSystem::getInstance().reset();
    data().setFirstPopForm(2, true);
    playSeconds(9);
    ASSERT_NE(dice().getHalloween(), nullptr);
    playSeconds(1);
    EXPECT_EQ(dice().getHalloween(), nullptr);
    EXPECT_EQ(dice().getActivityTarget(kDice), 0);
    EXPECT_EQ(dice().getActivityStep(kDice), 0);
    EXPECT_EQ(dice().getHalloweenActWheel(), 0);
    EXPECT_EQ(dice().getHalloweenActUserType(), 0);
    EXPECT_FALSE(data().isFirstPopForm(2));
    EXPECT_TRUE(refreshed("UpdateMapSaleProducts"));
    EXPECT_FALSE(dice().AddActivityTarget(kDice, 50));

    // What was wiped stays wiped in the next run, and the new week does not reopen it on a Monday.
    restartAt(qbgame::kNextMonday10am);
    EXPECT_EQ(dice().getActivityTarget(kDice), 0);
    EXPECT_EQ(onDisk("UserDefault_ActivityTargetCount"), "");
    EXPECT_EQ(dice().getHalloween(), nullptr);
}

TEST_F(DiceTest, TheWeeksTurnWipesTheEventEvenWhenItIsClosed) {
    restartAt(qbgame::kFriday5s);
    data().setHaving(ItemType_DicePack, 3, false);
    dice().setActivityStep(kDice, 4);
    ASSERT_EQ(dice().getActivityTarget(kDice), 150);
    // The app sleeps over the weekend: the next run is in a new week, closed, and its first server second wipes.
    restart();
    dice().reset();
    ActivityTimeSystem::getInstance().reset();
    dice().InitAllactivity();
    EXPECT_EQ(dice().getHalloween(), nullptr);
    EXPECT_EQ(dice().getActivityTarget(kDice), 150);
    serverTimeAt(qbgame::kNextMonday10am, false);
    playSeconds(1);
    EXPECT_EQ(dice().getActivityTarget(kDice), 0);
    EXPECT_EQ(dice().getActivityStep(kDice), 0);
    EXPECT_EQ(dice().getHalloween(), nullptr);
}

TEST_F(DiceTest, LuckyMovesOfALevel) {
    restartAt(qbgame::kFriday5s);
    ASSERT_NE(dice().getHalloween(), nullptr);
    auto* activity = dice().getHalloween();
    // Every move offered: exactly the drawn count, however far the step counter has gone before.
    for (int level = 0; level < 3; ++level) {
        const int got = playLevel(45);
        EXPECT_EQ(got, activity->luckyCount());
        EXPECT_GE(got, HalloweenActivity::kMinLucky);
        EXPECT_LE(got, HalloweenActivity::kMaxLucky);
    }
    // A revive lays the slots out again for the level's own move count, the hits counted from nothing.
    const auto laidOut = activity->slots().size();
    dice().SetHalloweenActivityLevelIsRevive();
    EXPECT_EQ(activity->slots().size(), laidOut);
    EXPECT_EQ(activity->luckyHits(), 0);
    // Fewer moves than lucky slots: every move collects.
    const int few = playLevel(10);
    EXPECT_EQ(few, 10);
    EXPECT_GE(activity->slots().size(), std::size_t(HalloweenActivity::kMinLucky));
    // A replay of an older main level draws a third; an event level keeps the full count.
    struct Case {
        int selected, battle, low, high;
    };
    for (const Case c : {Case{10, 0, 5, 10}, Case{10, 1, 15, 30}, Case{30, 0, 15, 30}}) {
        selected_ = c.selected;
        battleType_ = c.battle;
        playLevel(90);
        EXPECT_GE(activity->luckyCount(), c.low) << c.selected << " " << c.battle;
        EXPECT_LE(activity->luckyCount(), c.high) << c.selected << " " << c.battle;
    }
}

TEST_F(DiceTest, SpendingAndTheHintRules) {
    restartAt(qbgame::kFriday5s);
    // The first hint question after start-up only arms it, even with many dice and the request set.
    dice().addActivityTarget(kDice, 40 * 50);
    dice().setNeedPopGoToActivity();
    EXPECT_FALSE(dice().isPopGoToActivity(kDice));
    EXPECT_TRUE(dice().isPopGoToActivity(kDice));
    // No second hint until more dice arrive than at the last one.
    dice().setNeedPopGoToActivity();
    EXPECT_FALSE(dice().isPopGoToActivity(kDice));
    dice().addActivityTarget(kDice, 50);
    EXPECT_TRUE(dice().isPopGoToActivity(kDice));
    // Rolling from ten dice or fewer forgets the last hint, so ten dice can hint again.
    while (dice().GetActivityPropAndTargetCount(kDice).first > 10)
        dice().UseActivityProp(kDice);
    dice().addActivityTarget(kDice, 50);
    dice().setNeedPopGoToActivity();
    EXPECT_FALSE(dice().isPopGoToActivity(kDice));
    dice().UseActivityProp(kDice);
    dice().UseActivityProp(kDice);
    dice().addActivityTarget(kDice, 50);
    EXPECT_TRUE(dice().isPopGoToActivity(kDice));

    // Exactly 50 points: one die and nothing towards the next; a second roll fails and changes nothing.
    dice().resetActivityTarget(kDice);
    dice().addActivityTarget(kDice, 50);
    EXPECT_EQ(dice().GetActivityPropAndTargetCount(kDice), std::make_pair(1, 0));
    EXPECT_TRUE(dice().UseActivityProp(kDice));
    EXPECT_FALSE(dice().UseActivityProp(kDice));
    EXPECT_EQ(dice().getActivityTarget(kDice), 0);
}

TEST_F(DiceTest, ClosingLetsGoOfALevelBarThatIsAlreadyGone) {
    restartAt(qbgame::kFriday5s);
    auto* activity = dice().getHalloween();
    ASSERT_NE(activity, nullptr);
    {
        eng::Ptr<zq::UIProgressBar> bar = eng::createAutoreleased<zq::UIProgressBar>();
        ASSERT_TRUE(bar);
        activity->InitBarSchedule(bar.get());
        EXPECT_EQ(activity->bar(), bar.get());
    }
    eng::AutoreleasePool::drain();
    EXPECT_EQ(activity->bar(), nullptr);
    dice().CloseActivity(kDice);
    EXPECT_EQ(dice().getHalloween(), nullptr);
}
