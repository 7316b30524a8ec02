/*
 * Turns one reply of the time server into a running local clock and watches it for a change of
 * week. `loadServiceTime` first reads the week last stored, then asks for the time; a usable reply
 * sets the clock and starts the timer whose ticks advance it. The first tick compares the clock's
 * week with the stored one, so the stored week must be loaded before the timer runs, or the weekly
 * features would be reset at every start.
 */
#include "Classes/data/ActivityTimeSystem.h"

#include "Classes/data/GameData.h"
#include "Classes/data/seam/Services.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {
constexpr int kHttpOk = 200;
constexpr std::size_t kTimeDigits = 10;
constexpr int kMaxRetriesAfter = 2;
constexpr int kSecondsPerMinute = 60;
constexpr int kDaySeconds = 86400;
constexpr int kSunday = 7;
// Once-only form flags that belong to a week.
constexpr FormType kWeeklyForms[] = {4, 3};
constexpr int kDiceActivity = 0;
} // namespace

void ActivityTimeSystem::reset() {
    eng::Director::getInstance().getScheduler().unschedule(kTimerKey, this);
    serverTime_ = eventWeek_ = backgroundTime_ = attempts_ = 0;
}

void ActivityTimeSystem::loadServiceTime() {
    eventWeek_ = eng::KeyValueStore::getInstance().getIntegerForKey(kWeekKey, 0);
    requestUtcTime();
}

void ActivityTimeSystem::requestUtcTime() {
    if (auto& getTime = seam::network().getTime)
        getTime([this](int status, const std::string& body) { onTimeReply(status, body); });
}

void ActivityTimeSystem::onTimeReply(int httpStatus, const std::string& body) {
    ++attempts_;
    if (httpStatus != kHttpOk) {
        eng::log::info("requestActConfig connect timeout");
        // The count was raised above, so failed replies 1 and 2 ask again and the third gives up:
        // three requests in all.
        if (attempts_ <= kMaxRetriesAfter)
            requestUtcTime();
        return;
    }
    // Only ten digits are a time; an error page of the same length would otherwise read as 0 and start a new week.
    if (body.size() != kTimeDigits ||
        !std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    int64_t utc = std::stoll(body);
    int64_t offset = seam::userProperties().utcTimeOffsetMinutes ? seam::userProperties().utcTimeOffsetMinutes() : 0;
    serverTime_ = static_cast<int32_t>(std::clamp<int64_t>(utc + offset * kSecondsPerMinute, INT32_MIN, INT32_MAX));
    eng::Director::getInstance().getScheduler().schedule([this](float) { tick(); }, this, 1.f, false, kTimerKey);
}

// 345599 gives week 0 and 950399, one week later, gives 1.
int ActivityTimeSystem::weekOf(int32_t serverTime) {
    return static_cast<int>((int64_t{serverTime} - kWeekOffset) / kWeekSeconds);
}

int ActivityTimeSystem::weekDay() const {
    if (serverTime_ < 1)
        return 0;
    int64_t r = (int64_t{serverTime_} - kWeekdayOffset) % kWeekSeconds;
    // `%` keeps the sign, so times before the offset come out negative: server time 1 gives
    // -345599, which becomes 259201, day 4.
    if (r < 0)
        r += kWeekSeconds;
    // The limit belongs to the day before it: 86400 seconds into the week is still day 1 and 86401
    // is day 2.
    if (r < kDaySeconds + 1)
        return 1;
    for (int day = 2; day < kSunday; ++day)
        if (r <= int64_t{kDaySeconds} * day)
            return day;
    return kSunday;
}

void ActivityTimeSystem::tick() {
    int week = weekOf(serverTime_);
    if (serverTime_ < INT32_MAX)
        ++serverTime_;
    if (week == eventWeek_)
        return;
    // The new week is stored before the resets run, so a restart in the same week does not run
    // them again.
    eventWeek_ = week;
    eng::KeyValueStore::getInstance().setIntegerForKey(kWeekKey, week);
    for (FormType form : kWeeklyForms)
        GameData::getInstance().setFirstPopForm(form, false);
    if (seam::activity2Manager().resetActivity)
        seam::activity2Manager().resetActivity(kDiceActivity);
    if (seam::eventManager().checkEventNeedRefresh)
        seam::eventManager().checkEventNeedRefresh();
}

void ActivityTimeSystem::enterBackground() {
    backgroundTime_ = static_cast<int32_t>(eng::clock::nowSeconds());
}

void ActivityTimeSystem::enterForeground() {
    int64_t away = eng::clock::nowSeconds() - backgroundTime_;
    // A clock set back while away adds nothing.
    if (backgroundTime_ > 0 && serverTime_ > 0 && away > 0)
        serverTime_ = static_cast<int32_t>(std::min<int64_t>(int64_t{serverTime_} + away, INT32_MAX));
    backgroundTime_ = 0;
}
