/*
 * Turns one table of saved values into code: the table macro calls a macro passed in by its user,
 * once for each row and with the same seven arguments. The main table ends by handing that macro
 * on to a second one, so a single expansion covers both. Here it yields the ids that setters and
 * loaders pass to `writeKey` and `readKey`. The member column is pasted as text, so it can be a
 * plain field, an element of `counters_` or a field of `features_`, and needs to be valid only
 * where an expansion uses it.
 */
#pragma once
// Every key that `GameData` keeps in the key-value store, once: its id, the field that holds it, its text form, the
// key, the default it reads as when absent or unreadable, the save type that writes it (None: only its own setter)
// and whether `saveAll` writes it. Load, save by type, reset and the single-key writes of the setters are all
// generated from this list, so a key cannot be read under one name and written under another.
//
// The names are the saved data's own, misspellings included: players' stores hold them.
// `today()` stands for today's day number, taken when the field is read.

#include "Classes/data/GameDataTypes.h"

// X(id, member, form, key, default, saveType, inSaveAll)
#define QB_GAMEDATA_KEYS(X)                                                                                            \
    X(BoosterCount, boosters_, Boosters, "BoosterCount", {}, Boosters, true)                                           \
    X(Gold, gold_, Int, "Gold", 0, Gold, true)                                                                         \
    X(DailyUseGold, dailyUseGold_, Int, "DailyUseGold", 0, None, false)                                                \
    X(TimeLimitBooster, timeLimitProps_, TimeLimitCopies, "TimeLimitBooster", {}, TimeLimitBooster, true)              \
    X(PointStarNum, pointStarNum_, Int8, "PointStarNum", 0, Rating, true)                                              \
    X(CurrentGuideType, currentGuideType_, UInt, "CurrentGuideType", 0, GuideType, true)                               \
    X(LastClickFreeBtnTime, lastClickFreeBtnTime_, Int, "LastClickFreeBtnTime", 0, FreeButtonTime, true)               \
    X(LastClickFreeBtnTimes, lastClickTimes_, NameMap, "LastClickFreeBtnTimes", {}, FreeButtonTimes, true)             \
    X(IsNewPlayer, isNewPlayer_, Bool, "IsNewPlayer", true, NewPlayer, true)                                           \
    X(IsDisplayRateForm, displayRateForm_, Bool, "IsDisplayRateForm", true, Rating, true)                              \
    X(IsDisplayAdFullBanner, adDisplay_, Bool, "IsDisplayAD_Full_banner", true, AdDisplay, true)                       \
    X(Music, musicOn_, Bool, "Music", true, Music, true)                                                               \
    X(Sound, soundOn_, Bool, "Sound", true, Music, true)                                                               \
    X(CurrGameLanguage, language_, UInt, "CurrGameLanguage", 0, Language, true)                                        \
    X(NewVerGiftGet, versionGifts_, VersionGifts, "NewVerGiftGet", {}, NewVersionGift, true)                           \
    X(TowerPower, towerPower_, Count, "TowerPower", 5, Energy, true)                                                   \
    X(IsBoundlessPower, boundlessPower_, Bool, "IsBoundlessPower", false, Energy, true)                                \
    X(FreePowerAllTime, freePowerAllTime_, Int, "FreePowerAllTime", 0, Energy, true)                                   \
    X(LastBoundlessTime, lastBoundlessTime_, UInt, "LastBoundlessTime", 0, Energy, true)                               \
    X(LastTowerPowerTime, lastTowerPowerTime_, Int, "LastTowerPowerTime", 0, Energy, true)                             \
    X(TowerAdAwardTime, towerAdAwardTime_, Int, "TowerAdAwardTime", 0, Energy, true)                                   \
    X(ADEnergyTime, adEnergyTime_, UInt, "ADEnergyTime", 0, Energy, true)                                              \
    X(TurntableTicket, turntableTicket_, UInt, "TurntableTicket", 0, TurntableTicket, true)                            \
    X(LastDoubleTime, lastDoubleTime_, Int, "LastDoubleTime", 0, DoubleReward, true)                                   \
    X(DoubleCount, doubleCount_, Int8, "UserDefault_DoubleCount", 0, DoubleReward, true)                               \
    X(FirstEnterDays, firstEnterDays_, UInt, "FirstEnterDays", today(), FirstEnterDays, true)                          \
    X(EnterGameTimes, enterGameTimes_, Int, "UserDefault_EnterGameTimes", 0, None, false)                              \
    X(TodayFailTimes, todayFailTimes_, CountAsBool, "UserDefault_TodayFailTimes", 0, TodayFailTimes, true)             \
    X(PasslvVideoADTimes, passLevelVideos_, CountAsBool, "UserDefault_PasslvVideoADTimes", 0, PassLevelVideos, true)   \
    X(WinCoinTurntableTurnOnTimes, winTurntableTurns_, Int, "WinCoinTurntableTurnOnTimes", 0, None, false)             \
    X(ReturnGameDays, returnGameDays_, Int, "ReturnGameDays", 0, None, false)                                          \
    X(EnterGameDays, enterGameDays_, Int, "EnterGameDays", today(), None, false)                                       \
    X(NowSaveStarNum, counters_[GameNewSaveData_SaveStarNum], Int, "NowSaveStarNum", 0, None, false)                   \
    X(StarBoxLimit, counters_[GameNewSaveData_StarBoxLimit], Int, "StarBoxLimit", 0, None, false)                      \
    X(SecondaryGold, counters_[GameNewSaveData_SecondaryGold], Int, "SecondaryGold", 0, SecondaryGold, true)           \
    X(WinMultNotClickBtnTimes, counters_[GameNewSaveData_WinMultNotClick], Int, "WinMultNotClickBtnTimes", 0, None,    \
      false)                                                                                                           \
    X(EnergyRedressStartDays, counters_[GameNewSaveData_EnergyRedressStart], Int, "UpdateEnergyRedressStartDays", 0,   \
      None, true)                                                                                                      \
    X(EnergyRedressEndDays, counters_[GameNewSaveData_EnergyRedressEnd], Int, "UpdateEnergyRedressEndDays", 0, None,   \
      true)                                                                                                            \
    X(EnergyRedressRefreshDays, counters_[GameNewSaveData_EnergyRedressRefresh], Int,                                  \
      "UpdateEnergyRedressRefreshDays", 0, None, true)                                                                 \
    X(HasUpdateCompensat, flags_[GameNewSaveDataBool_UpdateCompensatDue], Bool, "HasUpdateCompensat", true, None,      \
      true)                                                                                                            \
    X(HasUpdateEnergyRedress, flags_[GameNewSaveDataBool_EnergyRedressDue], Bool, "HasUpdateEnergyRedress", true,      \
      None, true)                                                                                                      \
    X(HasCompleteTaskNum, completeTaskNum_, Int, "hasCompleteTaskNum", 0, None, false)                                 \
    X(NoLimitExItem, unlimitedItems_, UnlimitedItems, "NoLimitExItem", {}, None, false)                                \
    X(FreeItemSurplusTimes, freeItemSurplusTimes_, Int, "FreeItemSurplusTimes", 3, None, true)                         \
    X(FreeAdTimes, freeAdTimes_, Int, "UserDefault_FreeAdTimes", 0, None, false)                                       \
    X(EveryDayTimes, everyDayTimes_, NameMap, "UserDefault_EveryDayTimes", {}, None, false)                            \
    X(EnterMainMapTimes, enterMainMapTimes_, UInt, "EnterMainMapTimes", 0, None, true)                                 \
    X(NextPopRateLv, nextPopRateLv_, Int, "NextPopRateLv", 40, None, false)                                            \
    X(GoldsLandmark, goldLandmarks_, IntMap, "UserDefault_Golds_Landmark", {}, None, false)                            \
    X(FirstPopForm, firstPopForms_, IntMap, "UserDefault_FirstPopForm", {}, None, false)                               \
    X(DailyFirstReach, dailyFirstReach_, IntMap, "UserDefault_DailyFirstReach", {}, None, false)                       \
    X(LVStandbyVideo, lvStandbyVideos_, IntMap, "UserDefault_LVStandbyVideo", {}, None, false)                         \
    X(ForcedRretreat, forcedRretreat_, IntMap, "UserDefault_ForcedRretreat", {}, None, false)                          \
    X(IsPay, isPay_, Bool, "UserDefault_IsPay", false, None, false)                                                    \
    X(FirstEnterGameDay, firstEnterGameDay_, Int, "UserDefault_FirstEnterGameDay", 0, None, false)                     \
    X(Day, day_, Text, "UserDefault_Day", "", None, false)                                                             \
    X(DayRestartTime, restartTime_, UInt, "UserDefault_DayRestartTime", 0, None, false)                                \
    X(AllEnterGameDay, allEnterGameDay_, Int, "UserDefault_AllEnterGameDay", 0, None, false)                           \
    X(IsNewVerPlayer, newVerPlayer_, Bool, "UserDefault_IsNewVerPlayer", false, None, false)                           \
    X(IsFirstRevive, firstRevive_, Bool, "UserDefault_IsFirstRevive", false, None, false)                              \
    X(SpinCount, spinCount_, Int, "UserDefault_SpinCount", 0, None, false)                                             \
    X(FreeSpinTime, freeSpinTime_, Int, "UserDefault_FreeSpinTime", 0, None, false)                                    \
    X(VideoEnterItem, videoEnterItem_, Int, "UserDefault_VideoEnterItem", 0, None, false)                              \
    X(InactiveUsersTimes, inactiveUsersTimes_, Int, "UserDefault_InactiveUsersTimes", 0, None, false)                  \
    X(DailyEventEnterCount, dailyEventEnterCount_, Int, "UserDefault_DailyEventEnterCount", 0, None, false)            \
    X(FristToMap, fristToMap_, Bool, "UserDefault_FristToMap", true, None, false)                                      \
    X(IsBuySpecialoff, buySpecialoff_, Bool, "UserDefault_isBuySpecialoff", false, None, false)                        \
    X(IsFirstShowRoadGift, firstShowRoadGift_, Bool, "UserDefault_isFirstShowRoadGift", false, None, false)            \
    X(NoReviveTimes, noReviveTimes_, UInt, "UserDefault_noReviveTimes", 0, None, false)                                \
    X(BlindboxStartTime, blindboxStartTime_, Int, "UserDefault_BlindboxStartTime", 0, None, false)                     \
    X(FiveTeamTimes, teamTimes_, NameMap, "UsetDefault_FiveTeamTimes", {}, None, false)                                \
    X(BackMoves, backMoves_, Int, "UserDefault_backMoves", 0, None, false)                                             \
    X(IsFirstTimeEnterMap, firstTimeEnterMap_, Bool, "UserDefault_IsFirstTimeEnterMap", true, None, false)             \
    /* First victory, the win streak and the reminder switch; each setter writes its own key. */                       \
    X(FirstVictoryTimes, firstVictoryTimes_, Int, "CurrentFirstVictoryTimes", 0, None, false)                          \
    X(FirstVictoryRewardDue, firstVictoryRewardDue_, Bool, "CurrentFirstVictoryRewardDue", false, None, false)         \
    X(StreakTimes, streakTimes_, Int, "CurrentStreakTimes", 0, None, false)                                            \
    X(StreakNeedReduceMoves, streakNeedReduceMoves_, Bool, "StreakNeedReduceMoves", false, None, false)                \
    X(StreakMovesChangeData, streakMovesChange_, IntMap, "StreakMovesChangeData", {}, None, false)                     \
    X(RecallButtonState, recallButtonState_, Bool, "RecallButtonState", false, None, false)                            \
    X(IsPopRecallUI, popRecallUI_, Bool, "IsPopRecallUI", false, None, false)                                          \
    QB_GAMEDATA_KEYS_RACE_DAILY_CHALLENGE_OUTFITS_LEAGUE(X)

