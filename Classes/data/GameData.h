#pragma once
// The player's state: coins, boosters and their one-hour copies, unlimited items, energy, the second currency, daily
// counters and once-only flags. GameData is the only writer of these values to the key-value store; every key, its
// default and its text form are listed once in GameDataKeys.h. `save(type)` writes one group of keys; the setters
// that the rest of the game calls write their own key at once. All writes join the tick's one transaction.
//
// Item grants (`setHaving`, boosters, copies, unlimited items) are in GameDataItems.cpp, energy in GameDataEnergy.cpp.

#include "Classes/data/GameDataKeys.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/StoredForm.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RewardInfo;

class GameData : public zq::SingletonT<GameData> {
    friend class zq::SingletonT<GameData>;

public:
    static constexpr int kMaxPower = 5;
    static constexpr const char* kTimerKey = "Timer";

    // The key table as data.
    static const std::vector<GameDataKey>& keys();
    static const char* keyName(GameDataKeyId id);

    void load();
    void save(GameDataSaveType type);
    void saveAll();
    void saveMusic();
    void initTimer();
    // Every field back to the default of its key, memory only (a fresh object).
    void resetToDefaults();

    // --- coins
    int getGold() const { return gold_; }
    void setGold(int value, bool countAsSpending, bool delayedNotice);
    int getDailyUseGold() const { return dailyUseGold_; }
    void setDailyUseGold(int value);

    // --- counters and flags
    int getNewSaveData(GameNewSaveData kind) const;
    void setNewSaveData(GameNewSaveData kind, int value);
    bool getNewSaveDataBool(GameNewSaveDataBool kind) const;
    void setNewSaveDataBool(GameNewSaveDataBool kind, bool flag);
    std::string getSecondaryGoldByString() const;

    // --- named counters
    int getTimes(const std::string& name) const;
    void setTimes(const std::string& name, int value);
    void clearTimes();
    int getLastClickTimes(const std::string& name) const;
    void setLastClickTimes(const std::string& name, int time);
    int getTeamTimes(const std::string& name) const;
    void setTeamTimes(const std::string& name, int value);
    void clearTeamTimes();

    // --- once-only and daily flags
    bool isFirstPopForm(FormType kind) const;
    void setFirstPopForm(FormType kind, bool flag);
    bool isDailyFirstReach(ReachType kind) const;
    void setDailyFirstReach(ReachType kind, bool flag);
    void clearDailyFristReach();
    bool isForcedRretreat(ForcedRretreatType kind) const;
    void setForcedRretreat(ForcedRretreatType kind, bool flag);
    void clearForcedRretreat();

    int getLvStandbyVideoTimes(int level) const;
    void setLvStandbyVideoTimes(int level, int count);

    // --- gold landmarks
    int getUserGoldLandmark(int level) const;
    void setUserGoldLandmark(int level, int value);
    void setUserGoldLandmark(int level);
    void setUserGoldLandmarkMap(const std::map<int, int>& map);
    const std::map<int, int>& getUserGoldLandmarkMap() const { return goldLandmarks_; }
    int getTotalGoldLandmarkCount() const;

    // --- returning players
    void checkIsReturnDays();
    bool isReturnDay() const;
    bool isNeedPopReturnGift() const;
    // The return gift's form clears the mark as it opens.
    void clearReturnGift() { returnGiftPending_ = false; }
    void checkIsAddMove();
    bool isNeedPopAddMove() const { return false; }
    // The welcome-back notice has been shown.
    void clearAddMovePending() { addMovePending_ = false; }
    void setBackMoves(int moves);
    int getBackMoves() const { return backMoves_; }

