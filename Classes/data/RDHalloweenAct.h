#pragma once
// The dice board's content: what each of the 28 cells gives, and the stages that completed laps of the board move the
// player through, each lasting some laps and paying its reward. Built once from the editor tables with the other run
// data and never changed.
//
// Stages are kept per user type; the board uses type 0. The stage of a lap counts through the first five stages, and
// from there on the fifth stage's length repeats, so a lap far along still has a stage. Rows after the fifth only
// lend their rewards and lap counts to the stages they stand for.

#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/animation/AnimationID.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace zorm {

// One stage of one user type.
struct HalloweenActUserType {
    int32_t userType = 0;
    int32_t value1 = 0; // kept from the row; nothing reads it
    int32_t laps = 0;
    std::vector<RewardInfo> rewards;
};

class RDHalloweenAct : public RDDelegate {
public:
    // The coin percentages of a cell, for stages of one, two and three or more laps.
    using CoinPercents = std::vector<int>;
    // Stages whose boundaries are counted one by one; later ones repeat the last of them.
    static constexpr int kCountedStages = 5;

    bool init() override;

    // The cell's gift and its coin percentages; both empty for a cell missing from either table.
    std::pair<std::vector<RewardInfo>, CoinPercents> GetGoodsWithStep(int cell) const;
    std::map<int, std::vector<RewardInfo>> GetAllStepReward() const { return stepRewards_; }
    std::map<int, CoinPercents> GetAllGiftUp() const { return coinPercents_; }
    // The cell's gift animation; (-1, -1) when it has none.
    zq::AnimationID GetAllGiftUpAni(int cell) const;

    // The stage (1 on) that a lap number falls in; 0 with fewer than five stages.
    int GetCurrentWheelInStage(int userType, int lap) const;
    // The reward and the laps of a stage; past the last row the last row stands. Empty and 0 for a user type without
    // stages or a stage below 1.
    std::vector<RewardInfo> GetStageReward(int userType, int stage) const;
    int GetCurrentStageWheel(int userType, int stage) const;
    // The laps of all the stages before this one.
    int GetCurrentStageOverWheel(int userType, int stage) const;

private:
    void InitStepReward();
    void InitWheelReward();
    const std::vector<HalloweenActUserType>* stagesOf(int userType) const;

    std::map<int, std::vector<RewardInfo>> stepRewards_;
    std::map<int, std::vector<HalloweenActUserType>> stages_;
    std::map<int, CoinPercents> coinPercents_;
    std::map<int, zq::AnimationID> giftAnimations_;
};

} // namespace zorm