// The episode race, the daily challenge, the time-limited challenge, outfits and the league. Their services own the
// rules and write each key through `GameData::storeFeatureKey` as they change it.
#define QB_GAMEDATA_KEYS_RACE_DAILY_CHALLENGE_OUTFITS_LEAGUE(X)                                                        \
    X(RaceFlagLevel, features_.raceFlagLevel, Int, "UserDefault_FlagLevelId", 0, None, false)                          \
    X(RaceStage, features_.raceStage, Int, "UserDefault_Stage", 0, None, false)                                        \
    X(RacePlayTimes, features_.racePlayTimes, Int, "UserDefault_PlayTimes", 0, None, false)                            \
    X(RaceOpenTimes, features_.raceOpenTimes, Int, "UserDefault_SodeOpenTimes", 0, None, false)                        \
    X(RaceStartLevel, features_.raceStartLevel, Int, "UserDefault_EpiStartLevel", 0, None, false)                      \
    X(RaceRewardTaken, features_.raceRewardTaken, Bool, "UserDefault_EpiIsGetReward", true, None, false)               \
    X(RaceMembers, features_.raceMembers, Text, "UserDefault_ChapterMemberInfo", "", None, false)                      \
    X(DailyFreeTries, features_.dailyFreeTries, Int, "EnterDailyEvent", 3, None, false)                                \
    X(DailyVideoTries, features_.dailyVideoTries, Int, "EnterDailyEventByFreeAD", 0, None, false)                      \
    X(DailyChainDone, features_.dailyChainDone, Bool, "DailyEventSucsess", false, None, false)                         \
    X(DailyUnlocked, features_.dailyUnlocked, Int, "DailyEventCurUnLockLevel", 0, None, false)                         \
    X(DailyLastDay, features_.dailyLastDay, Int, "LastDailyEventOpenDays", 0, None, false)                             \
    X(DailyGroup, features_.dailyGroup, Int8, "DailyEventGroupID", 0, None, false)                                     \
    X(DailyRed, features_.dailyRed, Bool, "DailyEventRed", true, None, false)                                          \
    X(DailyFirstVisit, features_.dailyFirstVisit, Bool, "FirstEnterDailyEvent", true, None, false)                     \
    X(DailyStars, features_.dailyStars, Text, "DailyEventLevelStars", "", None, false)                                 \
    X(DailyScores, features_.dailyScores, Text, "DailyEventLevelScore", "", None, false)                               \
    X(DailyChestTaken, features_.dailyChestTaken, Bool, "DailyEventChestTaken", false, None, false)                    \
    X(ChallengeWindowStart, features_.challengeWindowStart, Int, "ChallengeEventEnterTimestamp", 0, None, false)       \
    X(ChallengeEntries, features_.challengeEntries, Int, "ChallengeEventSurplusEnterTimes", 3, None, false)            \
    X(ChallengeChips, features_.challengeChips, Text, "ChallengeEventChips", "", None, false)                          \
    X(ClothesUnlock, features_.clothesUnlock, Text, "UserClothesUnlock", "", None, false)                              \
    X(CurrClothID, features_.currClothId, Int, "UserCurrClothID", 0, None, false)                                      \
    X(ClothDiscountCoupon, features_.clothDiscountCoupon, Int, "UserClothDiscountCoupon", 0, None, false)              \
    X(LeagueNameSeed, features_.leagueNameSeed, Int, "NumberLastTimeI", 0, None, false)                                \
    X(LeagueFirstOpen, features_.leagueFirstOpen, Bool, "RankRobinFirstOpen", true, None, false)                       \
    X(LeaguePendingAward, features_.leaguePendingAward, Text, "RankRobinPendingAward", "", None, false)