    // --- simple stored values
    const std::string& getDay() const { return day_; }
    void setDay(const std::string& day);
    unsigned getRestartTime() const { return restartTime_; }
    void setRestartTime(int times);
    int getAllEnterGameDay() const { return allEnterGameDay_; }
    void addAllEnterGameDay(int add);
    int getFirstEnterGameDay() const { return firstEnterGameDay_; }
    void setFirstEnterGameDay(int day);
    bool isNewVerPlayer() const { return newVerPlayer_; }
    void setNewVerPlayer(bool flag);
    bool isFirstRevive() const { return firstRevive_; }
    void setFirstRevive(bool flag);
    int getFreeItemSurplusTimes() const { return freeItemSurplusTimes_; }
    void setFreeItemSurplusTimes(int times);
    unsigned getEnterMainMapTimes() const { return enterMainMapTimes_; }
    void setEnterMainMapTimes(int times);
    int getFreeAdWatchTimes() const { return freeAdTimes_; }
    void setFreeAdWatchTimes(int times);
    int getWinTurntableTurntableTimes() const { return winTurntableTurns_; }
    void addWinTurntableTurntableTimes();
    int getNextPopRateLv() const { return nextPopRateLv_; }
    void setNextPopRateLv();
    int getSpinCount() const { return spinCount_; }
    void addSpinCount();
    int getFreeSpinTime() const { return freeSpinTime_; }
    void setFreeSpinTime(int time);
    int getVideoEnterItem() const { return videoEnterItem_; }
    void setVideoEnterItem(int piece);
    int getInactiveUsersTimes() const { return inactiveUsersTimes_; }
    void setInactiveUsersTimes(int times);
    int getDailyEventEnterCount() const { return dailyEventEnterCount_; }
    void setDailyEventEnterCount(int count);
    bool isFristToMap() const { return fristToMap_; }
    void setFristToMap(bool flag);
    bool isBuySpecialoff() const { return buySpecialoff_; }
    void setBuySpecialoff(bool flag);
    bool isFirstShowRoadGift() const { return firstShowRoadGift_; }
    void setFirstShowRoadGift(bool flag);
    bool isFirstEnterMap() const { return firstTimeEnterMap_; }
    void setIsFirstEnterMap(bool flag);
    int getBlindboxStartTime() const { return blindboxStartTime_; }
    void setBlindboxStartTime(int time);
    int gethasCompleteTaskNum();
    void sethasCompleteTaskNum(int count);
    bool isPay() const { return isPay_; }
    void setPay(bool paid);
    // Where the level being entered was started from (memory only): 0 none, 1 the start button, 2 the pre-level
    // video, 3 the retry button, 4 the retry video.
    int levelStartSource = 0;

    // --- conditional setters
    int getTodaySecondEnterFailTimes() const { return todayFailTimes_; }
    void setTodaySecondEnterFailTimes(int count);
    int getPassLevelVideoTimes() const { return passLevelVideos_; }
    void setPassLevelVideoTimes(int count) { passLevelVideos_ = count; }
    unsigned getNoReviveTimes() const;
    void setNoReviveTimes(unsigned count);

    unsigned getTurntableTicket() const { return turntableTicket_; }
    void setTurntableTicket(int count, bool refresh);
    int getDoubleCount();
    // One more doubled reward today; saved with save type 14.
    void addDoubleCount() { ++doubleCount_; }
    bool canPopExItemTip();
    unsigned getCurrentGuideType() const { return currentGuideType_; }
    void loadGuideType();

    // --- plain values that their owners set and then save by type
    const std::string& getGameVersion() const { return gameVersion_; }
    bool isNewPlayer() const { return isNewPlayer_; }
    void setNewPlayer(bool flag) { isNewPlayer_ = flag; }
    const std::map<std::string, bool>& getVersionGifts() const { return versionGifts_; }
    void setVersionGift(const std::string& version, bool taken) { versionGifts_[version] = taken; }
    int8_t getPointStarNum() const { return pointStarNum_; }
    void setPointStarNum(int8_t stars) { pointStarNum_ = stars; }
    bool isDisplayRateForm() const { return displayRateForm_; }
    void setDisplayRateForm(bool flag) { displayRateForm_ = flag; }
    unsigned getLanguage() const { return language_; }
    void setLanguage(unsigned language) { language_ = language; }
    unsigned getFirstEnterDays() const { return firstEnterDays_; }
    void setFirstEnterDays(unsigned days) { firstEnterDays_ = days; }
    int getEnterGameTimes() const { return enterGameTimes_; }
    int getReturnGameDays() const { return returnGameDays_; }
    int getLastClickFreeBtnTime() const { return lastClickFreeBtnTime_; }
    void setLastClickFreeBtnTime(int time) { lastClickFreeBtnTime_ = time; }
    int getLastDoubleTime() const { return lastDoubleTime_; }
    void setLastDoubleTime(int seconds) {
        lastDoubleTime_ = seconds;
        writeKey(GameDataKeyId::LastDoubleTime);
    }
    int getPlaySeconds() const { return playSeconds_; }

