#pragma once
// The weekly tower: from Monday to Thursday of the server week the player climbs fifteen stages, each a level drawn
// from that stage's own twenty. Entering a stage costs a point of tower energy and a win gives it back (while the
// energy is low, or it was plentiful at the entry) and opens the next stage; the first finish of a stage pays its
// reward once. A lost stage costs nothing more until the energy is gone: then the next visit sends the player back to
// stage 1 with a fresh draw. A new server week wipes the run.
//
// This service keeps that state and its keys, reads the stages from the editor table, answers the open test and
// books wins, deaths and stage rewards. It draws nothing; the tower's forms, the level flow and the map read and
// change it, some of them through the public fields below.
//
// Stars and scores are saved only up to the stage to play next, so a run that dies forgets the stars of the stages
// above it at the next start, though it shows them until then.

#include "Classes/common/RewardClaim.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zorm {

class EventManager : public zq::SingletonT<EventManager> {
    friend class zq::SingletonT<EventManager>;

public:
    static constexpr int kStages = 15;
    // The stage to play after all fifteen are won.
    static constexpr int kAllWon = kStages + 1;
    static constexpr int kLevelsPerStage = 20;
    static constexpr int kLevelCodeBase = 40000;
    static constexpr int kStartEnergy = 3;
    // A win gives its point back while the energy is at most this, or when it was above kSpareEnergy at the entry.
    static constexpr int kWinRefundUpTo = 14;
    static constexpr int kSpareEnergy = 3;
    // The tower runs on these server weekdays (1 Monday).
    static constexpr int kFirstDay = 1, kLastDay = 4;

    // One stage of the editor table.
    struct EventData {
        std::vector<RewardInfo> rewards;
        zq::AnimationID rewardIcon{-1, -1};
        // 0 normal, 1 hard, 2 and 3 super hard (3 looks like 2).
        int difficulty = 0;
    };

    void load();
    void save();
    void readFromEditor();

    bool isEventOpen();
    bool isComplete() const;
    int getLevelCode() const { return curLevelId + kLevelCodeBase; }

    // Best stars and score of a stage 1-15; 0 outside. The setters keep the better value and ignore other stages.
    int getLevelStarCount(int stage) const;
    int getLevelScore(int stage) const;
    void setLevelStarCount(int stage, int stars);
    void setLevelScore(int stage, int score);

    int getUnlockStage() const { return unlockStage_; }
    int getOldUnlockStage() const { return oldUnlockStage_; }
    int getOldPlayStage() const { return oldPlayStage_; }
    const std::vector<int>& getRandLevels() const { return randLevels_; }
    // The tower level drawn for a stage 1-15; 0 outside.
    int getStageLevelId(int stage) const;
    bool isLevelInProgress() const { return levelInProgress_; }
    bool getJumpLevelVideo() const { return jumpLevelVideo_; }

    void setEventEnergy(int energy);
    void setResetLevel(bool inProgress);
    void setOldPlayLv(int stage);
    void setJumpLevelVideo(bool available);
    void setNeedFlyIcon(bool fly);
    bool getEventFirstOpen();
    void setEventFirstOpen(bool first);
    void setCurRandLevelId();

    // Stage reward flags by 0-based index: out of range reads true (taken) and writes nothing.
    bool getEventStageRewardsPickFlag(int index) const;
    void setEventStageRewardsPickFlag(int index, bool taken);
    std::vector<RewardInfo> getEventStageRewards(int index) const;
    EventData getEventData(int index) const;

    // The weekly wipe.
    void checkEventNeedRefresh();

    // The level flow. A tower level has started and its point is already paid.
    void levelStarted();
    // The win form settles the stage that was played: it begins (the stage is fixed, as booking the win moves
    // on), records the stars (it passes the better of old and new; the gain is remembered) and the score.
    int beginSettlement();
    int settlingStage() const { return settlingStage_; }
    void recordWinStars(int stars);
    // Books the won stage: the energy point back, the next stage open, everything saved.
    void bookWin();
    // At the map form: a run left unfinished with no energy dies back to stage 1. True when it did.
    bool resetRunIfDead();
    // The stage reward of a 0-based stage index, once: through the shared claim, so a second call grants nothing.
    ClaimResult claimStageReward(int index);
    // The skip video: the stage counts as passed without stars, and the map walks on to the next one.
    void skipStage();
    // Into the tower's scene; through the events tab or the opening pop-up the new badge goes and the entry is marked.
    void enterTower(bool fromEntry);
    // Tests: back to a service just built, before its load.
    void reset();

    // The stage being played and the stars gained over its best (set by the win).
    int curLevelId = 1;
    bool stageAdvancePending = false;
    int8_t starsToFly = 0;
    int eventEnergy = kStartEnergy;
    int adEnergyTimestamp = 0;
    bool needFlyIcon = false;
    bool needShowGift = true;
    bool spareEnergyAtEntry = false;
    bool newBadge = false;
    bool enteredFromEntry = false;

private:
    EventManager();

    int unlockStage_ = 1;
    int oldUnlockStage_ = 1;
    int oldPlayStage_ = 1;
    std::array<int8_t, kStages> levelStars_{};
    std::array<int, kStages> levelScores_{};
    std::vector<EventData> eventDatas_;
    std::array<bool, kStages> rewardPickFlags_{};
    std::vector<int> randLevels_;
    bool levelInProgress_ = false;
    bool jumpLevelVideo_ = true;
    bool firstOpen_ = true;
    // The stage a win is being settled for, and whether the last stage had stars before that win.
    int settlingStage_ = 1;
    bool lastStageHadStars_ = false;
};

// The small openers that stand beside the tower's scene; the application fills them. Empty: nothing opens.
namespace tower {
struct Openers {
    // Battle type 1, then the tower's scene through the loading scene.
    std::function<void()> enterScene;
};
Openers& openers();
} // namespace tower

} // namespace zorm