// The same list as data, for tests and tools.
struct GameDataKey {
    // The name in the store, which may differ from the id: DoubleCount is kept as
    // UserDefault_DoubleCount, and RaceFlagLevel as UserDefault_FlagLevelId. Renaming an id
    // touches only source code, but changing a key makes the value in existing stores look absent,
    // so the field falls back to its default. Compare keys letter by letter: LastClickFreeBtnTime
    // and LastClickFreeBtnTimes are two separate values with different forms. This is a bare
    // pointer that owns nothing, so the text must outlive the entry, as a string literal does.
    const char* key;
    // The name of the text form, as text. In the table the form is a bare word, so a macro that
    // fills this field has to turn it into a string. The form belongs to the stored data as much
    // as the key does: a row moved from Int to NameMap would meet text that was written as a
    // number. Fields that look alike can differ here, since Gold is Int, TowerPower is Count and
    // DoubleCount is Int8, so check the row and not the neighbouring ones.
    const char* form;
    // The default as text, because the defaults share no single type: 5 for TowerPower, true for
    // Music, an empty brace pair for the maps and a call to `today()` for FirstEnterDays and
    // EnterGameDays. That last one has no fixed value to compare against, as it depends on the day
    // of reading. An absent key does not always mean zero or false: FreeItemSurplusTimes starts at
    // 3, NextPopRateLv at 40 and IsNewPlayer at true, so a new row needs its default chosen for a
    // player who has no stored value yet.
    const char* defaultText;
    // Keys with the same type are written together. Energy covers seven rows, so the save after a
    // grant of energy also writes the boundless flag and the energy times; Music covers both Music
    // and Sound. A type does not rule out a single-key write: TimeLimitBooster has its own type,
    // yet `saveTimeLimitProp` writes it by id, and SecondaryGold is written by id when a cloud
    // value arrives. The table holds the bare enumerator name, so a macro must put
    // `GameDataSaveType::` in front of it.
    GameDataSaveType saveType;
    // Separate from the save type: FreeItemSurplusTimes and EnterMainMapTimes have type None and
    // are still part of `saveAll`, while DailyUseGold has None and is not. A row with None and
    // false is stored only by a write of its own key, so a change to the field without that write
    // is lost when the process ends. NoLimitExItem is such a row, which is why
    // `addNoLimitExItemTime` ends by calling `saveNoLimitExItem`. Every row that has a save type
    // is also in `saveAll`.
    bool inSaveAll;
};

// Ids of the keys, for the setters' single-key writes.
enum class GameDataKeyId {
// Keeps the id and drops the other six arguments. A macro for this table must accept exactly
// seven, and braces do not protect commas from the preprocessor: an empty brace pair is a fine
// default, but one with two values inside would be split into two arguments and break the
// expansion. Comments between rows must be of the block kind, because the backslashes join the
// whole table into one line and a line comment would swallow every row after it.
#define QB_GAMEDATA_KEY_ID(id, member, form, key, def, type, all) id,
    // Ids are numbered by row from 0, so BoosterCount is 0, Gold 1 and DailyUseGold 2, and the
    // rows of the second table follow IsPopRecallUI. Inserting a row shifts all later ids, so use
    // them by name and do not store their numbers. Two rows with the same id fail to compile here,
    // but two rows with the same key text do not, so that has to be checked by other means. The
    // second table may be defined below the first because macros are expanded only here, where
    // both are known.
    QB_GAMEDATA_KEYS(QB_GAMEDATA_KEY_ID)
#undef QB_GAMEDATA_KEY_ID
};
