#pragma once
// The statistics record of the level being played. Every start resets it, the level flow's hooks in DcUtil fill it,
// and the hook that ends the level uploads it once, so each "times" counter is 0 or 1 in an upload.
//
// The record leaves the device in two shapes: a JSON object posted to the level-statistics server, and three flat
// analytics texts ("key,value,key,value"). They share most entries but not all: in the analytics texts
// "avg_moves_revival_0" and "avg_target_revival_0" carry the raw moves and goals left, in the JSON the first-attempt
// values. Peers read both shapes, so key names and order are fixed.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How a revival was paid for; the level flow passes these to DcUtil::retryLevel.
enum class RetryType : int {
    Video = 0, // a video or the revival prize wheel
    Coin = 1,
    Discount = 2,
    Iap = 3,
    Props = 4,
    Unused5 = 5,
    BattlePass = 6, // the revive gift
};

// How the level was entered, as the pre-level and level-failed dialogs store it.
enum class LevelEntryKind : int {
    None = 0,
    StandbyPlay = 1,
    StandbyVideo = 2,
    Retry = 3,
    RetryVideo = 4,
};

// How the level ended.
enum class LevelResult : int { Failed = 0, Passed = 1, Exited = 2 };

struct LevelInfo {
    static constexpr int kInGameProps = 5;
    static constexpr int kStandbyProps = 3;
    static constexpr int kStreakStages = 10;
    static constexpr int kUnset = -1;

    using Entries = std::vector<std::pair<std::string, int>>;

    int levelId = 0;
    LevelResult result = LevelResult::Failed;
    std::string subVersion;
    int failTimes = 0;
    int winTimes = 0;
    int exitTimes = 0;
    int goldenMark = 0;
    int stars = 0;
    int startTime = 0;
    int endTime = 0;
    int revivalVideoTimes = 0;
    int revivalCoinTimes = 0;
    int revivalIapTimes = 0;
    int revivalDiscountTimes = 0;
    int revivalPropsTimes = 0;
    int revivalSecondPromptTimes = 0;
    int revivalBattlePassTimes = 0;
    int leftMoves = 0;
    int leftTargets = 0;
    std::array<int, kInGameProps> props{};
    std::array<int, kInGameProps> propsLimited{};
    std::array<int, kStandbyProps> standbyProps{};
    std::array<int, kStandbyProps> standbyPropsLimited{};
    bool firstAttempt = false;
    bool firstRunOutSeen = false;
    int movesAtFirstWin = kUnset;
    int targetsAtFirstRunOut = kUnset;
    int streakStage = 0;
    // The play was helped (boosters, revivals) or its seed was not a measured one: no "level_seed" event.
    bool assisted = false;
    int seed = 0;
    int moves = 0;
    int score = 0;
    int entryKind = 0;
    int standbyPlayTimes = 0;
    int standbyVideoTimes = 0;
    int retryTimes = 0;
    int retryVideoTimes = 0;

    void reset() { *this = LevelInfo{}; }
    // A revival at the second offer counts twice; the revive gift does not count.
    int retryCount() const;

    // The uploaded JSON: a one-element array holding the record and, under "operation", the play record's JSON.
    std::string convertToLevelInfoString(const std::string& operationJson) const;
    // The analytics texts of "level_seed", "level_seed2" and "finish_level".
    std::string trackToLevelInfoString() const;
    std::string trackToLevelInfoString2() const;
    std::string trackToLevelInfoString3() const;

    // "\"level_id\":<id>" and ",\"key\":value".
    std::string getLevelId() const;
    static std::string getstring(const std::string& key, int value);
    // "level_id,<id>" and ",key,value".
    std::string getLevelId2() const;
    static std::string getstring2(const std::string& key, int value);

private:
    Entries revivalEntries() const;
    Entries boosterEntries() const;
    Entries outcomeEntries() const;
    Entries streakEntries() const;
    Entries starEntries() const;
    int avgMovesRevival0() const;
};
