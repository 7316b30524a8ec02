#pragma once
// Where the level catalogue keeps the player's progress: named keys of the key-value store. A few of the values the
// catalogue reads or resets belong to the player's data; until that has its own service they are reached here, by
// the same keys, so nothing else in the board knows a key name.

#include <string>

namespace level_progress {

// The catalogue's own keys.
inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kLevelStars = "LevelStars";
inline constexpr const char* kLevelScore = "LevelScore";
inline constexpr const char* kLevelUseSpin = "LevelUseSpin";
inline constexpr const char* kPassTimes = "PassLvTimes";
inline constexpr const char* kShowHint = "IsShowGameTip";
inline constexpr const char* kTaskDoneToday = "isCompleteTaskoday";
inline constexpr const char* kPlaysToday = "EveryDayPlayGameTimes";

// Keys of the player's data that the daily reset reads or clears.
inline constexpr const char* kStoredDay = "UserDefault_Day";
inline constexpr const char* kCompletedTasks = "hasCompleteTaskNum";
inline constexpr const char* kFreeItemsLeft = "FreeItemSurplusTimes";
inline constexpr const char* kMainMapEntries = "EnterMainMapTimes";
inline constexpr int kFreeItemsPerDay = 3;

int getInt(const char* key, int defaultValue);
void setInt(const char* key, int value);
bool getBool(const char* key, bool defaultValue);
void setBool(const char* key, bool value);
std::string getText(const char* key);
void setText(const char* key, const std::string& value);

// The day of the last roll-over, as the player's data keeps it.
std::string storedDay();
// The player's counters that a new day clears: completed tasks, free items (back to three), main-map entries.
void resetPlayerDailyCounters();
// Today's day number: days since 1 January 1970 of the local date of the game clock.
int today();

} // namespace level_progress
