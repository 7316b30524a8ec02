/*
 * Picks the reward of the next star chest and pays it through a reward claim. The opened-chest
 * counter in player data selects both the stars needed and the reward, so rewardCallback reads it
 * before the claim moves it on. The claim gets three callbacks: one writes the counters, one
 * reports coins and one shows the pop-up.
 */
#include "Classes/features/starchest/StarAwardModule.h"

#include "Classes/common/RewardClaim.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/Tools.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <cstdio>

namespace {

const RewardInfo kFixedRewards[StarAwardModule::kFixedChests] = {
    RewardInfo(ItemType_Gold, 30), RewardInfo(ItemType_Gold, 70), RewardInfo(ItemType_FreePowerMinutes, 60)};

const zorm::RDStarAwardData* chests() {
    return zorm::RunDataManager::getInstance().getRunData<zorm::RDStarAwardData>(zorm::RunDataManager::STAR_AWARD);
}

void stats(int hook) {
    zorm::UserBehaviorAnalyze::getInstance().userBehaviorStats(static_cast<zorm::UserBehaviorStats>(hook));
}

} // namespace

int StarAwardModule::needStars() {
    const int opened = GameData::getInstance().getNewSaveData(GameNewSaveData_StarBoxLimit);
    const zorm::RDStarAwardData* table = chests();
    return table ? table->getNeedStarCount(opened) : zorm::RDStarAwardData::kMaxNeedStars;
}

RewardInfo StarAwardModule::chestReward(int opened) {
    if (opened >= 0 && opened < kFixedChests)
        return kFixedRewards[opened];
    // The first entry whose running sum of weights reaches the draw; nothing reached pays 0 coins.
    const int r = Tools::nextValue(kDrawRange);
    const zorm::RDStarAwardData* table = chests();
    if (!table)
        return RewardInfo(ItemType_Gold, 0);
    // Weights and awards are parallel lists, so index i must exist in both. With weights 50, 30
    // and 20, a draw of 60 passes the sum 50 and stops at 80, which picks the second entry; only
    // the first reward of that entry is paid.
    int sum = 0;
    for (std::size_t i = 0; i < table->weights().size(); ++i) {
        sum += table->weights()[i];
        if (sum >= r) {
            const auto& rewards = table->awards()[i];
            return rewards.empty() ? RewardInfo(ItemType_Gold, 0) : rewards.front();
        }
    }
    return RewardInfo(ItemType_Gold, 0);
}

// The caller decides that the chest is full; nothing is compared with needStars here.
RewardInfo StarAwardModule::rewardCallback(int leftoverStars, std::function<void()> then) {
    auto& data = GameData::getInstance();
    const int opened = data.getNewSaveData(GameNewSaveData_StarBoxLimit);
    const RewardInfo reward = chestReward(opened);
    zorm::RewardClaim claim;
    // Uses the count captured above, so the counter and the reward refer to the same chest. A
    // count of 3 is stored as 4, and 4 stays 4.
    claim.markClaimed = [&data, opened, leftoverStars] {
        if (opened < kLastCounted)
            data.setNewSaveData(GameNewSaveData_StarBoxLimit, opened + 1);
        data.setNewSaveData(GameNewSaveData_SaveStarNum, leftoverStars);
    };
    claim.rewards = {reward};
    claim.holdBars = true;
    claim.track = [reward] {
        // Only coins are reported; 70 coins become "action,starbox_70".
        if (reward.item != ItemType_Gold || reward.num <= 0)
            return;
        char params[64];
        std::snprintf(params, sizeof params, kCoinsEventKey, reward.num);
        trackEventToJava(kCoinsEvent, params);
    };
    claim.present = [reward, then = std::move(then)]() -> zq::UIBase* {
        // Runs before the pop-up is requested, so it happens even when the form cannot be opened.
        if (then)
            then();
        auto* popup =
            zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormMailTip>(zorm::UIFormMailTip::kForm, false);
        if (!popup)
            return nullptr;
        popup->registerStatsCallback([] { stats(kStatsShown); }, [] { stats(kStatsPressed); },
                                     [] { stats(kStatsRewarded); }, {});
        popup->initWithRewardInfo(reward, false, false, false);
        return popup;
    };
    zorm::claimReward(std::move(claim));
    return reward;
}
