#pragma once
// The numbers by which the rest of the game addresses groups and counters of the player data.

#include <cstdint>

// The key groups that `GameData::save` writes. None marks keys written only by their own setters.
enum class GameDataSaveType : int {
    None = -1,
    All = 0,
    Gold = 1,
    Boosters = 2,
    Rating = 3,
    AdDisplay = 4,
    GuideType = 5,
    FreeButtonTime = 6,
    FreeButtonTimes = 7,
    RoadGift = 8,
    NewPlayer = 9,
    Music = 10,
    Language = 11,
    NewVersionGift = 12,
    Energy = 13,
    DoubleReward = 14,
    FirstEnterDays = 15,
    TimeLimitBooster = 16,
    TurntableTicket = 17,
    TodayFailTimes = 18,
    PassLevelVideos = 19,
    SecondaryGold = 20,
};

// Counters of `getNewSaveData`. 1 and 4 live in memory only.
enum GameNewSaveData : int {
    GameNewSaveData_SaveStarNum = 0,
    GameNewSaveData_LastWinStars = 1,
    GameNewSaveData_StarBoxLimit = 2,
    GameNewSaveData_SecondaryGold = 3,
    GameNewSaveData_SecondaryGoldTally = 4,
    GameNewSaveData_WinMultNotClick = 5,
    GameNewSaveData_EnergyRedressStart = 6,
    GameNewSaveData_EnergyRedressEnd = 7,
    GameNewSaveData_EnergyRedressRefresh = 8,
    GameNewSaveData_Count = 9,
};

// Flags of `getNewSaveDataBool`. True means the compensation or redress is still due.
enum GameNewSaveDataBool : int {
    GameNewSaveDataBool_UpdateCompensatDue = 0,
    GameNewSaveDataBool_EnergyRedressDue = 1,
    GameNewSaveDataBool_Count = 2,
};

// Kinds of the once-only and daily flag maps; their meaning belongs to the features that use them.
using FormType = int;
using ReachType = int;
using ForcedRretreatType = int;
