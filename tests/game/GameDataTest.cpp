// Player data across runs: restart survival through the real database, save groups, the load's daily and version
// rules, counters and the returning-player checks.

#include "GameFixture.h"

#include "Classes/data/TimeSystem.h"

#include <sqlite3.h>

using qbgame::GameTest;

// Follows player data from the setters to the stored text and back into the next run. The fixture
// keeps one store while restart() loads the data afresh, so a value that comes back must have been
// written, and onDisk() shows its exact text. Later tests use the same means for the save groups,
// the migration of older values, the change of day and the checks on returning players. Where a
// rule depends on the level, the payment or a mission, the test fills the matching seam with a
// lambda. Several tests build on the state left by their earlier lines, so their order matters.
TEST_F(GameTest, CoinsBoostersEnergyAndCountersSurviveARestart) {
    // Stores today as the day last played. Without it the load would see a change of day and empty
    // daily values such as the named counters set below.
    data().setDay(std::to_string(TimeSystem::getInstance()->getDays()));
    data().setGold(1234, false, false);
    data().setProp(GamePropsType_Refresh, 3);
    data().setHaving(ItemType_Prop1, 2, true);
    data().setTowerPower(2);
    data().setLastTowerPowerTime(qbgame::kMonday10am);
    // One save of the group writes the energy and its time stamp together, so the two cannot come
    // from different moments.
    data().save(GameDataSaveType::Energy);
    data().setNewSaveData(GameNewSaveData_SecondaryGold, 250);
    data().setNewSaveData(GameNewSaveData_StarBoxLimit, 6);
    data().setNewSaveDataBool(GameNewSaveDataBool_EnergyRedressDue, false);
    data().setTimes("enterLevelTimes", 9);
    data().setTeamTimes("team", 2);
    data().setFirstPopForm(13, true);
    data().setUserGoldLandmark(4, 2);
    data().setNewPlayer(false);
    data().save(GameDataSaveType::NewPlayer);
    data().addNoLimitExItemTime(ItemType_NoLimit2, 30);
    data().setPay(true);

    restart();
    EXPECT_EQ(data().getGold(), 1234);
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), 3);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), 2);
    EXPECT_EQ(data().getTowerPower(), 2);
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGold), 250);
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_StarBoxLimit), 6);
    EXPECT_FALSE(data().getNewSaveDataBool(GameNewSaveDataBool_EnergyRedressDue));
    EXPECT_EQ(data().getTimes("enterLevelTimes"), 9);
    EXPECT_EQ(data().getTeamTimes("team"), 2);
    EXPECT_TRUE(data().isFirstPopForm(13));
    EXPECT_EQ(data().getUserGoldLandmark(4), 2);
    // Landmark 5 was never set, and -1 tells that apart from a stored 0.
    EXPECT_EQ(data().getUserGoldLandmark(5), -1);
    // Added as 30 minutes and kept in seconds: 30 * 60 = 1800.
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit2).length, 1800);
    EXPECT_TRUE(data().isPay());
    EXPECT_EQ(data().getEnterGameTimes(), 2); // the same day: one more run
    // Nine places, each closed by a comma, with the 3 in the fifth for GamePropsType_Refresh. The
    // first place stays 0 although two of ItemType_Prop1 were given: with true as the last
    // argument they are kept apart from the ordinary count.
    EXPECT_EQ(onDisk("BoosterCount"), "0,0,0,0,3,0,0,0,0,");
    EXPECT_EQ(onDisk("UserDefault_FirstPopForm"), "13_1,");
}

