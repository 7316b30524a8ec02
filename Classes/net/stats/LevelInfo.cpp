/*
 * Turns the counters of one level record into the upload JSON and three comma-separated track
 * texts. Small builders produce groups of key and value entries, which are joined in order and
 * rendered by one of two formatters, so the JSON and the track texts share the same groups. Both
 * formatters put a comma before each entry, so the level id, the one piece without a leading
 * comma, has to come first. Nothing here changes the record, and the win, fail and exit tallies
 * must be raised beforehand.
 */
#include "Classes/net/stats/LevelInfo.h"

#include <string>

namespace {

// "success_revival_more2" and "fail_revival_more2" take every count from this one on.
constexpr int kRevivalBuckets = 3;
// One name more than the constant, because the last index collects every higher count.
constexpr const char* kRevivalBucketNames[kRevivalBuckets + 1] = {"0", "1", "2", "more2"};
constexpr int kMaxStars = 3;

void append(LevelInfo::Entries& to, const LevelInfo::Entries& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Keys are written without escaping, so they must be plain names free of quotes and backslashes.
std::string asJson(const LevelInfo::Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries)
        text += LevelInfo::getstring(key, value);
    return text;
}

std::string asTrack(const LevelInfo::Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries)
        text += LevelInfo::getstring2(key, value);
    return text;
}

} // namespace

// The second-offer count is added to the kinds, so one video revival taken at the second offer
// gives 2. Battle-pass revivals are kept in their own counter and do not enter this sum.
int LevelInfo::retryCount() const {
    return revivalVideoTimes + revivalCoinTimes + revivalIapTimes + revivalDiscountTimes + revivalPropsTimes +
           revivalSecondPromptTimes;
}

std::string LevelInfo::getLevelId() const {
    return "\"level_id\":" + std::to_string(levelId);
}

std::string LevelInfo::getstring(const std::string& key, int value) {
    return ",\"" + key + "\":" + std::to_string(value);
}

std::string LevelInfo::getLevelId2() const {
    return "level_id," + std::to_string(levelId);
}

std::string LevelInfo::getstring2(const std::string& key, int value) {
    return "," + key + "," + std::to_string(value);
}

// Needs a counted win and no counted revival; any other record reports kUnset instead of a move
// count.
int LevelInfo::avgMovesRevival0() const {
    return retryCount() == 0 && winTimes != 0 ? movesAtFirstWin : kUnset;
}

// At most one entry is 1: two stars give 0, 1, 0, and no stars give three zeros.
LevelInfo::Entries LevelInfo::starEntries() const {
    Entries entries;
    for (int n = 1; n <= kMaxStars; ++n)
        entries.emplace_back("star_" + std::to_string(n), stars == n ? 1 : 0);
    return entries;
}

// The battle-pass count is not in this group; it appears only in the third track text.
LevelInfo::Entries LevelInfo::revivalEntries() const {
    return {{"revival_video_times", revivalVideoTimes},
            {"revival_coin_times", revivalCoinTimes},
            {"revival_discount_times", revivalDiscountTimes},
            {"revival_iap_times", revivalIapTimes},
            {"revival_secondprompt_times", revivalSecondPromptTimes},
            {"revival_props_times", revivalPropsTimes}};
}

// Names count from 1, so props[0] is written as "props1". All plain counts of a group come before
// its limited ones.
LevelInfo::Entries LevelInfo::boosterEntries() const {
    Entries entries;
    for (int i = 0; i < kInGameProps; ++i)
        entries.emplace_back("props" + std::to_string(i + 1), props[i]);
    for (int i = 0; i < kInGameProps; ++i)
        entries.emplace_back("props" + std::to_string(i + 1) + "_limited", propsLimited[i]);
    for (int i = 0; i < kStandbyProps; ++i)
        entries.emplace_back("standby_props" + std::to_string(i + 1), standbyProps[i]);
    for (int i = 0; i < kStandbyProps; ++i)
        entries.emplace_back("standby_props" + std::to_string(i + 1) + "_limited", standbyPropsLimited[i]);
    return entries;
}

