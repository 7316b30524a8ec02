/*
 * Passes typed reads and writes straight to the key-value store, holding no state of its own, and
 * turns the local date into a plain day number. The catalogue compares that number, as text, with
 * the stored day to decide on the daily reset.
 */
#include "Classes/board/LevelProgressStore.h"

#include "engine/core/Clock.h"
#include "engine/io/Store.h"

namespace level_progress {

namespace {
eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian), month 1-12.
int daysFromCivil(int year, int month, int day) {
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    // Days since 1 March: March 1 gives 0, January 1 gives 306.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    constexpr int kDaysTo1970 = 719468;
    // For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - kDaysTo1970;
}
} // namespace

int getInt(const char* key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}
void setInt(const char* key, int value) {
    store().setIntegerForKey(key, value);
}
bool getBool(const char* key, bool defaultValue) {
    return store().getBoolForKey(key, defaultValue);
}
void setBool(const char* key, bool value) {
    store().setBoolForKey(key, value);
}
std::string getText(const char* key) {
    return store().getStringForKey(key, "");
}
void setText(const char* key, const std::string& value) {
    store().setStringForKey(key, value);
}

std::string storedDay() {
    return getText(kStoredDay);
}

void resetPlayerDailyCounters() {
    setInt(kCompletedTasks, 0);
    setInt(kFreeItemsLeft, kFreeItemsPerDay);
    setInt(kMainMapEntries, 0);
}

int today() {
    constexpr int kYearBase = 1900;
    std::tm local = eng::clock::localTime(eng::clock::nowSeconds());
    // tm counts years from 1900 and months from 0, hence both offsets.
    return daysFromCivil(local.tm_year + kYearBase, local.tm_mon + 1, local.tm_mday);
}

} // namespace level_progress
