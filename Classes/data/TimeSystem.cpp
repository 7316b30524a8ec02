/*
 * Converts the game clock's local time into day numbers and seconds left, and formats second
 * counts as countdown texts. Apart from getCurrentDate and the getDays without arguments, the
 * calculations are static and work only on their arguments, so a caller can take one date and
 * derive several values from the same moment. The singleton holds no data of its own.
 */
#include "Classes/data/TimeSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kBaseYear = 1900;
constexpr int kLastMonth = 11;
constexpr int kDaysPerWeek = 7;
constexpr int kHoursPerDay = 24;
constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
// February has its common-year length here; getDays adds the leap day.
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeap(long long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int secondsOfDay(const std::tm& date) {
    return date.tm_hour * TimeSystem::kSecondsPerHour + date.tm_min * kSecondsPerMinute + date.tm_sec;
}

// "1day" for exactly a day, "3days" for whole days, else "1d 5h".
std::string dayText(int days, int restHours) {
    char text[48];
    if (restHours == 0)
        std::snprintf(text, sizeof text, days == 1 ? "%dday" : "%ddays", days);
    else
        std::snprintf(text, sizeof text, "%dd %dh", days, restHours);
    return text;
}
} // namespace

TimeSystem::TimeSystem() {
    eng::log::info("!!!!!!!!!!!!!  create time system  !!!!!!!!!!!!!!!!!!!!!!!!");
}

TimeSystem* TimeSystem::getInstance() {
    static TimeSystem instance;
    return &instance;
}

std::tm TimeSystem::getCurrentDate() const {
    return eng::clock::localTime(eng::clock::nowSeconds());
}

int TimeSystem::getDays() const {
    std::tm date = getCurrentDate();
    return getDays(date.tm_year, date.tm_mon, date.tm_mday);
}

// Counts the days of all full years before this one, then the full months, then the days of this
// month. For 1 March 2024 (124, 2, 1): 2023 years give 738395 + 505 - 20 + 5 = 738885, January and
// a leap February add 60, and day 1 adds 0, so 738945. The sum is kept in 64 bits and clamped at
// the end, so an extreme year cannot overflow.
int TimeSystem::getDays(int yearsSince1900, int month, int day) {
    long long year = yearsSince1900 < 1 ? kBaseYear : static_cast<long long>(yearsSince1900) + kBaseYear;
    long long before = year - 1;
    long long days = before * 365 + before / 4 - before / 100 + before / 400;
    int months = std::clamp(month, 0, kLastMonth);
    for (int m = 0; m < months; ++m)
        days += kMonthDays[m] + (m == 1 && isLeap(year) ? 1 : 0);
    days += static_cast<long long>(day) - 1;
    return static_cast<int>(std::clamp<long long>(days, INT32_MIN, INT32_MAX));
}

// Midnight itself gives a full 86400, and 23:59:59 gives 1.
int TimeSystem::getTimeRemaining(const std::tm& date) {
    return kSecondsPerDay - secondsOfDay(date);
}

// The week ends at midnight after Sunday. tm_wday is 0 on Sunday, where the general formula would
// give eight days, hence the separate case. Wednesday 12:00 gives 86400 * 5 - 43200 = 388800.
int TimeSystem::getWeekTimeRemaining(const std::tm& date) {
    if (date.tm_wday == 0)
        return kSecondsPerDay - secondsOfDay(date);
    return kSecondsPerDay * (kDaysPerWeek + 1 - date.tm_wday) - secondsOfDay(date);
}

std::string TimeSystem::formatTime(int seconds, bool withHours, bool emptyWhenZero, bool compact, bool letters,
                                   bool dayForm) {
    // Negative input counts as zero, so emptyWhenZero blanks an expired countdown too.
    int s = std::max(seconds, 0);
    int h = s / kSecondsPerHour;
    int m = s / kSecondsPerMinute % kMinutesPerHour;
    int sec = s % kSecondsPerMinute;
    int days = h / kHoursPerDay;
    int rest = h % kHoursPerDay;
    if (h == 0 && m == 0 && sec == 0 && emptyWhenZero)
        return "";
    char text[48];
    if (withHours) {
        if (h > kHoursPerDay - 1 && dayForm)
            return dayText(days, rest);
        // letters takes precedence over compact. Hours are not wrapped at 24: without dayForm,
        // 90061 seconds read "25:01:01"; with it, "1d 1h".
        std::snprintf(text, sizeof text,
                      letters   ? "%02dh%02dm%02ds"
                      : compact ? "%02d%02d%02d"
                                : "%02d:%02d:%02d",
                      h, m, sec);
        return text;
    }
    // Without withHours only two units are shown: minutes and seconds below an hour, hours and
    // minutes from there on. Both 61 and 3661 seconds read "01:01" unless letters is set.
    if (h < 1) {
        std::snprintf(text, sizeof text, letters ? "%02dm:%02ds" : compact ? "%02d%02d" : "%02d:%02d", m, sec);
        return text;
    }
    if (h <= kHoursPerDay - 1 || !dayForm) {
        std::snprintf(text, sizeof text, letters ? "%02dh%02dm" : compact ? "%02d%02d" : "%02d:%02d", h, m);
        return text;
    }
    return dayText(days, rest);
}
