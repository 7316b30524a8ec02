#pragma once
// The daily challenge: a chain of five levels a day on a map page of its own. A run starts with a free try (three a
// day) or a rewarded video, the five levels are played in order, and a lost level sends the run back to its start;
// a won level gives its try back, so only lost or abandoned levels use tries up. The finished chain opens a chest of
// the "daily_event" rewards. Ten groups of five levels rotate, one group a local day. The day changes only when the
// start-up's day roll-over runs.
//
// A level that dies with the app leaves the forced-quit mark set; the next opening of the daily map resets the run.
// The chest's taken mark is stored, so a kill between the chain's end and the chest neither loses the chest nor pays
// it twice.

#include "Classes/common/RewardClaim.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <functional>

class DailyEventMapManegr : public zq::SingletonT<DailyEventMapManegr> {
    friend class zq::SingletonT<DailyEventMapManegr>;

public:
    static constexpr int kFreeTries = 3;
    static constexpr int kLevels = 5;
    static constexpr int kGroups = 10;
    // The unlocked index after the fifth win: the chest is reached.
    static constexpr int kChestIndex = kLevels + 1;
    static constexpr int kLevelCodeBase = 30000;
    // Kind of the player data's forced-quit mark that belongs to the daily levels.
    static constexpr int kForcedQuitKind = 2;

    void loadData();
    void saveData();
    // The day roll-over: a new day brings three tries, the next group and a fresh chain.
    void refreshData();
    // A daily level starts: one try is spent when one is left.
    void minusCount();
    // A daily level was won: the try it spent comes back.
    void addEnterCount();
    void minusCountByFreeAD();

    void setUnLockLvNum(int index);
    int getUnLockLvNum() const { return unlocked_; }
    int getLevelCode() const { return kLevelCodeBase + group_ * kLevels + unlocked_; }
    void setLevelStarCount(int level, int stars);
    int getLevelStarCount(int level) const;
    void setLevelScore(int level, int score);
    int getLevelScore(int level) const;
    void setEventRed(bool on);
    bool isEventRed() const { return red_; }
    void setFirstEnterDailyEvent(bool on);
    bool isFirstEnterDailyEvent() const { return firstVisit_; }
    void setForcedRretreat(bool on);
    bool isForcedRretreat() const { return forcedQuit_; }
    void exitEventMap();

    // The daily map's opening: a level that died with the app resets the run.
    void enterEventMap();
    // The main-map win settlement: the feature is announced when the unlocked level reaches "unlock_level".
    void checkNewUnlock(int unlockedLevel);
    // The chest of a done chain, granted once; `onClose` runs when the reward pop-up closes.
    bool isChestDue() const { return chainDone_ && !chestTaken_; }
    zorm::ClaimResult claimChest(std::function<void()> onClose);

    int freeTries() const { return freeTries_; }
    int videoTries() const { return videoTries_; }
    bool isChainDone() const { return chainDone_; }
    int group() const { return group_; }
    int lastDay() const { return lastDay_; }
    bool isLevelEntered() const { return levelEntered_; }
    // A try is left to spend. A level started without one spends a main energy instead, and its start must not
    // call `minusCount`, whose forced-quit mark would outlast the win and reset the run.
    bool hasTry() const { return freeTries_ > 0 || videoTries_ >= 1; }

    // Unstored marks of the running game.
    bool inMap = false;
    bool justAdvanced = false;
    bool newUnlock = false;

private:
    DailyEventMapManegr() = default;
    void writeStars();
    void writeScores();

    int freeTries_ = kFreeTries;
    int videoTries_ = 0;
    bool chainDone_ = false;
    int unlocked_ = 0;
    int lastDay_ = 0;
    int group_ = 0;
    bool red_ = true;
    bool firstVisit_ = true;
    bool chestTaken_ = false;
    std::array<int, kLevels> stars_{};
    std::array<int, kLevels> scores_{};
    bool lastByVideo_ = false;
    bool levelEntered_ = false;
    bool forcedQuit_ = false;
};
