/*
 * Draws one reward by weight and hands it to the shared claim, and keeps the arithmetic of the
 * daily limit and cool-down. Granting and recording are separate steps: grant does not touch the
 * count or the time, so a caller that wants the watch counted must also call recordWatch.
 */
#include "Classes/shop/video/FreeVideoReward.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/UserProperties.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>
#include <numeric>

namespace zorm::free_video {

namespace {

constexpr int kSecondsPerMinute = 60;

UserProperties::TimesCD limits() {
    return UserProperties::getInstance().getTimesCD(UserProperties::TimesCDType::MapVideo);
}

} // namespace

// With weights {5, 0, 3} and r = 5, the first entry leaves r at 0, the second has no weight and is
// passed over, and the third is chosen, giving 2.
int pick(const std::vector<int>& weights, int r) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > r)
            return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

std::optional<RewardInfo> draw() {
    const auto* table = RunDataManager::getInstance().getRunData<RDShowAdReward>(RunDataManager::SHOW_AD_REWARD);
    if (!table)
        return std::nullopt;
    std::vector<int> weights;
    for (const auto& row : table->rows())
        weights.push_back(row.weight);
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (sum < 1)
        return std::nullopt;
    // The range stops at sum - 1, since r = sum would run past the last entry. The index fits the
    // table because every row added a weight, even a zero one.
    const int chosen = pick(weights, eng::random::randomInt(0, sum - 1));
    if (chosen < 0 || table->rows()[chosen].rewards.empty())
        return std::nullopt;
    return table->rows()[chosen].rewards.front();
}

std::optional<RewardInfo> grant(FromUIName from) {
    auto reward = draw();
    if (!reward)
        return std::nullopt;
    RewardClaim claim;
    claim.rewards = {*reward};
    claim.from = from;
    claim.track = [r = *reward] {
        if (r.item == ItemType_Gold && r.num > 0)
            bridge::host().trackEvent("coins_get", fmt::format("action,video_{}", r.num));
    };
    claimReward(std::move(claim));
    return reward;
}

// Can fall below zero if the limit is lowered after videos were watched, so test for less than 1
// rather than for 0.
int videosLeftToday() {
    return limits().times - GameData::getInstance().getFreeAdWatchTimes();
}

// Seconds left, zero or negative once it is over: last watch at 1000, a limit of 3 minutes and a
// clock of 1100 give 1000 + 180 - 1100 = 80.
int cooldownLeft() {
    const auto last = static_cast<int64_t>(GameData::getInstance().getLastClickFreeBtnTime());
    return static_cast<int>(last + int64_t(limits().cd) * kSecondsPerMinute - eng::clock::nowSeconds());
}

void recordWatch() {
    auto& data = GameData::getInstance();
    data.setFreeAdWatchTimes(data.getFreeAdWatchTimes() + 1);
    data.setLastClickFreeBtnTime(static_cast<int>(eng::clock::nowSeconds()));
    data.save(GameDataSaveType::FreeButtonTime);
}

} // namespace zorm::free_video
