/*
 * Counts wins of the newest main level and turns the count into start bonuses and a move
 * reduction. load copies the saved state and the remote settings into fields, the win and break
 * checks change the count and save it, and getStreakGift and movesChange read it when a level is
 * set up. The forced-quit mark is written apart from save, at the moment it changes.
 */
#include "Classes/features/streak/StreakManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/Analytics.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdio>

namespace {

void track(const char* key, int value) {
    char params[48];
    std::snprintf(params, sizeof params, key, value);
    trackEventToJava(StreakManager::kEvent, params);
}

bool onMainLevel() {
    return LevelManager::_nowBattleType == StreakManager::kMainLevel;
}

// The pool must not be empty, because its size is the divisor of the final draw. It is passed by
// value, so the caller's list keeps its order.
CandyAndTargetID drawFrom(std::vector<CandyAndTargetID> pool) {
    // The pool is shuffled first, as the draw always did; the shuffle and the draw both take from lrand48.
    for (std::size_t i = pool.size(); i > 1; --i)
        std::swap(pool[i - 1], pool[static_cast<std::size_t>(eng::random::lrand48()) % i]);
    return pool[static_cast<std::size_t>(eng::random::lrand48()) % pool.size()];
}

} // namespace

void StreakManager::load() {
    auto& data = GameData::getInstance();
    // previous_ keeps the stored value even if the reset below follows: a stored 4 with the mark
    // set gives previous_ 4 and streak_ 0.
    streak_ = previous_ = data.getStreakTimes();
    if (data.isForcedRretreat(kForcedQuitMark)) {
        // The game died inside a level started with bonuses: that level counts as lost.
        data.setStreakTimes(0);
        setForcedRretreat(false);
        streak_ = 0;
        reduce_ = false;
    } else {
        reduce_ = streak_ > kFullStreak - 1;
    }
    movesChanges_ = data.getStreakMovesChange();
    const auto& remote = UserProperties::getInstance();
    switchOn_ = remote.streak.show;
    unlockLevel_ = remote.streak.level;
    moveReduction_ = remote.streak.moves;
    blocked_ = !remote.levelSeeds.empty();
}

void StreakManager::save() {
    auto& data = GameData::getInstance();
    data.setStreakTimes(streak_);
    data.setStreakNeedReduceMoves(reduce_);
    data.setStreakMovesChange(movesChanges_);
}

void StreakManager::setForcedRretreat(bool flag) {
    forcedQuit_ = flag;
    GameData::getInstance().setForcedRretreat(kForcedQuitMark, flag);
}

bool StreakManager::isStreakOpen() const {
    return switchOn_ && LevelManager::getInstance().getUnlockLevelId() >= unlockLevel_ && !blocked_;
}

bool StreakManager::isStreakState() const {
    return isStreakOpen() && streak_ > 0 && onMainLevel();
}

void StreakManager::checkStreakForWin() {
    if (!onMainLevel())
        return;
    // Any main-level win ends the level that set the mark, whether or not it counts.
    setForcedRretreat(false);
    if (!zq::UIManager::getInstance().getFormByName(LevelManager::getBattleUI()) || !isStreakOpen() ||
        !LevelManager::getInstance().isNewestUnlockLv())
        return;
    previous_ = streak_;
    ++streak_;
    // Streaks 1, 2 and 3 are reported; a fourth win raises the count without an event.
    if (streak_ <= kFullStreak)
        track(kGrowKey, std::min(streak_, kFullStreak));
    if (streak_ >= kFullStreak)
        reduce_ = true;
    save();
}

void StreakManager::checkStreakForBreak() {
    if (!onMainLevel())
        return;
    setForcedRretreat(false);
    // Taken before the reset because the event needs it: a streak of 5 is reported as stage 3. A
    // second break finds 0 and reports nothing.
    previous_ = streak_;
    reduce_ = false;
    streak_ = 0;
    if (previous_ > 0)
        track(kLoseKey, std::min(previous_, kFullStreak));
    save();
}

std::vector<CandyAndTargetID> StreakManager::getStreakGift() {
    if (!isStreakOpen() || streak_ <= 0 || !onMainLevel())
        return {};
    std::vector<CandyAndTargetID> stripes, bombs;
    for (int i = 0; i < kPoolCopies; ++i) {
        stripes.push_back(kVerticalStripes);
        stripes.push_back(kHorizontalStripes);
        bombs.push_back(kBomb);
    }
    // Both draws happen before the streak's size is looked at, so a gift uses the same amount of
    // random numbers whether or not it includes the bomb.
    const CandyAndTargetID a = drawFrom(stripes);
    const CandyAndTargetID b = drawFrom(bombs);
    setForcedRretreat(true);
    if (streak_ == 1)
        return {a};
    if (streak_ == 2)
        return {a, b};
    // 309 + 3 gives 312 as the third entry, for a streak of 3 and for higher ones alike.
    return {a, b, kMoveBonusBase + moveBonusStage_};
}

int StreakManager::movesChange(int levelId) {
    if (!onMainLevel())
        return 0;
    // A stored reduction comes before the checks below, so a level keeps it after the streak ends
    // or the feature is switched off.
    if (auto it = movesChanges_.find(levelId); it != movesChanges_.end())
        return it->second;
    if (!isStreakOpen() || !reduce_ || !LevelManager::getInstance().isNewestUnlockLv())
        return 0;
    movesChanges_[levelId] = moveReduction_;
    GameData::getInstance().setStreakMovesChange(movesChanges_);
    return moveReduction_;
}

bool StreakManager::shouldQueueAnnouncement() {
    auto& data = GameData::getInstance();
    if (!isStreakOpen() || data.isFirstPopForm(kAnnouncedForm) || data.getEnterMainMapTimes() < 2)
        return false;
    // Asking uses up the one announcement, so call this only where a true result really queues the
    // form.
    data.setFirstPopForm(kAnnouncedForm, true);
    return true;
}
