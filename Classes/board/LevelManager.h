#pragma once
// The catalogue of levels and of the player's progress through them.
//
// It reads the level tables once at start-up, parses a level's definition the first time it is asked for it and
// keeps it, builds the run-time `Level` about to be played, and keeps the stars, scores and reached level that the
// map, the pre-level dialog and the result forms read and write. Ids are 1-based; every id outside 1..level count
// reads as 0 and is never written, and a stored reached level beyond the count is held to it wherever levels are
// walked.
//
// Tables: "levels/levelinfo.tsv" (main levels), "levels/weekevent_level.tsv" (week-event levels) and
// "levels/dailyevent_level.tsv" (the daily levels, 50 rows, level code - 30000 is the row's id). Each is a tab table
// with a header row whose second column holds the level's JSON definition.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Csv.h"
#include "Classes/board/LevelConfig.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Level;

class LevelManager : public zq::SingletonT<LevelManager> {
public:
    enum class Type : int32_t { Main = 0, WeekEvent = 1, Daily = 2 };
    static constexpr int kTypeCount = 3;
    enum class VarBool : int32_t { Unnamed = 0, ShowHint = 1 };

    static constexpr int kDailyLevelCount = 50;
    static constexpr int kDailyLevelCodeBase = 30000;
    static constexpr const char* kBattleUI = "battleui_b";

    // Which table the next level comes from, shared with the map: 0 main, 1 week event, 2 daily event.
    static int32_t _nowBattleType;

    // The game's one catalogue is `getInstance()`; tests build their own.
    LevelManager() = default;
    ~LevelManager();

    // Where the number of levels comes from (the general constants of the run-data tables); read by `load`.
    void setLevelCountSource(std::function<int()> source) { levelCountSource_ = std::move(source); }
    // Runs on a new day after the catalogue's own resets: the services the catalogue does not own (sign-in, ads).
    void setNewDayHook(std::function<void()> hook) { newDayHook_ = std::move(hook); }

    void initLevelInfo();
    void load();
    void save();

    // The definition of a level; null when there is none. The same object for every call with the same id.
    LevelConfig* getLevelConfig(int id, const Type& type);
    // A new level built from the definition, owned by the caller; null without one. Sets the selected level, except
    // for daily levels, whose selected level (1 to 5) the daily map keeps.
    std::unique_ptr<Level> getLevel(int id, const Type& type);
    static int dailyLevelId(int levelCode) { return levelCode - kDailyLevelCodeBase; }

    int getUnlockLevelId() const;
    bool isNewestUnlockLv() const;
    int getLevelStarCount(int id) const;
    int getLevelScore(int id) const;
    void setLevelStarCount(int id, int n);
    void setLevelScore(int id, int n);
    // Progress brought from elsewhere (a cloud save): the reached level and every level's stars and score exactly,
    // lower values too; levels past the lists get 0.
    void takeProgress(int reached, const std::vector<int8_t>& stars, const std::vector<int32_t>& scores);
    std::vector<int8_t> getLevelStars() const;
    std::vector<int32_t> getLevelScores() const;
    int countTotalStarNum() const;
    int getLevelStageStarCount(int a, int b) const;
    // 1 for a hard level, 2 for a very hard one, 0 otherwise.
    int isHardMode(int id) const;
    void setPassTimes(int n);
    int passTimes() const { return passTimes_; }
    bool getBoolVar(VarBool v) const;
    void setBoolVar(VarBool v, bool on) { booleans_[v] = on; }
    void saveBoolVar();
    void setLevelUseSpin(int id) { spinMarks_[id] = 1; }
    bool isLevelUseSpin(int id) const { return spinMarks_.count(id) != 0; }
    void addToFlyPropVec(CandyAndTargetID k, bool on);
    // Marks pre-level entry i as not placed on the board (no piece was left for it), so it is not charged for.
    void changFlyTypeVec(int i);
    void clearFlyProps() {
        flyProps_.clear();
        flyPropsOn_.clear();
    }
    const std::vector<CandyAndTargetID>& flyProps() const { return flyProps_; }
    const std::vector<bool>& flyPropsOn() const { return flyPropsOn_; }
    static std::string getBattleUI() { return kBattleUI; }
    void jumpToLevel(int id, bool flag);
    void replaceLevel(const std::string& unused, const std::string& json);

