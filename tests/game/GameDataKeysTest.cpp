// The stored keys of the player data: names, forms, defaults and save groups, and what a store full of rubbish gives.

#include "GameFixture.h"

#include <set>

using qbgame::GameTest;
using T = GameDataSaveType;

namespace {

// Holds the expected table of stored player-data keys and checks the game's own table and its
// loading against it. The first test compares the two row by row, so a renamed key, a changed
// default or a moved row shows at once. The other two load through the fixture: one from an empty
// store, the other from values damaged on purpose, and both then read the getters. Because saved
// games depend on these names and forms, a change to a row here is a change to what existing
// players have on disk.
struct Row {
    // The exact name in the store. Odd spellings must stay, because a corrected name would no
    // longer find the value a player has saved.
    const char* key;
    // A short name for how the value is written as text, for example int8 for a small number or
    // int-map for id and value pairs.
    const char* form;
    // The default as text to compare, not as a value: today() stands for a value worked out at
    // load, and an empty text is written with its quotes.
    const char* def;
    // The group that writes the key when save() is called with it. None means that no group of its
    // own writes the key.
    T type;
    // Whether a save of everything includes the key. This is separate from the group:
    // HasUpdateCompensat has no group and is still in it, while DailyUseGold is in neither.
    bool all;
};

// The keys as the saved data knows them, spelling included.
const Row kExpected[] = {
    {"BoosterCount", "booster-list", "{}", T::Boosters, true},
    {"Gold", "int", "0", T::Gold, true},
    {"DailyUseGold", "int", "0", T::None, false},
    {"TimeLimitBooster", "time-limit-copies", "{}", T::TimeLimitBooster, true},
    {"PointStarNum", "int8", "0", T::Rating, true},
    {"CurrentGuideType", "uint", "0", T::GuideType, true},
    {"LastClickFreeBtnTime", "int", "0", T::FreeButtonTime, true},
    {"LastClickFreeBtnTimes", "name-map", "{}", T::FreeButtonTimes, true},
    {"IsNewPlayer", "bool", "true", T::NewPlayer, true},
    {"IsDisplayRateForm", "bool", "true", T::Rating, true},
    {"IsDisplayAD_Full_banner", "bool", "true", T::AdDisplay, true},
    {"Music", "bool", "true", T::Music, true},
    {"Sound", "bool", "true", T::Music, true},
    {"CurrGameLanguage", "uint", "0", T::Language, true},
    {"NewVerGiftGet", "version-gift-map", "{}", T::NewVersionGift, true},
    {"TowerPower", "count", "5", T::Energy, true},
    {"IsBoundlessPower", "bool", "false", T::Energy, true},
    {"FreePowerAllTime", "int", "0", T::Energy, true},
    {"LastBoundlessTime", "uint", "0", T::Energy, true},
    {"LastTowerPowerTime", "int", "0", T::Energy, true},
    {"TowerAdAwardTime", "int", "0", T::Energy, true},
    {"ADEnergyTime", "uint", "0", T::Energy, true},
    {"TurntableTicket", "uint", "0", T::TurntableTicket, true},
    {"LastDoubleTime", "int", "0", T::DoubleReward, true},
    {"UserDefault_DoubleCount", "int8", "0", T::DoubleReward, true},
    {"FirstEnterDays", "uint", "today()", T::FirstEnterDays, true},
    {"UserDefault_EnterGameTimes", "int", "0", T::None, false},
    {"UserDefault_TodayFailTimes", "count-as-bool", "0", T::TodayFailTimes, true},
    {"UserDefault_PasslvVideoADTimes", "count-as-bool", "0", T::PassLevelVideos, true},
    {"WinCoinTurntableTurnOnTimes", "int", "0", T::None, false},
    {"ReturnGameDays", "int", "0", T::None, false},
    {"EnterGameDays", "int", "today()", T::None, false},
    {"NowSaveStarNum", "int", "0", T::None, false},
    {"StarBoxLimit", "int", "0", T::None, false},
    {"SecondaryGold", "int", "0", T::SecondaryGold, true},
    {"WinMultNotClickBtnTimes", "int", "0", T::None, false},
    {"UpdateEnergyRedressStartDays", "int", "0", T::None, true},
    {"UpdateEnergyRedressEndDays", "int", "0", T::None, true},
    {"UpdateEnergyRedressRefreshDays", "int", "0", T::None, true},
    {"HasUpdateCompensat", "bool", "true", T::None, true},
    {"HasUpdateEnergyRedress", "bool", "true", T::None, true},
    {"hasCompleteTaskNum", "int", "0", T::None, false},
    {"NoLimitExItem", "unlimited-items", "{}", T::None, false},
    {"FreeItemSurplusTimes", "int", "3", T::None, true},
    {"UserDefault_FreeAdTimes", "int", "0", T::None, false},
    {"UserDefault_EveryDayTimes", "name-map", "{}", T::None, false},
    {"EnterMainMapTimes", "uint", "0", T::None, true},
    {"NextPopRateLv", "int", "40", T::None, false},
    {"UserDefault_Golds_Landmark", "int-map", "{}", T::None, false},
    {"UserDefault_FirstPopForm", "int-map", "{}", T::None, false},
    {"UserDefault_DailyFirstReach", "int-map", "{}", T::None, false},
    {"UserDefault_LVStandbyVideo", "int-map", "{}", T::None, false},
    {"UserDefault_ForcedRretreat", "int-map", "{}", T::None, false},
    {"UserDefault_IsPay", "bool", "false", T::None, false},
    {"UserDefault_FirstEnterGameDay", "int", "0", T::None, false},
    {"UserDefault_Day", "text", "\"\"", T::None, false},
    {"UserDefault_DayRestartTime", "uint", "0", T::None, false},
    {"UserDefault_AllEnterGameDay", "int", "0", T::None, false},
    {"UserDefault_IsNewVerPlayer", "bool", "false", T::None, false},
    {"UserDefault_IsFirstRevive", "bool", "false", T::None, false},
    {"UserDefault_SpinCount", "int", "0", T::None, false},
    {"UserDefault_FreeSpinTime", "int", "0", T::None, false},
    {"UserDefault_VideoEnterItem", "int", "0", T::None, false},
    {"UserDefault_InactiveUsersTimes", "int", "0", T::None, false},
    {"UserDefault_DailyEventEnterCount", "int", "0", T::None, false},
    {"UserDefault_FristToMap", "bool", "true", T::None, false},
    {"UserDefault_isBuySpecialoff", "bool", "false", T::None, false},
    {"UserDefault_isFirstShowRoadGift", "bool", "false", T::None, false},
    {"UserDefault_noReviveTimes", "uint", "0", T::None, false},
    {"UserDefault_BlindboxStartTime", "int", "0", T::None, false},
    {"UsetDefault_FiveTeamTimes", "name-map", "{}", T::None, false},
    {"UserDefault_backMoves", "int", "0", T::None, false},
    {"UserDefault_IsFirstTimeEnterMap", "bool", "true", T::None, false},
    {"CurrentFirstVictoryTimes", "int", "0", T::None, false},
    {"CurrentFirstVictoryRewardDue", "bool", "false", T::None, false},
    {"CurrentStreakTimes", "int", "0", T::None, false},
    {"StreakNeedReduceMoves", "bool", "false", T::None, false},
    {"StreakMovesChangeData", "int-map", "{}", T::None, false},
    {"RecallButtonState", "bool", "false", T::None, false},
    {"IsPopRecallUI", "bool", "false", T::None, false},
    {"UserDefault_FlagLevelId", "int", "0", T::None, false},
    {"UserDefault_Stage", "int", "0", T::None, false},
    {"UserDefault_PlayTimes", "int", "0", T::None, false},
    {"UserDefault_SodeOpenTimes", "int", "0", T::None, false},
    {"UserDefault_EpiStartLevel", "int", "0", T::None, false},
    {"UserDefault_EpiIsGetReward", "bool", "true", T::None, false},
    {"UserDefault_ChapterMemberInfo", "text", "\"\"", T::None, false},
    {"EnterDailyEvent", "int", "3", T::None, false},
    {"EnterDailyEventByFreeAD", "int", "0", T::None, false},
    {"DailyEventSucsess", "bool", "false", T::None, false},
    {"DailyEventCurUnLockLevel", "int", "0", T::None, false},
    {"LastDailyEventOpenDays", "int", "0", T::None, false},
    {"DailyEventGroupID", "int8", "0", T::None, false},
    {"DailyEventRed", "bool", "true", T::None, false},
    {"FirstEnterDailyEvent", "bool", "true", T::None, false},
    {"DailyEventLevelStars", "text", "\"\"", T::None, false},
    {"DailyEventLevelScore", "text", "\"\"", T::None, false},
    {"DailyEventChestTaken", "bool", "false", T::None, false},
    {"ChallengeEventEnterTimestamp", "int", "0", T::None, false},
    {"ChallengeEventSurplusEnterTimes", "int", "3", T::None, false},
    {"ChallengeEventChips", "text", "\"\"", T::None, false},
    {"UserClothesUnlock", "text", "\"\"", T::None, false},
    {"UserCurrClothID", "int", "0", T::None, false},
    {"UserClothDiscountCoupon", "int", "0", T::None, false},
    {"NumberLastTimeI", "int", "0", T::None, false},
    {"RankRobinFirstOpen", "bool", "true", T::None, false},
    {"RankRobinPendingAward", "text", "\"\"", T::None, false},
};

} // namespace

