// The stored counters of first victory and the win streak, and the reminder switch: each setter writes its key at once,
// so the value joins the tick's one transaction with whatever the feature granted in the same tick.

#include "Classes/data/GameData.h"

void GameData::setFirstVictoryTimes(int wins) {
    firstVictoryTimes_ = wins;
    writeKey(GameDataKeyId::FirstVictoryTimes);
}

void GameData::setFirstVictoryRewardDue(bool due) {
    firstVictoryRewardDue_ = due;
    writeKey(GameDataKeyId::FirstVictoryRewardDue);
}

void GameData::setStreakTimes(int streak) {
    streakTimes_ = streak;
    writeKey(GameDataKeyId::StreakTimes);
}

void GameData::setStreakNeedReduceMoves(bool reduce) {
    streakNeedReduceMoves_ = reduce;
    writeKey(GameDataKeyId::StreakNeedReduceMoves);
}

void GameData::setStreakMovesChange(const std::map<int, int>& changes) {
    streakMovesChange_ = changes;
    writeKey(GameDataKeyId::StreakMovesChangeData);
}

void GameData::setRecallButtonState(bool on) {
    recallButtonState_ = on;
    writeKey(GameDataKeyId::RecallButtonState);
}

void GameData::setIsPopRecallUI(bool shown) {
    popRecallUI_ = shown;
    writeKey(GameDataKeyId::IsPopRecallUI);
}