// A write reaches the disk with the tick that made it: a second connection, as the next run after a kill would
// open, reads it while this run still holds the database open.
TEST_F(GameTest, WritesOfATickAreOnDiskWhenTheTickEnds) {
    // Ties the database to the director's tick; the promise under test is that the end of a tick
    // brings its writes to the file.
    eng::Database::attachToDirector();
    data().setHaving(ItemType_Gold, 50);
    data().setHaving(ItemType_Power, 3);
    data().setHaving(ItemType_Prop2, 2);
    ticks(1);
    // The file may be looked at only when the pending writes are through, otherwise the result
    // would depend on timing.
    ASSERT_TRUE(db().waitForWrites());
    sqlite3* other = nullptr;
    // Read-only, so this connection can neither change the data nor create the file; if the game
    // had made none, the open itself would fail.
    ASSERT_EQ(sqlite3_open_v2((dir_ + eng::Database::kFileName).c_str(), &other, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    std::map<std::string, std::string> found;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT key, value FROM settings", -1, &statement, nullptr), SQLITE_OK);
    // The text that SQLite returns is valid only until the next step, so each key and value is
    // copied into a string at once.
    while (sqlite3_step(statement) == SQLITE_ROW)
        found[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // The statement has to go first: sqlite3_close() refuses to close a connection that still has
    // an open statement.
    sqlite3_finalize(statement);
    sqlite3_close(other);
    EXPECT_EQ(found["Gold"], "50");
    // The start value of 5 plus 3. Energy that is given may go above the 5 at which the timed
    // refill stops.
    EXPECT_EQ(found["TowerPower"], "8");
    EXPECT_EQ(found["BoosterCount"], "0,2,0,0,0,0,0,0,0,");
}

TEST_F(GameTest, ConditionalSettersFollowTheLevelBeingPlayed) {
    // The lambdas capture these by reference, so assigning a new number below changes the
    // situation without connecting the seam again.
    int unlocked = 12, selected = 12, battle = 1;
    seam::levelManager().getUnlockLevelId = [&] { return unlocked; };
    seam::levelManager().getSelectLevelId = [&] { return selected; };
    seam::levelManager().getNowBattleType = [&] { return battle; };
    data().setNoReviveTimes(4); // an event level: not counted
    EXPECT_EQ(data().getNoReviveTimes(), 0u);
    battle = 0;
    data().setNoReviveTimes(4);
    EXPECT_EQ(data().getNoReviveTimes(), 4u);
    selected = 11; // replaying an older level
    // The getter follows the same rule as the setter. Away from the newest level it answers 0,
    // though the stored 4 is still there.
    EXPECT_EQ(data().getNoReviveTimes(), 0u);
    data().setNoReviveTimes(9);
    selected = 12;
    // The 9 was offered during the replay and ignored, so the disk still holds the 4.
    EXPECT_EQ(onDisk("UserDefault_noReviveTimes"), "4");

    struct Guide {
        int level;
        unsigned type;
    };
    // The cases run in sequence on one stored value. Level 6 has no type of its own and keeps the
    // 5 of the level before; in the last case, going back from 8 to 6 keeps 10, so a type once
    // reached is not lowered.
    for (auto g :
         {Guide{1, 0}, Guide{3, 0}, Guide{4, 4}, Guide{5, 5}, Guide{6, 5}, Guide{7, 7}, Guide{8, 10}, Guide{6, 10}}) {
        unlocked = g.level;
        data().loadGuideType();
        EXPECT_EQ(data().getCurrentGuideType(), g.type) << g.level;
    }
    EXPECT_EQ(onDisk("CurrentGuideType"), "10");
}

// Each 5000 of second currency stands in for one missing item. One item with 4999 is just short,
// one with 5000 is enough, and with no item it takes 10000.
TEST_F(GameTest, TheExtraItemTipNeedsTwoItemsOrSecondCurrency) {
    struct Case {
        int pre1, pre2, silver;
        bool tip;
    };
    for (auto c : {Case{1, 1, 0, true}, Case{1, 0, 4999, false}, Case{0, 1, 5000, true}, Case{0, 0, 9999, false},
                   Case{0, 0, 10000, true}}) {
        data().setProp(GamePropsType_Pre1, c.pre1);
        data().setProp(GamePropsType_Pre2, c.pre2);
        // This call sets the amount outright. If it added, the fourth case would hold 4999 + 5000
        // + 9999 = 19998 and show the tip.
        data().setHavingForCloud(ItemType_SecondaryGold, c.silver);
        EXPECT_EQ(data().canPopExItemTip(), c.tip) << c.pre1 << c.pre2 << " " << c.silver;
    }
}

TEST_F(GameTest, EachSaveTypeWritesExactlyItsKeys) {
    // The lists of keys are in alphabetical order, because comparing two vectors depends on the
    // order.
    struct Case {
        GameDataSaveType type;
        std::vector<std::string> keys;
    };
    // The last two rows are the empty cases: a number that is cast to the type and belongs to no
    // group, and None. Neither may write anything.
    const Case cases[] = {
        {GameDataSaveType::Gold, {"Gold"}},
        {GameDataSaveType::Boosters, {"BoosterCount"}},
        {GameDataSaveType::Rating, {"IsDisplayRateForm", "PointStarNum"}},
        {GameDataSaveType::AdDisplay, {"IsDisplayAD_Full_banner"}},
        {GameDataSaveType::FreeButtonTimes, {"LastClickFreeBtnTimes"}},
        {GameDataSaveType::Music, {"Music", "Sound"}},
        {GameDataSaveType::Energy,
         {"ADEnergyTime", "FreePowerAllTime", "IsBoundlessPower", "LastBoundlessTime", "LastTowerPowerTime",
          "TowerAdAwardTime", "TowerPower"}},
        {GameDataSaveType::DoubleReward, {"LastDoubleTime", "UserDefault_DoubleCount"}},
        {GameDataSaveType::TodayFailTimes, {"UserDefault_TodayFailTimes"}},
        {GameDataSaveType::SecondaryGold, {"SecondaryGold"}},
        {static_cast<GameDataSaveType>(21), {}},
        {GameDataSaveType::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Start from an empty table so every written key shows, whatever it held.
        for (const auto& row : GameData::keys())
            kv().deleteValueForKey(row.key);
        kv().deleteValueForKey("Music");
        kv().deleteValueForKey("Sound");
        // Taken after the keys are deleted, so the deletions themselves do not count as changes.
        auto before = snapshot();
        data().save(c.type);
        auto changed = changedKeys(before);
        EXPECT_EQ(changed, c.keys);
    }
    // Everything of saveAll, and nothing written only by its own setter.
    for (const auto& row : GameData::keys())
        kv().deleteValueForKey(row.key);
    // Checked both ways: a row with inSaveAll must be present, and one without it must still be
    // absent, since its own setter is the only one meant to write it.
    data().save(GameDataSaveType::All);
    for (const auto& row : GameData::keys())
        EXPECT_EQ(kv().hasKey(row.key), row.inSaveAll) << row.key;
}

// The first four counts are kept, while the fifth and sixth places are set to 1 whatever stood
// there, so the old 5 becomes 1, and the last three are filled with 0. The list must be short and
// the player not new.
TEST_F(GameTest, AnOlderBoosterListIsMigratedForAnExistingPlayer) {
    restartWith({{"IsNewPlayer", "false"}, {"BoosterCount", "1,2,3,4,5,"}});
    EXPECT_EQ(onDisk("BoosterCount"), "1,2,3,4,1,1,0,0,0,");
    // A full list is left alone, and so is a new player's short one.
    restartWith({{"BoosterCount", "1,2,3,4,5,6,7,8,9,"}});
    EXPECT_EQ(data().getProp(GamePropsType_Exchange), 6);
    // A new player's two-piece list is only filled up with zeros. Had it been migrated, the fifth
    // place would be 1.
    restartWith({{"IsNewPlayer", "true"}, {"BoosterCount", "1,2,"}});
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), 0);
}

TEST_F(GameTest, TheRunningVersionIsAddedToTheGiftMap) {
    data().setVersionGift("1.9.0", true);
    // Removing the key first makes sure that the text read below was written by the save and is
    // not left from an earlier one.
    kv().deleteValueForKey("NewVerGiftGet");
    data().setVersionGift("2.0.0", true);
    data().save(GameDataSaveType::NewVersionGift);
    EXPECT_EQ(onDisk("NewVerGiftGet"), "1.9.0-1-,2.0.0-1-,");
    // An update: the old version is there, the new one not; its gift is pending.
    // The host names the running version; an empty answer keeps the built-in one.
    hostConfig_[static_cast<int>(bridge::ConfigKey::GameVersion)] = "2.1.0";
    // The old version is listed twice with different flags. The first entry wins, so 1.9.0 stays
    // true, and 2.1.0 is added as false.
    restartWith({{"NewVerGiftGet", "1.9.0-1-,1.9.0-0-,"}});
    EXPECT_EQ(data().getGameVersion(), "2.1.0");
    EXPECT_EQ(data().getVersionGifts(), (std::map<std::string, bool>{{"1.9.0", true}, {"2.1.0", false}}));
}

// Goes through three runs: two on the same day, which keep the counts, and one on the next day,
// which clears them.
TEST_F(GameTest, ANewDayResetsTheDailyValuesAtLoad) {
    data().setDay(std::to_string(TimeSystem::getInstance()->getDays()));
    data().setTodaySecondEnterFailTimes(3); // ignored below level 31
    EXPECT_EQ(data().getTodaySecondEnterFailTimes(), 0);
    // Raises the unlocked level above the limit, so that the same call now takes effect.
    seam::levelManager().getUnlockLevelId = [] { return 40; };
    data().setTodaySecondEnterFailTimes(3);
    data().save(GameDataSaveType::TodayFailTimes);
    data().setFreeAdWatchTimes(2);
    restart();
    // Counts stored as booleans come back as 1.
    EXPECT_EQ(data().getTodaySecondEnterFailTimes(), 1);
    EXPECT_EQ(data().getFreeAdWatchTimes(), 2);
    EXPECT_EQ(data().getEnterGameTimes(), 2);

    // Exactly one day on, so the time of day is the same and only the day number differs.
    advanceSeconds(TimeSystem::kSecondsPerDay);
    restart();
    EXPECT_EQ(data().getTodaySecondEnterFailTimes(), 0);
    EXPECT_EQ(data().getFreeAdWatchTimes(), 0);
    // The count of runs starts again at 1 and not at 0, because the run that notices the new day
    // is already its first.
    EXPECT_EQ(data().getEnterGameTimes(), 1);
    EXPECT_EQ(onDisk("UserDefault_TodayFailTimes"), "false");
}

TEST_F(GameTest, SecondCurrencyAddsClampsAndFollowsTheLevelTally) {
    data().setNewSaveData(GameNewSaveData_SecondaryGold, 100);
    data().setNewSaveData(GameNewSaveData_SecondaryGoldTally, 20);
    // Setting this value adds to it, and a negative amount takes away. The total stops at 0 where
    // 100 - 150 would be -50, but the tally has no such floor: 20 - 150 = -130.
    data().setNewSaveData(GameNewSaveData_SecondaryGold, -150);
    EXPECT_EQ(onDisk("SecondaryGold"), "0");
    // The tally went to -130, so the total answers.
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGoldTally), -130);
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGold), 0);
    data().setNewSaveData(GameNewSaveData_SecondaryGold, 1234567);
    // Cut off, not rounded: 1234567 would round to 1235K.
    EXPECT_EQ(data().getSecondaryGoldByString(), "1234K");
    data().setNewSaveData(GameNewSaveData_SecondaryGold, -234568);
    // 1234567 - 234568 = 999999, which is still written out in full; six digits do not yet get the
    // K.
    EXPECT_EQ(data().getSecondaryGoldByString(), "999999");
    EXPECT_EQ(events_.back(), "ml_player_silvercoin_change silvercoin=999999");
}

