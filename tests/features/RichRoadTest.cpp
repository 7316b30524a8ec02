// The rich road, switched off in this game but still keeping its window and streak: a window, its rest, the next
// window with the streak reset, a forced quit, the cloud restore, and the players it leaves alone.

#include "EventTestSupport.h"

#include "Classes/events/richroad/RichRoadSystem.h"

using qbgame::EventTest;

namespace {

constexpr int kHour = 3600;

class RichRoadTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        auto& record = UserProperties::getInstance().richRoad;
        record.show = true;
        record.level = 40;
        record.time = 24;
        record.interval = 48;
        unlocked_ = 50;
        road().reset();
        road().setLevelCountSource([] { return 300; });
    }
    void TearDown() override {
        road().reset();
        road().setLevelCountSource(nullptr);
        UserProperties::getInstance().richRoad = {};
        EventTest::TearDown();
    }
    static RichRoadSystem& road() { return RichRoadSystem::instance(); }
    void restartAfter(int64_t seconds) {
        advanceSeconds(seconds);
        restart();
        road().reset();
        road().load();
    }
};

} // namespace

TEST_F(RichRoadTest, AWindowItsRestAndTheNextWindowAcrossRestarts) {
    // The first start opens a window at the unlocked level.
    data().setFirstPopForm(18, true);
    road().load();
    EXPECT_TRUE(road().active());
    EXPECT_EQ(road().startTime(), int(eng::clock::nowSeconds()));
    EXPECT_EQ(road().startLv(), 50);
    EXPECT_EQ(road().oldStartLv(), 50);
    EXPECT_TRUE(kv().getBoolForKey("FirstShowrich_road", false));
    EXPECT_FALSE(data().isFirstPopForm(18));
    EXPECT_EQ(road().getTime(), "1day");
    // The switch stays off whatever the state.
    EXPECT_FALSE(road().isOpen());
    EXPECT_FALSE(road().isShowRichFail());

    road().setStreakLv(3);
    road().setStreakLv(2);
    data().setFirstPopForm(18, true);
    // 30 hours on: the rest after the window; nothing starts.
    restartAfter(30 * kHour);
    EXPECT_FALSE(road().active());
    EXPECT_EQ(road().streakLv(), 5);
    EXPECT_EQ(road().getTime(), "00:00:00");
    EXPECT_TRUE(refreshed("UpdateMapSaleProducts"));

    // 73 hours after the start: a new window, the streak reset and the road's form due again.
    unlocked_ = 60;
    restartAfter(43 * kHour);
    EXPECT_TRUE(road().active());
    EXPECT_EQ(road().startLv(), 60);
    EXPECT_EQ(road().streakLv(), 0);
    EXPECT_EQ(onDisk("RichRoadStreakLv"), "0");
    EXPECT_FALSE(data().isFirstPopForm(18));

    // The app died inside a road level: the streak starts again at the unlocked level, and the mark is cleared.
    road().setStreakLv(4);
    data().setForcedRretreat(0, true);
    unlocked_ = 64;
    restartAfter(kHour);
    EXPECT_EQ(road().startLv(), 64);
    EXPECT_EQ(road().streakLv(), 0);
    EXPECT_FALSE(data().isForcedRretreat(0));

    // A cloud restore while it runs clears the road.
    road().refreshData();
    EXPECT_EQ(road().startTime(), 0);
    EXPECT_EQ(onDisk("RichRoadStartLv"), "0");
}

TEST_F(RichRoadTest, PlayersItDoesNotServeAreLeftAlone) {
    struct Case {
        bool show;
        int unlocked;
    };
    // Switched off remotely; below its level; within 100 levels of the end of the map.
    for (const Case c : {Case{false, 50}, Case{true, 30}, Case{true, 250}}) {
        UserProperties::getInstance().richRoad.show = c.show;
        unlocked_ = c.unlocked;
        road().reset();
        const auto before = snapshot();
        road().load();
        EXPECT_FALSE(road().active()) << c.unlocked;
        EXPECT_TRUE(changedKeys(before).empty()) << c.unlocked;
    }
}
