/*
 * Counts daily wins towards the reward and runs down the activity's seconds. A win enters through
 * countWin(), which checks the day and the step limit before checkStreakForWin() raises the stored
 * count. The count and the reward mark live in GameData, the remaining seconds in ActConfig; only
 * the last viewed count and the countdown text are kept here. shouldQueueForm() compares the
 * viewed count with the stored one to find progress not yet shown.
 */
#include "Classes/features/firstvictory/FirstVictoryManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/Analytics.h"
#include "engine/core/Clock.h"

#include <cstdio>

namespace {
constexpr int kMainLevel = 0;
} // namespace

void FirstVictoryManager::load() {
    // Starting with both counts equal means that a restart alone does not make old progress look
    // new.
    lastViewWins_ = getStreakTimes();
}

void FirstVictoryManager::save() {
    // Each setter writes its key; nothing is left to write here.
}

int FirstVictoryManager::getStreakTimes() const {
    return GameData::getInstance().getFirstVictoryTimes();
}

bool FirstVictoryManager::isRewardDue() const {
    return GameData::getInstance().isFirstVictoryRewardDue();
}

bool FirstVictoryManager::isStreakOpen() const {
    return LevelManager::getInstance().getUnlockLevelId() >= kUnlockLevel &&
           ActConfig::getInstance().getActSurplusTime(kTag) > 0;
}

void FirstVictoryManager::checkStreakForWin() {
    if (!isStreakOpen())
        return;
    auto& data = GameData::getInstance();
    const int wins = data.getFirstVictoryTimes();
    // Keeps the count from before this win, so the two differ and the form is queued: after a
    // third win they are 2 and 3. The limit of six is kept by countWin(), not here.
    lastViewWins_ = wins;
    data.setFirstVictoryTimes(wins + 1);
    if (wins + 1 <= kSteps) {
        char params[32];
        std::snprintf(params, sizeof params, kEventKey, wins + 1);
        trackEventToJava(kEvent, params);
    }
    // Equality, not a lower bound, so the mark is set by the sixth win alone and not again after a
    // claim.
    if (wins + 1 == kSteps)
        data.setFirstVictoryRewardDue(true);
}

bool FirstVictoryManager::countWin(bool newestLevel, int battleType) {
    auto& data = GameData::getInstance();
    if (data.isDailyFirstReach(kDailyReach) || getStreakTimes() > kSteps - 1)
        return false;
    if (!(newestLevel || battleType != kMainLevel) || !isStreakOpen())
        return false;
    // Marked only after all checks have passed, so a win that does not qualify leaves the day's
    // chance open. A main level has to be the newest one; other battle types always qualify.
    data.setDailyFirstReach(kDailyReach, true);
    checkStreakForWin();
    return true;
}

void FirstVictoryManager::runTimeCutdown() {
    if (!isStreakOpen())
        return;
    auto& config = ActConfig::getInstance();
    const int left = config.getActSurplusTime(kTag);
    config.setActSurplusTime(kTag, left - 1);
    countdownText_ = TimeSystem::formatTime(left - 1, false, false, false, false, true);
    // The tick that finds 1 stores 0 and resets. It has to happen in this same call, since the
    // next one would find the activity closed and return at once.
    if (left < 2)
        reset();
}

void FirstVictoryManager::checkTimeCutdownEnterForeground() {
    auto& config = ActConfig::getInstance();
    // Despite its name this is a moment, not a remainder: with 1000 here and a clock of 1300, 300
    // seconds are taken off. A clock set back changes nothing.
    const int64_t left = config.backgroundTime();
    if (!isStreakOpen() || left <= 0)
        return;
    const int64_t now = eng::clock::nowSeconds();
    if (now > left)
        config.setActSurplusTime(kTag, config.getActSurplusTime(kTag) - static_cast<int>(now - left));
}

// A reward that is due but unclaimed is dropped together with the count.
void FirstVictoryManager::reset() {
    auto& data = GameData::getInstance();
    data.setFirstVictoryTimes(0);
    data.setFirstVictoryRewardDue(false);
    seam::ui::refresh("UpdateMapSaleProducts");
    seam::ui::refresh("RefreshListView");
}

bool FirstVictoryManager::shouldQueueForm() {
    if (!isStreakOpen())
        return false;
    auto& data = GameData::getInstance();
    if (!data.isFirstPopForm(kFirstShowForm)) {
        data.setFirstPopForm(kFirstShowForm, true);
        return true;
    }
    if (isRewardDue())
        return true;
    const int wins = getStreakTimes();
    // With 2 viewed and 3 stored the form is due; once setLastStreakTimes(3) has run it no longer
    // is.
    return lastViewWins_ != wins && (lastViewWins_ < kSteps || wins < kSteps + 1);
}

std::vector<RewardInfo> FirstVictoryManager::rewardList() {
    std::vector<RewardInfo> list;
    if (const auto* table = zorm::RunDataManager::getInstance().getRunData<zorm::RDFirstVivtoryData>(
            zorm::RunDataManager::FIRST_VICTORY)) {
        for (const auto& row : table->rewards())
            for (const RewardInfo& reward : row)
                list.emplace_back(reward.item, reward.num, false);
    }
    return list;
}