    // Marks of the running game, never stored. The energy-spent mark is also the first-game mark of the first start.
    bool energySpent = false;
    // Coming back from an event's own scene, the main menu opens on its events tab.
    bool returnToEventsTab = false;
    // The level's revive marks, cleared by the HUD as a level starts: revived in this level, paid for a revive in
    // this level, the revival wheel's spins in this level that gave a prize other than moves, and the revive
    // offer's second prompt (the list of losses) was shown.
    bool revivedInLevel = false;
    bool paidReviveInLevel = false;
    int wheelPrizeSpins = 0;
    bool secondPromptShown = false;
    // Set by the start-up on every launch; the main menu and the episode race read it.
    bool launchMark = false;
    // Set when entering this level finished a daily mission, and on the first attempt at the newest level; the play
    // screen shows its notices after the level's start pieces and clears the first-attempt mark.
    bool missionFinishedMark = false;
    bool firstAttemptMark = false;
    // Set by the win form when the newest main level was won: the map shows it locked until its unlock sequence has
    // run, then clears this.
    bool newestLevelWon = false;
    // The player comes back to the map from the events scene, the daily challenge or the blind box: the main menu
    // opens on the events tab and counts no map entry.
    bool backFromEvent = false;
    // The pre-level booster and level-failed nodes offered an item; cleared when the main menu enters.
    bool itemOfferMark = false;
    // An event introduction is queued on the map; selecting the events tab clears it.
    bool eventIntroQueued = false;
    // The notice count the player last saw on the events tab.
    int seenEventNoticeCount = 0;

    // --- stored state of the live features whose keys stand in the table: the episode race, the daily challenge,
    // the time-limited challenge, outfits and the league. Their services keep the rules; they change a field here
    // and write its key at once with `storeFeatureKey`.
    struct FeatureFields {
        int32_t raceFlagLevel{}, raceStage{}, racePlayTimes{}, raceOpenTimes{}, raceStartLevel{};
        bool raceRewardTaken{};
        std::string raceMembers;
        int32_t dailyFreeTries{}, dailyVideoTries{}, dailyUnlocked{}, dailyLastDay{};
        int8_t dailyGroup{};
        bool dailyChainDone{}, dailyRed{}, dailyFirstVisit{}, dailyChestTaken{};
        std::string dailyStars, dailyScores;
        int32_t challengeWindowStart{}, challengeEntries{};
        std::string challengeChips;
        std::string clothesUnlock;
        int32_t currClothId{}, clothDiscountCoupon{};
        int32_t leagueNameSeed{};
        bool leagueFirstOpen{};
        std::string leaguePendingAward;
    };
    FeatureFields& features() { return features_; }
    const FeatureFields& features() const { return features_; }
    void storeFeatureKey(GameDataKeyId id) { writeKey(id); }
    // --- first victory, the win streak and the reminder switch (GameDataFeatures.cpp)
    int getFirstVictoryTimes() const { return firstVictoryTimes_; }
    void setFirstVictoryTimes(int wins);
    bool isFirstVictoryRewardDue() const { return firstVictoryRewardDue_; }
    void setFirstVictoryRewardDue(bool due);
    int getStreakTimes() const { return streakTimes_; }
    void setStreakTimes(int streak);
    bool isStreakNeedReduceMoves() const { return streakNeedReduceMoves_; }
    void setStreakNeedReduceMoves(bool reduce);
    const std::map<int, int>& getStreakMovesChange() const { return streakMovesChange_; }
    void setStreakMovesChange(const std::map<int, int>& changes);
    void setRecallButtonState(bool on);
    void setIsPopRecallUI(bool shown);

    // --- item grants (GameDataItems.cpp)
    void setHaving(ItemType item, int count, bool oneHour = false);
    void setHaving(const RewardInfo& reward);
    void setHaving(const std::vector<RewardInfo>& rewards);
    int getHaving(ItemType item, bool oneHour = false);
    void setHavingForCloud(ItemType item, int value);
    int getProp(GamePropsType kind) const;
    bool hasProp(const std::vector<GamePropsType>& kinds) const;
    void setProp(GamePropsType kind, int value);
    bool buyProp(GamePropsType kind, int price, int n);
    void buyGift(int coins, int b0, int b1, int b2, int b4, int b5);
    void setTimeLimitPropByType(GamePropsType kind, int start);
    bool useTimeLimitPropByType(GamePropsType kind);
    std::vector<int>& getTimeLimitPropByType(GamePropsType kind);
    void refreshTimeLimitProp();
    void loadTimeLimitProp();
    void saveTimeLimitProp();
    void addNoLimitExItemTime(ItemType item, int minutes);
    storedform::UnlimitedItem getNoLimitExItem(ItemType item) const;
    void setUseNoLimitExItem(ItemType item, bool inUse);
    bool isUseNoLimitExItem(ItemType item) const;
    void loadNoLimitExItem();
    void saveNoLimitExItem();

