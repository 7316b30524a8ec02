// The scheduler on its own, with plain objects as targets: order within a tick, timer timing, keys, pausing, the
// time scale, and callbacks that change the schedule while it runs.

#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Scheduler;
constexpr float kTick = 1.f / 60;

// Steps of a fixed length make times countable: 15 ticks are a quarter of a second, 60 a full one.
void run(Scheduler& s, int ticks) {
    for (int i = 0; i < ticks; ++i)
        s.update(kTick);
}

TEST(Scheduler, RepeatNFiresNPlusOneTimesAndIntervalZeroIsEveryTick) {
    Scheduler s;
    int every = 0, repeated = 0;
    int target = 0;
    s.schedule([&](float) { ++every; }, &target, 0.f, false, "every");
    // The repeat count excludes the first call: 2 gives 3 calls. The shorter overload above takes
    // no count and goes on for all ten ticks.
    s.schedule([&](float) { ++repeated; }, &target, 0.f, 2, 0.f, false, "three");
    for (int i = 0; i < 10; ++i)
        s.update(1.f / 60);
    EXPECT_EQ(every, 10);
    EXPECT_EQ(repeated, 3);
}

// Without a delay, the first call comes after one interval; with one, the delay takes the place of
// that first interval. So 0.25 after a delay of 1 fires at tick 60, not 75, and 0.5 with one
// repeat after the same delay fires at 60 and 90.
TEST(Scheduler, TimersFireOnTheTicksTheirIntervalDelayAndRepeatGive) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> ticks;
    } cases[] = {
        {0, 3, 0, {1, 2, 3, 4}}, {0.5f, 2, 0, {30, 60, 90}},
        {0, 0, 1, {60}},         {0.25f, 0, 1, {60}},
        {0.5f, 1, 1, {60, 90}},  {1.f / 60, Scheduler::kRepeatForever, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        Scheduler s;
        std::vector<int> fired;
        int tick = 0;
        int target = 0;
        // The callback holds tick by reference, so it records the number of the update that is
        // running.
        s.schedule([&](float) { fired.push_back(tick); }, &target, c.interval, c.repeat, c.delay, false, "t");
        for (tick = 1; tick <= std::min<int>(120, c.ticks.back()); ++tick)
            s.update(kTick);
        // Finite timers must stay silent up to tick 120. The endless one is left out, since it
        // would rightly go on past its ten listed ticks.
        for (; tick <= 120 && c.repeat != Scheduler::kRepeatForever; ++tick)
            s.update(kTick);
        EXPECT_EQ(fired, c.ticks) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST(Scheduler, ATickRunsSystemsThenUpdatesByPriorityThenTimersInFixedOrder) {
    Scheduler s;
    std::string log;
    int a = 0, b = 0, c = 0, d = 0;
    s.schedule([&](float) { log += "T1 "; }, &a, 0, false, "x");
    s.scheduleUpdate([&](float) { log += "u5 "; }, &a, 5, false);
    s.scheduleUpdate([&](float) { log += "u-1 "; }, &b, -1, false);
    s.schedule([&](float) { log += "T2 "; }, &b, 0, false, "x");
    s.scheduleUpdate([&](float) { log += "u5b "; }, &c, 5, false);
    s.scheduleUpdate([&](float) { log += "u0 "; }, &d, 0, false);
    // Added last but runs first: the phase counts before the order of adding. Within the updates,
    // lower priorities go first and equal ones keep the order they were scheduled in, hence u5
    // before u5b.
    s.addSystem([&](float) { log += "S "; });
    s.update(kTick);
    const std::string once = "S u-1 u0 u5 u5b T1 T2 ";
    EXPECT_EQ(log, once);
    log.clear();
    run(s, 2);
    EXPECT_EQ(log, once + once);
}

TEST(Scheduler, KeysArePerTargetAndALiveKeyKeepsItsFirstCallback) {
    Scheduler s;
    std::string log;
    struct Plain {
        int value = 0;
    } one, two;
    s.schedule([&](float) { log += "1"; }, &one, 0, false, "k");
    s.schedule([&](float) { log += "2"; }, &two, 0, false, "k");
    s.schedule([&](float) { log += "X"; }, &one, 0.5f, false, "k"); // keeps "1", takes the new interval
    EXPECT_EQ(s.timerCount(), 2u);
    // Timer "1" now waits half a second, so two ticks log the second target alone. At 30 ticks in
    // all it fires, still with its old callback.
    run(s, 2);
    EXPECT_EQ(log, "22");
    run(s, 28);
    EXPECT_EQ(log.find('X'), std::string::npos);
    EXPECT_NE(log.find('1'), std::string::npos);

    // The same key on the other target must survive this.
    s.unschedule("k", &one);
    EXPECT_FALSE(s.isScheduled("k", &one));
    EXPECT_TRUE(s.isScheduled("k", &two));
    s.unscheduleAllForTarget(&two);
    EXPECT_EQ(s.timerCount(), 0u);

    // One update per target: the second request is ignored.
    int updates = 0;
    s.scheduleUpdate([&](float) { ++updates; }, &one, 0, false);
    s.scheduleUpdate([&](float) { updates += 100; }, &one, -5, false);
    run(s, 3);
    // Had the second request replaced the first, the sum would be 300; had both run, 303.
    EXPECT_EQ(updates, 3);
}

TEST(Scheduler, PausedTargetsWaitAndResumeWhereTheyWere) {
    Scheduler s;
    int target = 0, other = 0;
    int timer = 0, update = 0, others = 0;
    s.schedule([&](float) { ++timer; }, &target, 0.25f, false, "t");
    s.scheduleUpdate([&](float) { ++update; }, &target, 0, false);
    s.schedule([&](float) { ++others; }, &other, 0, false, "t");
    run(s, 10);
    s.pauseTarget(&target);
    EXPECT_TRUE(s.isTargetPaused(&target));
    // The timer has 10 of its 15 ticks behind it. The 100 paused ticks must not count, so it fires
    // on the fifth tick after resuming.
    run(s, 100);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(update, 10);
    EXPECT_EQ(others, 110);
    s.resumeTarget(&target);
    run(s, 5);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(update, 15);

    // Scheduling as paused pauses the whole target until it is resumed.
    int late = 0;
    s.schedule([&](float) { ++late; }, &other, 0, true, "late");
    run(s, 3);
    EXPECT_EQ(late, 0);
}

TEST(Scheduler, TheTimeScaleSpeedsUpOrStopsEverything) {
    Scheduler s;
    int target = 0;
    std::vector<int> fired;
    float seen = 0;
    int tick = 0;
    s.schedule([&](float) { fired.push_back(tick); }, &target, 0.5f, false, "t");
    s.scheduleUpdate([&](float dt) { seen = dt; }, &target, 0, false);
    s.setTimeScale(2);
    for (tick = 1; tick <= 30; ++tick)
        s.update(kTick);
    // At double speed each tick counts as 1/30 second, so half a second passes in 15 ticks.
    EXPECT_EQ(fired, (std::vector<int>{15, 30}));
    EXPECT_FLOAT_EQ(seen, 2 * kTick);
    s.setTimeScale(0);
    run(s, 100);
    EXPECT_EQ(fired.size(), 2u);
    // The update callback still runs at scale 0, with a zero step: otherwise seen would have kept
    // its last value.
    EXPECT_FLOAT_EQ(seen, 0);
}

TEST(Scheduler, CallbacksMayUnscheduleReplaceOrAddTimersWhileItRuns) {
    Scheduler s;
    int target = 0;
    std::string log;
    s.schedule(
        [&](float) {
            log += "a";
            s.unschedule("a", &target);
        },
        &target, 0, false, "a");
    s.schedule(
        [&](float) {
            log += "b";
            // The key must be freed first, because a live key would keep the old callback. The
            // running lambda still uses its captures after this, so it has to stay alive until it
            // returns.
            s.unschedule("b", &target);
            s.schedule([&](float) { log += "B"; }, &target, 0, false, "b");
        },
        &target, 0, false, "b");
    // Repeat 0 makes this a single call, which is why "c" is absent from the later ticks.
    s.schedule(
        [&](float) {
            log += "c";
            s.schedule([&](float) { log += "n"; }, &target, 0, false, "new"); // from the next tick
            s.unschedule("d", &target);                                       // later in this tick: never runs
        },
        &target, 0, 0, 0, false, "c");
    // Scheduled after "c", so its turn is still to come when "c" removes it.
    s.schedule([&](float) { log += "d"; }, &target, 0, false, "d");
    s.update(kTick);
    EXPECT_EQ(log, "abc");
    run(s, 2);
    // The replacement "b" and the added "new" start one tick late, then both run each tick.
    EXPECT_EQ(log, "abcBnBn");

    // Clearing everything from inside a callback.
    s.schedule([&](float) { s.unscheduleAll(); }, &target, 0, false, "wipe");
    // The second tick runs on an emptied schedule.
    run(s, 2);
    EXPECT_EQ(s.timerCount(), 0u);
}

} // namespace

TEST(Scheduler, CallbacksAreToldTheTimeSinceTheyLastRan) {
    Scheduler s;
    int target = 0;
    std::vector<float> fast, slow;
    // Shorter than a tick: once a tick, told a tick. A second: told a second, not the tick that crossed it.
    s.schedule([&](float dt) { fast.push_back(dt); }, &target, 0.01f, false, "fast");
    s.schedule([&](float dt) { slow.push_back(dt); }, &target, 1.f, false, "slow");
    for (int i = 0; i < 120; ++i)
        s.update(1.f / 60);
    // A missed interval is not made up for: 2 seconds of 0.01 would be 200 calls, but there is one
    // per tick. The assertion also guards the access to the last element.
    ASSERT_EQ(fast.size(), 120u);
    EXPECT_NEAR(fast.back(), 1.f / 60, 1e-6);
    ASSERT_EQ(slow.size(), 2u);
    // The margin covers the rounding gathered by summing 60 float steps.
    EXPECT_NEAR(slow[0], 1.f, 1e-4);
    EXPECT_NEAR(slow[1], 1.f, 1e-4);
}
