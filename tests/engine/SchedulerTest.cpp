#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

using eng::Scheduler;

TEST(Scheduler, RepeatNFiresNPlusOneTimesAndIntervalZeroIsEveryTick) {
    Scheduler s;
    int every = 0, repeated = 0;
    int target = 0;
    s.schedule([&](float) { ++every; }, &target, 0.f, false, "every");
    s.schedule([&](float) { ++repeated; }, &target, 0.f, 2, 0.f, false, "three");
    for (int i = 0; i < 10; ++i)
        s.update(1.f / 60);
    EXPECT_EQ(every, 10);
    EXPECT_EQ(repeated, 3);
}
