/*
 * Runs a timed event that alternates between an open window and a rest. `load` decides whether the
 * road is active from the event record, the unlocked level and the stored start time, and opens a
 * new window when none exists or the rest is over. The fields mirror stored keys, so the setters
 * write both; `reset` clears memory alone, and a later `load` can read the stored values back.
 */
#include "Classes/events/richroad/RichRoadSystem.h"

#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/StoredKey.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/LevelManager.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/Clock.h"

#include <algorithm>

namespace {

// The rich road's keys, as players' stores hold them.
namespace keys {
inline const StoredKey<storedform::Int> kStartLv{"RichRoadStartLv", 0};
inline const StoredKey<storedform::Int> kOldStartLv{"RichRoadOldStartLv", 0};
inline const StoredKey<storedform::Int> kStreakLv{"RichRoadStreakLv", 0};
inline const StoredKey<storedform::Int> kStartTime{"RichRoadStartTime", 0};
inline const StoredKey<storedform::Bool> kFirstShow{"FirstShowrich_road", false};
} // namespace keys

constexpr ForcedRretreatType kRichRoadRetreat = 0;
constexpr FormType kRoadForm = 18;

int now() {
    return static_cast<int>(eng::clock::nowSeconds());
}

// Without a hook for the unlocked level the player counts as being on level 1.
int unlockedLevel() {
    auto& levels = seam::levelManager();
    return levels.getUnlockLevelId ? levels.getUnlockLevelId() : 1;
}

} // namespace

// An installed hook wins over the run data; with neither a hook nor a general record the count is
// 0.
int RichRoadSystem::levelCount() const {
    if (levelCount_)
        return levelCount_();
    const auto* general =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
    return general ? general->getGeneralData().value18 : 0;
}

RichRoadSystem& RichRoadSystem::instance() {
    static RichRoadSystem road;
    return road;
}

void RichRoadSystem::reset() {
    startLv_ = oldStartLv_ = streakLv_ = startTime_ = 0;
    active_ = playing = false;
}

void RichRoadSystem::load() {
    const auto record = UserProperties::getInstance().richRoad;
    const int unlocked = unlockedLevel();
    // Reaching the record's level exactly is enough: with level 40 the road is off at 39 and can
    // be on at 40.
    if (!record.show || record.level > unlocked) {
        active_ = false;
        return;
    }
    active_ = unlocked < levelCount() - kLevelsKeptClear;
    if (!active_)
        return;
    startLv_ = keys::kStartLv.read();
    oldStartLv_ = keys::kOldStartLv.read();
    streakLv_ = keys::kStreakLv.read();
    startTime_ = keys::kStartTime.read();
    // The app ended inside a road level: the streak starts again from here.
    auto& data = GameData::getInstance();
    // Handled before the window check, so the restart counts even in a window still open.
    // `setStartLv` also clears the streak, and the flag is dropped so that the next load does not
    // repeat this.
    if (data.isForcedRretreat(kRichRoadRetreat)) {
        setStartLv(unlocked);
        data.setForcedRretreat(kRichRoadRetreat, false);
    }
    // A stored start time of 0 means that no window has been opened yet, or that `refreshData`
    // cleared it.
    if (startTime_ == 0) {
        newWindow(unlocked);
        return;
    }
    // Worked out in 64 bits, so that neither the difference nor the hours turned into seconds can
    // overflow an int.
    const int64_t elapsed = now() - int64_t{startTime_};
    const int64_t window = int64_t{record.time} * kSecondsPerHour;
    const int64_t rest = int64_t{record.time + record.interval} * kSecondsPerHour;
    if (elapsed < window)
        return;
    // With 48 hours open and 24 of rest, the road is active below 48 hours, inactive from 48 up to
    // and including 72, and starts a new window after that.
    if (elapsed <= rest) {
        active_ = false;
        return;
    }
    newWindow(unlocked);
    // `newWindow` leaves the streak alone, so it is cleared here in memory and in the store.
    streakLv_ = 0;
    keys::kStreakLv.write(0);
    data.setFirstPopForm(kRoadForm, false);
}

// Both start levels begin equal at the unlocked level; they part when `setStartLv` moves only the
// current one.
void RichRoadSystem::newWindow(int unlocked) {
    startTime_ = now();
    startLv_ = oldStartLv_ = unlocked;
    keys::kStartTime.write(startTime_);
    keys::kStartLv.write(startLv_);
    keys::kOldStartLv.write(oldStartLv_);
    keys::kFirstShow.write(true);
    GameData::getInstance().setFirstPopForm(kRoadForm, false);
}

void RichRoadSystem::refreshData() {
    if (!active_) {
        load();
        return;
    }
    // An active road is wiped in memory and in the store but stays marked active. The zero start
    // time makes the next `load` open a fresh window if the road is still allowed.
    startLv_ = oldStartLv_ = streakLv_ = startTime_ = 0;
    GameData::getInstance().setFirstPopForm(kRoadForm, false);
    keys::kStartLv.write(0);
    keys::kOldStartLv.write(0);
    keys::kStreakLv.write(0);
    keys::kStartTime.write(0);
    keys::kFirstShow.write(true);
}

void RichRoadSystem::setStartLv(int level) {
    startLv_ = level;
    streakLv_ = 0;
    keys::kStartLv.write(level);
    keys::kStreakLv.write(0);
}

void RichRoadSystem::setOldStartLv() {
    // Catches up with the current start level. Until this call the old value stays available for
    // comparison.
    oldStartLv_ = startLv_;
    keys::kOldStartLv.write(oldStartLv_);
}

void RichRoadSystem::setStreakLv(int n) {
    // Adds to the streak instead of replacing it: a streak of 3 and an `n` of 2 give 5.
    streakLv_ += n;
    keys::kStreakLv.write(streakLv_);
}

std::string RichRoadSystem::getTime() const {
    const int64_t left =
        int64_t{startTime_} + int64_t{UserProperties::getInstance().richRoad.time} * kSecondsPerHour - now();
    // Once the window has run out, each call also asks the map to refresh its products, so reading
    // the time is not free of effects. The text itself never goes below zero.
    if (left < 1)
        seam::ui::refresh("UpdateMapSaleProducts", true);
    return TimeSystem::formatTime(static_cast<int>(std::max<int64_t>(left, 0)), true, false, false, false, true);
}