TEST_F(GameTest, CoinDecreasesAddToTodaysSpendingAndMayFinishAMission) {
    int reported = 0;
    // Answers 1, the case in which a mission is finished; the refresh of the task list and the
    // notice checked below belong to it. The type and sub-type are checked inside, on each call.
    seam::missionSystem().changeMissionTypeFinish = [&](int type, int sub, int spent) {
        EXPECT_EQ(type, 5);
        EXPECT_EQ(sub, 8);
        reported += spent;
        return 1;
    };
    std::vector<std::string> popups;
    seam::ui::hooks().openPopup = [&](const std::string& form) { popups.push_back(form); };
    // Going up from 0 to 500 is an increase, so it adds nothing to the day's spending.
    data().setGold(500, false, false);
    data().setGold(300, true, true);   // spending: reported and counted
    data().setGold(250, false, false); // a decrease of another kind: counted only
    EXPECT_EQ(reported, 200);
    // 200 from the reported purchase plus 50 from the other decrease. That the coins left are also
    // 250 is chance; the two numbers are kept under separate keys.
    EXPECT_EQ(data().getDailyUseGold(), 250);
    EXPECT_EQ(onDisk("DailyUseGold"), "250");
    EXPECT_TRUE(refreshed("RefreshTaskUI"));
    EXPECT_TRUE(refreshed("updateCoinUI"));
    EXPECT_EQ(events_.back(), "ml_player_coin_change gold=250");
    EXPECT_EQ(onDisk("Gold"), "250");
    // 60 ticks are one second, too early for the notice. With the 70 below it makes 130 ticks,
    // just past two seconds.
    ticks(60);
    EXPECT_TRUE(popups.empty()); // delayed by 2 s
    ticks(70);
    EXPECT_EQ(popups, std::vector<std::string>{"up_notice"});
}