// The comparison goes by position, so the order of the rows counts as well as their content. A new
// key needs its row at the same place in both tables.
TEST_F(GameTest, KeyTableHoldsEveryKeyWithItsFormDefaultAndGroup) {
    const auto& keys = GameData::keys();
    // ASSERT, because the loop indexes kExpected by the size of the other table and would read
    // past its end if that one were longer.
    ASSERT_EQ(keys.size(), std::size(kExpected));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(kExpected[i].key);
        // EXPECT_STREQ compares the characters; plain equality on these pointers would compare
        // addresses.
        EXPECT_STREQ(keys[i].key, kExpected[i].key);
        EXPECT_STREQ(keys[i].form, kExpected[i].form);
        EXPECT_STREQ(keys[i].defaultText, kExpected[i].def);
        EXPECT_EQ(keys[i].saveType, kExpected[i].type);
        EXPECT_EQ(keys[i].inSaveAll, kExpected[i].all);
        // A key listed twice in both tables would pass all the checks above, yet its two fields
        // would overwrite each other's stored value. insert() returns false in second for a name
        // already seen.
        EXPECT_TRUE(seen.insert(keys[i].key).second) << "twice in the table";
    }
}

// Covers both sides of a first start: which values the getters give with nothing stored, and which
// few keys the load itself puts into the store.
TEST_F(GameTest, AnEmptyStoreIsANewPlayerAndWritesOnlyTheDailyKeys) {
    EXPECT_EQ(data().getGold(), 0);
    EXPECT_EQ(data().getTowerPower(), 5);
    // Goes over every booster kind by number, so a kind added to the count is covered without a
    // change here.
    for (int kind = 0; kind < kBoosterKinds; ++kind)
        EXPECT_EQ(data().getProp(static_cast<GamePropsType>(kind)), 0);
    EXPECT_TRUE(data().isNewPlayer());
    EXPECT_FALSE(data().isBoundlessPower());
    // These three are asked through the seam, the way other parts of the game ask, so the
    // connection to the player data is checked along with the default.
    EXPECT_TRUE(seam::adDisplayOn());
    EXPECT_TRUE(seam::musicOn());
    EXPECT_TRUE(seam::soundOn());
    EXPECT_EQ(data().getFreeItemSurplusTimes(), 3);
    EXPECT_EQ(data().getNextPopRateLv(), 40);
    EXPECT_TRUE(data().getNewSaveDataBool(GameNewSaveDataBool_UpdateCompensatDue));
    EXPECT_TRUE(data().getNewSaveDataBool(GameNewSaveDataBool_EnergyRedressDue));
    // The tally starts at -1 and not at 0. A negative tally means that the stored total answers
    // for the second currency, whereas 0 would be a real amount.
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGoldTally), -1);
    // The key's default is today(), so this also depends on the fixture's clock standing on the
    // day named by these three numbers.
    EXPECT_EQ(data().getFirstEnterDays(), static_cast<unsigned>(TimeSystem::getDays(124, 2, 4)));
    // A new player gets the running version marked true, so no update gift is pending. For an
    // existing player a version that is not yet in the map is added as false.
    EXPECT_EQ(data().getVersionGifts(), (std::map<std::string, bool>{{"2.0.0", true}}));
    std::set<std::string> written;
    // Only the names are collected. Which values the load writes is checked in other tests.
    for (const auto& [key, value] : kv().all())
        written.insert(key);
    // Defaults stay in memory: Gold, TowerPower and the rest are absent from the store until
    // something saves them. A load that began to write its defaults would add names to this set
    // and fail.
    EXPECT_EQ(written, (std::set<std::string>{"StatsGameFirstPaymentFlag", "UserDefault_DoubleCount",
                                              "UserDefault_EnterGameTimes", "UserDefault_FreeAdTimes",
                                              "UserDefault_PasslvVideoADTimes", "UserDefault_TodayFailTimes"}));
}

