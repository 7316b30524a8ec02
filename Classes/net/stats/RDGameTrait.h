#pragma once
// The names of the behaviour record: its values by index, its tables, its save groups and the two per-level keys.
// The indices are stored as keys in the "Behavior" table, so they never change.

#include <cstdint>

namespace zorm {

struct RDGameTrait {
    enum Index : int32_t {
        firstDay = 0,
        storedUserType = 1,
        totalPay = 2,
        videoRatio = 3,
        adsShown = 4,
        adsPerDay = 5,
        videosCompleted = 6,
        videosPerDay = 7,
        smallPays = 8,
        bigPays = 9,
        todayAdsShown = 10,
        todayVideos = 11,
        todayPay = 12,
        winCount = 13,
        loseCount = 14,
        winStreak = 15,
        loseStreak = 16,
        stored17 = 17,
        passAdsShown = 18,
        stored19 = 19,
        stored20 = 20,
        stored21 = 21,
        today22 = 22,
        today23 = 23,
        enterDays = 24,
        enteredToday = 25,
        stored26 = 26,
        stored27 = 27,
        stored28 = 28,
        rewardVideoRequests = 29,
        stored30 = 30,
        playerName = 31,
        unused32 = 32,
        levelFails = 33,
        todaySignIn7Done = 34,
        todaySignIn7Shown = 35,
        todayRewardVideos = 36,
        todayDiscountRevive = 37,
        levelFailsForOffer = 38,
        revivals = 39,
        boostersUsed = 40,
        videoOffersShown = 41,
        videoOffersClicked = 42,
        rewardsFromVideo = 43,
        Count = 44,
    };
};

// The six tables of the behaviour storage, in the order they are opened.
enum class StorageType : int {
    Behavior = 0,
    EveryDayBehavior = 1,
    EveryLevelBehavior = 2,
    UserMailBox = 3,
    UserMission = 4,
    UserTag = 5,
    Count = 6,
};

// Which tables `save` writes: All is Behavior, EveryDay, MailBox and UserTag; Mission writes nothing.
enum class SaveType : int { All = 0, Behavior = 1, EveryDay = 2, MailBox = 3, Mission = 4, UserTag = 5 };

// The second key of a per-level value.
enum class EveryLevelInfo : uint32_t { LevelFails = 0, LevelFailsForOffer = 1 };

} // namespace zorm