// A gap of 5 to 13 days makes a returning player. The cases stand on both edges: 4 is too short,
// and 14 is left to the add-move check at the end.
TEST_F(GameTest, ReturningPlayersAreTakenByTheGapSinceTheLastVisit) {
    const int today = TimeSystem::getInstance()->getDays();
    struct Case {
        int gap;
        bool returnDay;
        bool popReturnGift;
        bool enterDayMoved;
    };
    for (auto c : {Case{4, false, false, false}, Case{5, true, true, true}, Case{13, true, true, true},
                   Case{14, false, false, false}}) {
        SCOPED_TRACE(c.gap);
        // Writes both days anew for each case, so nothing carries over from the case before.
        restartWith({{"EnterGameDays", std::to_string(today - c.gap)}, {"ReturnGameDays", "0"}});
        data().checkIsReturnDays();
        EXPECT_EQ(data().isReturnDay(), c.returnDay);
        EXPECT_EQ(data().isNeedPopReturnGift(), c.popReturnGift);
        // The last visit moves to today only when the return is accepted. At a gap of 14 it stays,
        // so that the next check can still see the long absence.
        EXPECT_EQ(onDisk("EnterGameDays") == std::to_string(today), c.enterDayMoved);
    }
    // After fourteen days the add-move check sets the return day, and the gift pops.
    seam::userProperties().returnPlayerBackMoves = [] { return 3; };
    // Builds on the last case of the loop, where the gap is 14 and the visit day has not moved.
    // The three moves come from the hook just set, and now the visit day moves as well.
    data().checkIsAddMove();
    EXPECT_TRUE(data().isNeedPopReturnGift());
    EXPECT_EQ(data().getBackMoves(), 3);
    EXPECT_FALSE(data().isNeedPopAddMove());
    EXPECT_EQ(onDisk("EnterGameDays"), std::to_string(today));
}

TEST_F(GameTest, OnceSetThePaidFlagStays) {
    data().setPay(true);
    // Passing false has no effect, so a payer cannot lose the mark through a later call.
    data().setPay(false);
    EXPECT_TRUE(data().isPay());
    // With one argument and an empty map, all landmarks below the number are filled in: 4 gives 1,
    // 2 and 3, and leaves out 4 itself.
    data().setUserGoldLandmark(4);
    EXPECT_EQ(data().getUserGoldLandmarkMap(), (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    // The map already has entries, so this is ignored and the count stays 3; otherwise 9 would
    // have made it 8.
    data().setUserGoldLandmark(9); // only on an empty map
    EXPECT_EQ(data().getTotalGoldLandmarkCount(), 3);
}