    // --- energy (GameDataEnergy.cpp)
    int getTowerPower() const { return towerPower_; }
    void setTowerPower(int power);
    int getMaxPower() const { return kMaxPower; }
    void openFreePower(int seconds);
    bool isBoundlessPower() const { return boundlessPower_; }
    void setBoundlessPower(bool on) { boundlessPower_ = on; }
    int getFreePowerAllTime() const { return freePowerAllTime_; }
    void setFreePowerAllTime(int seconds) { freePowerAllTime_ = seconds; }
    int64_t getLastBoundlessTime() const { return lastBoundlessTime_; }
    void setLastBoundlessTime(int64_t time) { lastBoundlessTime_ = static_cast<uint32_t>(time); }
    int getLastTowerPowerTime() const { return lastTowerPowerTime_; }
    void setLastTowerPowerTime(int64_t time) { lastTowerPowerTime_ = static_cast<int>(time); }
    int getTowerAdAwardTime() const { return towerAdAwardTime_; }
    void setTowerAdAwardTime(int time) { towerAdAwardTime_ = time; }
    unsigned getADEnergyTime() const { return adEnergyTime_; }
    void setADEnergyTime(unsigned time) { adEnergyTime_ = time; }

private:
    GameData();
    void writeKey(GameDataKeyId id);
    void readKey(GameDataKeyId id);
    void readAllKeys();
    void applyNewDay(bool newDay);
    void migrateBoosters(std::size_t piecesRead);
    void addCurrentVersionGift();
    static int today();

    // Fields held under the keys of GameDataKeys.h; their defaults are the table's (resetToDefaults).
    FeatureFields features_;
    storedform::Boosters::Value boosters_{};
    int32_t gold_{};
    int32_t dailyUseGold_{};
    storedform::TimeLimitCopies::Value timeLimitProps_;
    int8_t pointStarNum_{};
    uint32_t currentGuideType_{};
    int32_t lastClickFreeBtnTime_{};
    std::map<std::string, int> lastClickTimes_;
    bool isNewPlayer_{};
    bool displayRateForm_{};
    bool adDisplay_{};
    bool musicOn_{};
    bool soundOn_{};
    uint32_t language_{};
    std::string gameVersion_; // from the host, never stored
    std::map<std::string, bool> versionGifts_;
    int32_t towerPower_{};
    bool boundlessPower_{};
    int32_t freePowerAllTime_{};
    uint32_t lastBoundlessTime_{};
    int32_t lastTowerPowerTime_{};
    int32_t towerAdAwardTime_{};
    uint32_t turntableTicket_{};
    int32_t lastDoubleTime_{};
    int8_t doubleCount_{};
    uint32_t adEnergyTime_{};
    uint32_t firstEnterDays_{};
    int32_t enterGameTimes_{};
    int32_t todayFailTimes_{};
    int32_t passLevelVideos_{};
    int32_t winTurntableTurns_{};
    int32_t returnGameDays_{};
    int32_t enterGameDays_{};
    std::array<int32_t, GameNewSaveData_Count> counters_{};
    std::array<bool, GameNewSaveDataBool_Count> flags_{};
    int32_t completeTaskNum_{};
    storedform::UnlimitedItems::Value unlimitedItems_;
    int32_t freeItemSurplusTimes_{};
    int32_t freeAdTimes_{};
    std::map<std::string, int> everyDayTimes_;
    uint32_t enterMainMapTimes_{};
    int32_t nextPopRateLv_{};
    std::map<int, int> goldLandmarks_;
    std::map<int, int> firstPopForms_;
    std::map<int, int> dailyFirstReach_;
    std::map<int, int> lvStandbyVideos_;
    std::map<int, int> forcedRretreat_;
    bool isPay_{};
    int32_t firstEnterGameDay_{};
    std::string day_;
    uint32_t restartTime_{};
    int32_t allEnterGameDay_{};
    bool newVerPlayer_{};
    bool firstRevive_{};
    int32_t spinCount_{};
    int32_t freeSpinTime_{};
    int32_t videoEnterItem_{};
    int32_t inactiveUsersTimes_{};
    int32_t dailyEventEnterCount_{};
    bool fristToMap_{};
    bool buySpecialoff_{};
    bool firstShowRoadGift_{};
    uint32_t noReviveTimes_{};
    int32_t blindboxStartTime_{};
    std::map<std::string, int> teamTimes_;
    int32_t backMoves_{};
    bool firstTimeEnterMap_{};
    int32_t firstVictoryTimes_{};
    bool firstVictoryRewardDue_{};
    int32_t streakTimes_{};
    bool streakNeedReduceMoves_{};
    std::map<int, int> streakMovesChange_;
    bool recallButtonState_{};
    bool popRecallUI_{};

    // Memory only.
    int playSeconds_ = 0;
    bool returnGiftPending_ = false;
    bool addMovePending_ = false;
};