// Marks which revival bucket the result fell in. A win with a revival count of 4 is clamped to
// index 3, so "success_revival_more2" is 1 and the other seven entries are 0.
LevelInfo::Entries LevelInfo::outcomeEntries() const {
    Entries entries;
    int bucket = retryCount() < kRevivalBuckets ? retryCount() : kRevivalBuckets;
    const std::pair<const char*, int> outcomes[] = {{"success_revival_", winTimes}, {"fail_revival_", failTimes}};
    // The entries are flags, not totals: two wins in the record would still write 1.
    for (const auto& [prefix, times] : outcomes)
        for (int i = 0; i <= kRevivalBuckets; ++i)
            entries.emplace_back(prefix + std::string(kRevivalBucketNames[i]), times != 0 && bucket == i ? 1 : 0);
    return entries;
}

// A stage of 0, or one above kStreakStages, leaves every entry at 0.
LevelInfo::Entries LevelInfo::streakEntries() const {
    Entries entries;
    for (int n = 1; n <= kStreakStages; ++n)
        entries.emplace_back("streak_" + std::to_string(n), streakStage == n ? 1 : 0);
    return entries;
}

// Builds an array holding one object, such as [{"level_id":5,"win_times":1, ... ,"operation":{}}].
// The operation text is inserted as it is, so broken JSON there would break the whole upload.
std::string LevelInfo::convertToLevelInfoString(const std::string& operationJson) const {
    Entries entries = {{"win_times", winTimes},
                       {"fail_times", failTimes},
                       {"exit_times", exitTimes},
                       {"golden_mark", goldenMark},
                       {"avg_time", endTime - startTime}};
    append(entries, starEntries());
    // 1 means that a first attempt ran out at least once, whether or not it was passed afterwards.
    entries.emplace_back("first_move_0", firstRunOutSeen ? 1 : 0);
    entries.emplace_back("avg_moves_revival_0", avgMovesRevival0());
    entries.emplace_back("avg_target_revival_0", targetsAtFirstRunOut);
    append(entries, revivalEntries());
    append(entries, boosterEntries());
    append(entries, outcomeEntries());
    append(entries, streakEntries());
    return "[{" + getLevelId() + asJson(entries) + ",\"operation\":" + operationJson + "}]";
}

// The text reads like "level_id,5,win_times,1,fail_times,0", with key and value alternating and no
// spaces.
std::string LevelInfo::trackToLevelInfoString() const {
    Entries entries = {{"win_times", winTimes}, {"fail_times", failTimes}};
    append(entries, starEntries());
    // These two keys also occur in the JSON, but here they carry the moves and targets left at the
    // end instead of the first-attempt values.
    append(entries, {{"avg_moves_revival_0", leftMoves},
                     {"avg_target_revival_0", leftTargets},
                     {"seed", seed},
                     {"moves", moves},
                     {"score", score}});
    return getLevelId2() + asTrack(entries);
}

// Nearly the same groups as the JSON, but without the operation text and with seed, moves and
// score at the end.
std::string LevelInfo::trackToLevelInfoString2() const {
    Entries entries = {{"win_times", winTimes},
                       {"fail_times", failTimes},
                       {"exit_times", exitTimes},
                       {"golden_mark", goldenMark},
                       {"avg_time", endTime - startTime}};
    append(entries, starEntries());
    append(entries, {{"first_move_0", firstRunOutSeen ? 1 : 0},
                     {"avg_moves_revival_0", leftMoves},
                     {"avg_target_revival_0", leftTargets}});
    append(entries, revivalEntries());
    append(entries, boosterEntries());
    append(entries, outcomeEntries());
    append(entries, streakEntries());
    append(entries, {{"seed", seed}, {"moves", moves}, {"score", score}});
    return getLevelId2() + asTrack(entries);
}

// Uses its own key names: props revivals go out as "revival_free" and video revivals as
// "revival_spin". "revival_times" is the sum from retryCount, so it need not equal the total of
// the separate revival keys listed before it.
std::string LevelInfo::trackToLevelInfoString3() const {
    Entries entries = {{"moves", moves},
                       {"standby_play", standbyPlayTimes},
                       {"standby_video", standbyVideoTimes},
                       {"retry", retryTimes},
                       {"retry_video", retryVideoTimes},
                       {"revival_free", revivalPropsTimes},
                       {"revival_spin", revivalVideoTimes},
                       {"revival_coins", revivalCoinTimes},
                       {"revival_battlepass", revivalBattlePassTimes},
                       {"revival_times", retryCount()},
                       {"pass", winTimes},
                       {"fail", failTimes},
                       {"exit", exitTimes},
                       {"left_moves", leftMoves},
                       {"left_targets", leftTargets}};
    return getLevelId2() + asTrack(entries);
}