    int levelCount() const { return levelCount_; }
    int currentLevel() const { return currentLevel_; }
    void setCurrentLevel(int level) { currentLevel_ = level; }
    int selectedLevel() const { return selectedLevel_; }
    void setSelectedLevel(int level) { selectedLevel_ = level; }
    int levelSeed() const { return levelSeed_; }
    void setLevelSeed(int seed) { levelSeed_ = seed; }
    bool agentMode() const { return agentMode_; }
    void setAgentMode(bool on) { agentMode_ = on; }
    // What the agent's "in_game" reports; nothing in the game sets it.
    bool inGame() const { return inGame_; }
    bool agentMark() const { return agentMark_; }
    void setAgentMark(bool on) { agentMark_ = on; }
    int lossStreak() const { return lossStreak_; }
    void setLossStreak(int n) { lossStreak_ = n; }
    int winStreak() const { return winStreak_; }
    void setWinStreak(int n) { winStreak_ = n; }
    int returnMode() const { return returnMode_; }
    void setReturnMode(int mode) { returnMode_ = mode; }
    int mapPosition() const { return mapPosition_; }
    bool balanceMark() const { return balanceMark_; }
    void setBalanceMark(bool on) { balanceMark_ = on; }
    int lastEventLevel() const { return lastEventLevel_; }
    void setLastEventLevel(int code) { lastEventLevel_ = code; }
    int exchangeTipCount() const { return exchangeTipCount_; }
    void setExchangeTipCount(int n) { exchangeTipCount_ = n; }
    // A retry was started from the level-failed form, and a level was entered from a level dialog; the dialogs
    // that leave the level clear them.
    bool retryMark = false;
    bool levelStartMark = false;
    // Failed attempts in a row at the same level; the play screen starts it again at 0 on a different level.
    int sameLevelTries = 0;
    int sameLevelTriesOf = 0;
    // Marks kept for the map between scenes.
    std::array<uint8_t, 2> mapMarks{};
    // Stars the last win added to its level, flown onto the level's button by the map; the map sets it back to 0.
    int8_t newStars = 0;
    // The last level of the catalogue was won; cleared when the main menu leaves the scene.
    bool lastLevelWon = false;

    const game::Csv& table(Type type) const { return tables_[index(type)]; }

private:
    static int index(Type type) { return static_cast<int>(type); }
    // The highest id a table of the type may hold.
    int idBound(Type type) const;
    bool inCatalogue(int id) const { return id >= 1 && id <= levelCount_; }
    // Levels 1 .. reached level, held to the level count.
    int reachedBound() const;
    void applyNewDay();
    void readHardLevels();
    void repairCurrentLevel();

    int32_t selectedLevel_ = 0;
    int32_t levelSeed_ = 0;
    bool agentMode_ = false;
    bool inGame_ = false;
    bool agentMark_ = false;
    std::array<game::Csv, kTypeCount> tables_;
    std::array<std::map<int32_t, std::unique_ptr<LevelConfig>>, kTypeCount> configs_;
    std::vector<int8_t> stars_;
    std::vector<int32_t> scores_;
    std::map<int32_t, int32_t> spinMarks_;
    int32_t levelCount_ = 0;
    int32_t currentLevel_ = 1;
    int32_t lossStreak_ = 0;
    int32_t returnMode_ = 0;
    std::vector<int32_t> hardLevels_;
    std::vector<int32_t> veryHardLevels_;
    int32_t mapPosition_ = 0;
    std::vector<CandyAndTargetID> flyProps_;
    std::vector<bool> flyPropsOn_;
    int32_t winStreak_ = 0;
    int32_t passTimes_ = 0;
    std::mutex lock_;
    bool balanceMark_ = false;
    std::map<VarBool, bool> booleans_;
    int32_t lastEventLevel_ = 0;
    int32_t exchangeTipCount_ = 0;

    std::function<int()> levelCountSource_;
    std::function<void()> newDayHook_;
};
