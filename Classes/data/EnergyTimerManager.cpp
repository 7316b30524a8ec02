/*
 * Refills energy with time and counts unlimited energy down, both from stored stamps, so that time
 * the timer did not see can be worked out afterwards. `init` makes up for that time before it
 * starts the timer. Each second `onTimer` posts `tick` to the main queue, which advances the
 * countdowns, redraws the labels and saves about once a minute. Counts and stamps have to move
 * together: a count changed without its stamp would have the same time counted twice or not at
 * all.
 */
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/ActConfig.h"

#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdio>

namespace {

int64_t now() {
    return eng::clock::nowSeconds();
}

std::string countdown(int seconds) {
    return TimeSystem::formatTime(seconds, false, true, false, false, true);
}

// From an hour on the text is whole hours, rounded up once a minute has begun: 3600-3659 s is "1h", 3660 s "2h".
std::string hoursText(int seconds) {
    int hours = seconds / TimeSystem::kSecondsPerHour;
    if (seconds / 60 % 60 != 0)
        ++hours;
    char text[24];
    std::snprintf(text, sizeof text, "%dh", hours);
    return text;
}

void call(const std::function<void()>& fn) {
    if (fn)
        fn();
}

} // namespace

void EnergyTimerManager::reset() {
    eng::Director::getInstance().getScheduler().unschedule(kTimerKey, this);
    timeText_.clear();
    saveAccumulator_ = 0;
}

void EnergyTimerManager::init() {
    runCheckEnergyBoundlessReduce();
    runCheckEnergyRecover();
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { onTimer(dt); }, this, 1.f, false,
                                                         kTimerKey);
}

void EnergyTimerManager::runCheckEnergyRecover() {
    auto& data = GameData::getInstance();
    const int cap = data.getMaxPower();
    if (data.getTowerPower() < cap) {
        // Power 2 of 5 stamped at 1000, seen at 4700: 3700 / 1800 gives 2 points, so power becomes
        // 4 and the stamp 4600, which leaves 100 seconds toward the next point.
        int64_t n = std::max<int64_t>(0, (now() - data.getLastTowerPowerTime()) / kRecoverSeconds);
        data.setTowerPower(static_cast<int>(std::min<int64_t>(data.getTowerPower() + n, cap)));
        seam::ui::refresh("UpdateEnergyUI");
        // Below a full refill the partly run interval is kept.
        if (n < cap)
            data.setLastTowerPowerTime(data.getLastTowerPowerTime() + n * kRecoverSeconds);
        else
            data.setLastTowerPowerTime(now());
    } else {
        // Full energy earns nothing; moving the stamp to now keeps the time spent full from
        // counting as refill time later.
        data.setLastTowerPowerTime(now());
    }
    data.save(GameDataSaveType::Energy);
}

void EnergyTimerManager::runCheckEnergyBoundlessReduce() {
    auto& data = GameData::getInstance();
    if (!data.isBoundlessPower())
        return;
    const int64_t t = now();
    if (t >= data.getLastBoundlessTime()) {
        // 900 seconds left at stamp 1000, seen at 1300, become 600. The count may go below zero
        // here, and the test further down turns that into the end of unlimited energy.
        int64_t left = data.getFreePowerAllTime() - (t - data.getLastBoundlessTime());
        data.setFreePowerAllTime(static_cast<int>(std::max<int64_t>(left, INT32_MIN)));
        data.setLastBoundlessTime(t);
    }
    if (data.getFreePowerAllTime() < 1) {
        data.setFreePowerAllTime(0);
        data.setLastBoundlessTime(t);
        data.setBoundlessPower(false);
    }
    data.save(GameDataSaveType::Energy);
}

void EnergyTimerManager::onTimer(float elapsed) {
    call(seam::dcUtil().addGameTimer);
    eng::mainQueue::post([this, elapsed] { tick(elapsed); });
}

void EnergyTimerManager::tick(float elapsed) {
    cutdownTimer();
    seam::ui::refresh("RefreshEnergyTTF", false);
    seam::ui::refresh("RefreshTimerLabel", false);
    // Between saves the countdown lives in memory only. If the app ends, the stored count and
    // stamp still match each other, so the next catch-up takes off the right time.
    saveAccumulator_ += elapsed;
    if (saveAccumulator_ >= kSaveEverySeconds) {
        saveAccumulator_ = 0;
        GameData::getInstance().save(GameDataSaveType::Energy);
    }
}

void EnergyTimerManager::cutdownTimer() {
    auto& data = GameData::getInstance();
    if (data.isBoundlessPower()) {
        int left = data.getFreePowerAllTime();
        if (left < 1) {
            timeText_.clear();
            data.setBoundlessPower(false);
            data.setFreePowerAllTime(0);
            seam::ui::refresh("UpdateEnergyUI");
            data.save(GameDataSaveType::Energy);
        } else {
            timeText_ = left < TimeSystem::kSecondsPerHour ? countdown(left) : hoursText(left);
            data.setFreePowerAllTime(left - 1);
            // Stepped by one instead of set to now, so count and stamp move alike and time a late
            // timer missed is left for the catch-up.
            data.setLastBoundlessTime(data.getLastBoundlessTime() + 1);
        }
    } else if (data.getTowerPower() < data.getMaxPower()) {
        int64_t elapsed = now() - data.getLastTowerPowerTime();
        if (elapsed < kRecoverSeconds) {
            timeText_ = countdown(static_cast<int>(std::min<int64_t>(kRecoverSeconds - elapsed, INT32_MAX)));
        } else {
            timeText_.clear();
            data.setTowerPower(data.getTowerPower() + 1);
            data.setLastTowerPowerTime(now());
            seam::ui::refresh("UpdateEnergyUI");
            data.save(GameDataSaveType::Energy);
        }
    }
    call(seam::newBattlePassManager().runTimeCutdown);
    call(seam::firstVictoryManager().runTimeCutdown);
    call(seam::activity2Manager().refershAllActivity);
    call(seam::teamPointSystem().runTimeCutdown);
    call(seam::reelPackSystem().runTimeCutdown);
    auto& activities = ActConfig::getInstance();
    // `setActSurplusTime` moves a saved copy's stamp by one second per call, so this has to run
    // once a second.
    if (int left = activities.getActSurplusTime(kBlindBoxTag); left > 0)
        activities.setActSurplusTime(kBlindBoxTag, left - 1);
    seam::ui::refresh("UpdateTimerUI");
}
