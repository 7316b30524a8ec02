#pragma once
// Star chests: the stars won on levels fill a chest, and a full chest opens for one reward. The first three chests are
// fixed (30 coins, 70 coins, an hour of unlimited energy); every later one draws from the weighted chest table. The
// counters live in player data: the stars gathered toward the chest, the stars of the last win not yet shown, and
// the chests opened (0 to 4, it stops at 4). The map's star-chest form and the events tab call `rewardCallback` when
// the player opens a full chest.
//
// The opened counter, the carried-over stars and the reward are written in the same tick, then the reward pop-up
// shows the reward, which it never grants again.

#include "Classes/data/RewardInfo.h"

#include <functional>

class StarAwardModule {
public:
    static constexpr int kFixedChests = 3;
    // The opened counter stops here.
    static constexpr int kLastCounted = 4;
    static constexpr int kDrawRange = 100;
    static constexpr const char* kCoinsEvent = "coins_get";
    static constexpr const char* kCoinsEventKey = "action,starbox_%d";
    // The reward pop-up's statistics hooks for the ad offer: shown, pressed, rewarded.
    static constexpr int kStatsShown = 15, kStatsPressed = 16, kStatsRewarded = 17;

    // Opens the current chest. leftoverStars: the stars carried into the next chest; then runs before the pop-up.
    static RewardInfo rewardCallback(int leftoverStars, std::function<void()> then = {});
    // The reward of the chest with this many opened before it; draws for the later chests.
    static RewardInfo chestReward(int opened);
    // Stars needed by the next chest.
    static int needStars();
};
