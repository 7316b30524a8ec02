// Energy refill while the game runs, while it is in the background and while it is closed; unlimited energy; a clock
// set back.

#include "GameFixture.h"

using qbgame::GameTest;

namespace {
EnergyTimerManager& energy() {
    return EnergyTimerManager::getInstance();
}
constexpr int kInterval = EnergyTimerManager::kRecoverSeconds;
constexpr int kTicksPerSecond = 60;
} // namespace

class EnergyTest : public GameTest {
protected:
    void setEnergy(int power, int64_t secondsAgo) {
        data().setTowerPower(power);
        data().setLastTowerPowerTime(eng::clock::nowSeconds() - secondsAgo);
        data().save(GameDataSaveType::Energy);
    }
};

TEST_F(EnergyTest, TheCatchUpAddsWholeIntervalsAndKeepsThePartlyRunOne) {
    struct Case {
        int power;
        int64_t ago;
        int expectPower;
        int64_t expectAgo;
    };
    for (auto c : {Case{2, 4000, 4, 400}, Case{2, 20000, 5, 0}, Case{4, 5400, 5, 0}, Case{5, 9000, 5, 0},
                   Case{7, 9000, 7, 0}, Case{0, 1799, 0, 1799}}) {
        SCOPED_TRACE(testing::Message() << c.power << " " << c.ago);
        setEnergy(c.power, c.ago);
        energy().runCheckEnergyRecover();
        EXPECT_EQ(data().getTowerPower(), c.expectPower);
        EXPECT_EQ(eng::clock::nowSeconds() - data().getLastTowerPowerTime(), c.expectAgo);
    }
}

TEST_F(EnergyTest, RefillsWhileTheGameRunsOnePointAnInterval) {
    eng::Database::attachToDirector();
    setEnergy(3, 0);
    energy().init();
    ticks((kInterval - 3) * kTicksPerSecond);
    EXPECT_EQ(data().getTowerPower(), 3);
    EXPECT_FALSE(energy().getTimeString().empty());
    ticks(5 * kTicksPerSecond);
    EXPECT_EQ(data().getTowerPower(), 4);
    EXPECT_EQ(onDisk("TowerPower"), "4");
    ticks((kInterval + 3) * kTicksPerSecond);
    EXPECT_EQ(data().getTowerPower(), 5);
    // At the cap nothing moves, the text stays as it was.
    std::string text = energy().getTimeString();
    int last = data().getLastTowerPowerTime();
    ticks(kInterval * kTicksPerSecond);
    EXPECT_EQ(data().getTowerPower(), 5);
    EXPECT_EQ(data().getLastTowerPowerTime(), last);
    EXPECT_EQ(energy().getTimeString(), text);
}

TEST_F(EnergyTest, RefillsInTheBackgroundAndWhileClosed) {
    setEnergy(1, 0);
    energy().init();
    // In the background the loop stands still; the foreground catch-up makes up for it.
    eng::Director::getInstance().stopAnimation();
    advanceSeconds(2 * kInterval + 100);
    ticks(kTicksPerSecond);
    EXPECT_EQ(data().getTowerPower(), 1);
    eng::Director::getInstance().startAnimation();
    energy().runCheckEnergyBoundlessReduce();
    energy().runCheckEnergyRecover();
    EXPECT_EQ(data().getTowerPower(), 3);

    // Closed: the next run loads the stored group and catches up at start-up.
    energy().reset();
    advanceSeconds(kInterval - 100);
    restart();
    EXPECT_EQ(data().getTowerPower(), 3);
    energy().init();
    EXPECT_EQ(data().getTowerPower(), 4);
}

TEST_F(EnergyTest, AClockSetBackTakesNothingAway) {
    setEnergy(2, 600);
    advanceSeconds(-86400);
    energy().runCheckEnergyRecover();
    EXPECT_EQ(data().getTowerPower(), 2);
    energy().cutdownTimer();
    EXPECT_EQ(data().getTowerPower(), 2);
    EXPECT_EQ(energy().getTimeString(),
              TimeSystem::formatTime(kInterval + 86400 - 600, false, true, false, false, true));
    // Unlimited energy is not counted down until the clock passes its stamp again.
    data().openFreePower(600);
    advanceSeconds(-1000);
    energy().runCheckEnergyBoundlessReduce();
    EXPECT_EQ(data().getFreePowerAllTime(), 600);
    EXPECT_TRUE(data().isBoundlessPower());
}

TEST_F(EnergyTest, UnlimitedEnergyCountsDownAndEnds) {
    data().openFreePower(3661);
    energy().cutdownTimer();
    EXPECT_EQ(energy().getTimeString(), "2h");
    data().setFreePowerAllTime(3659);
    energy().cutdownTimer();
    EXPECT_EQ(energy().getTimeString(), "1h");
    data().setFreePowerAllTime(3599);
    energy().cutdownTimer();
    EXPECT_EQ(energy().getTimeString(), "59:59");
    // Extending keeps the stamp.
    data().setFreePowerAllTime(600);
    int64_t stamp = data().getLastBoundlessTime();
    data().setHaving(ItemType_FreePowerMinutes, 60);
    EXPECT_EQ(data().getFreePowerAllTime(), 4200);
    EXPECT_EQ(data().getLastBoundlessTime(), stamp);
    // With one second left the tick shows it and leaves 0; the next one ends it.
    data().setFreePowerAllTime(1);
    energy().cutdownTimer();
    EXPECT_EQ(energy().getTimeString(), "00:01");
    EXPECT_TRUE(data().isBoundlessPower());
    refreshes_.clear();
    energy().cutdownTimer();
    EXPECT_FALSE(data().isBoundlessPower());
    EXPECT_EQ(energy().getTimeString(), "");
    EXPECT_TRUE(refreshed("UpdateEnergyUI"));
    // While it ran no energy recovered; the catch-up after a closed stretch ends it too.
    data().openFreePower(100);
    advanceSeconds(500);
    energy().runCheckEnergyBoundlessReduce();
    EXPECT_FALSE(data().isBoundlessPower());
    EXPECT_EQ(onDisk("IsBoundlessPower"), "false");
}

TEST_F(EnergyTest, TheTimerTicksTheFeatureCountdownsAndSavesEveryMinute) {
    std::vector<std::string> calls;
    seam::dcUtil().addGameTimer = [&] { calls.push_back("timer"); };
    seam::newBattlePassManager().runTimeCutdown = [&] { calls.push_back("pass"); };
    seam::firstVictoryManager().runTimeCutdown = [&] { calls.push_back("victory"); };
    seam::activity2Manager().refershAllActivity = [&] { calls.push_back("activity"); };
    seam::teamPointSystem().runTimeCutdown = [&] { calls.push_back("team"); };
    seam::reelPackSystem().runTimeCutdown = [&] { calls.push_back("reel"); };
    ActConfig::getInstance().onReply(ActConfig::kStartTags, 200,
                                     R"({"status":1,"msg":"","data":[{"tag":"blind_box","ttl":2,"season":1}]})");
    energy().init();
    ticks(3 * kTicksPerSecond + 1);
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
              (std::vector<std::string>{"timer", "pass", "victory", "activity", "team", "reel"}));
    EXPECT_EQ(ActConfig::getInstance().getActSurplusTime("blind_box"), 0);
    // The energy group is written by the minute even when nothing changed in it.
    kv().deleteValueForKey("TowerPower");
    ticks(60 * kTicksPerSecond);
    EXPECT_TRUE(kv().hasKey("TowerPower"));
}