// Each stored value replaced by text of the wrong kind reads as its default, and the others are kept.
TEST_F(GameTest, RubbishInStoredValuesGivesTheDefaultAndLosesNothingElse) {
    // Gold is the control value. It is stored properly and not touched by the damage below, so it
    // shows that one bad value does not spoil its neighbours.
    data().setGold(700, false, false);
    data().setTimes("standBy", 4);
    // Each entry breaks its form in another way: a sign where none is allowed, a number too large
    // for its type, a word for a number or a bool, bytes that are not valid UTF-8, and lists with
    // empty, cut or surplus pieces.
    restartWith({{"TowerPower", "-2"},
                 {"PointStarNum", "300"},
                 {"CurrentGuideType", "-4"},
                 {"UserDefault_DoubleCount", "x"},
                 {"IsNewPlayer", "maybe"},
                 {"FreeItemSurplusTimes", "99999999999"},
                 {"BoosterCount", "a,-3,7,,9z,1,1,1,1,1,1,1,"},
                 {"NewVerGiftGet", ",-,--,2.0.0,1.0-1-"},
                 {"TimeLimitBooster", ";;-;x-;77-1,2,;3-abc,;"},
                 {"NoLimitExItem", "17-,18-a-b,99-1-2,17-1"},
                 {"UserDefault_FirstPopForm", "_,a_b,3_1,"},
                 {"UserDefault_Day", "\xff\xfe"},
                 {"LastClickFreeBtnTimes", "_,,x"},
                 {"LastTowerPowerTime", "lots"}});
    EXPECT_EQ(data().getGold(), 700);
    EXPECT_EQ(data().getTimes("standBy"), 4); // the day roll-over empties it, not the load
    // A stored -2 gives the default of 5, not 0: the value is refused as a whole instead of being
    // pulled up to the nearest allowed one.
    EXPECT_EQ(data().getTowerPower(), 5);
    EXPECT_EQ(data().getLastTowerPowerTime(), 0);
    // 300 does not fit into eight bits. Simply cut down it would become 44, so the 0 shows that
    // the range is checked before the value is narrowed.
    EXPECT_EQ(data().getPointStarNum(), 0);
    // Turned into an unsigned number without a check, -4 would become 4294967292.
    EXPECT_EQ(data().getCurrentGuideType(), 0u);
    EXPECT_EQ(data().getDoubleCount(), 0);
    EXPECT_TRUE(data().isNewPlayer());
    // The stored number is larger than a 32-bit int can hold, so the default of 3 comes back,
    // neither a wrapped value nor the largest int.
    EXPECT_EQ(data().getFreeItemSurplusTimes(), 3);
    // Pieces read as numbers from their start; a negative one is 0 and the tenth is dropped.
    EXPECT_EQ(data().getProp(GamePropsType_Hammer), 0);
    // The second piece, -3, is a readable number, but a player cannot hold fewer than none.
    EXPECT_EQ(data().getProp(GamePropsType_CrossHammer), 0);
    EXPECT_EQ(data().getProp(GamePropsType_ColorHammer), 7);
    // The empty piece between the two commas takes no place. So 9z, the fifth piece as written,
    // lands in the fourth position and reads as 9 up to the letter.
    EXPECT_EQ(data().getProp(GamePropsType_Unused3), 9);
    EXPECT_EQ(data().getProp(GamePropsType_Pre3), 1);
    // The entry for booster 3 has no readable time behind its dash, so no timed copy is made from
    // it.
    EXPECT_TRUE(data().getTimeLimitPropByType(GamePropsType_Unused3).empty());
    // Equal to a freshly made item: an unfinished entry must not leave one field filled and the
    // other empty.
    EXPECT_EQ(data().getNoLimitExItem(ItemType_NoLimit1), storedform::UnlimitedItem{});
    // 3_1 comes after two unreadable pieces and still counts, so a bad piece is skipped and does
    // not end the reading of the list.
    EXPECT_TRUE(data().isFirstPopForm(3));
    // Only the presence of the running version is checked, not its flag, since the stored text
    // names that version without one.
    EXPECT_EQ(data().getVersionGifts().count("2.0.0"), 1u);
}
