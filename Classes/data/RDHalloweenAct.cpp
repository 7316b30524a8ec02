/*
 * Loads two content tables into maps and answers lookups by cell, or by user type and stage. Each
 * loader clears its own maps before it fills them, so running init again rebuilds the data instead
 * of doubling it. Stages have no number of their own: they stand in row order within their user
 * type, so stage n is element n - 1, and reordering the rows renumbers the stages. The stage
 * queries go through stagesOf, which gives them either a list with at least one row or null.
 */
#include "Classes/data/RDHalloweenAct.h"

#include <algorithm>

namespace zorm {

namespace {

// kColumns ties each member to a column by position, so moving a column in the table means
// changing the number here.
struct StepRow {
    int32_t cell = 0, coins1 = 0, coins2 = 0, coins3 = 0;
    std::vector<int> giftAnim;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &StepRow::cell), column(1, &StepRow::coins1), column(2, &StepRow::coins2),
                        column(3, &StepRow::coins3), column(4, &StepRow::giftAnim));
};

struct StageRow {
    int32_t userType = 0, value1 = 0, laps = 0;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &StageRow::userType), column(1, &StageRow::value1), column(2, &StageRow::laps));
};

constexpr int kNoAnimation = -1;
// An animation cell names an animation and its action: exactly two numbers.
constexpr std::size_t kAnimationParts = 2;

} // namespace

bool RDHalloweenAct::init() {
    InitStepReward();
    InitWheelReward();
    return true;
}

void RDHalloweenAct::InitStepReward() {
    stepRewards_.clear();
    coinPercents_.clear();
    giftAnimations_.clear();
    auto rows = rundata::readRows<StepRow>(table::kHalloweenStep);
    // The index is needed besides the row itself, because rewardLinks finds the row's rewards by
    // its number.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const StepRow& row = rows[static_cast<std::size_t>(r)];
        // The three maps are assigned, not appended to, so when two rows name the same cell the
        // later one replaces the earlier in all of them.
        stepRewards_[row.cell] = rundata::rewardLinks(table::kHalloweenStep, r, table::kTeachReward);
        coinPercents_[row.cell] = {row.coins1, row.coins2, row.coins3};
        // The size test guards the two element accesses: an empty cell, or one with one or three
        // numbers, gets the pair that means no animation.
        giftAnimations_[row.cell] = row.giftAnim.size() == kAnimationParts
                                        ? zq::AnimationID(row.giftAnim[0], row.giftAnim[1])
                                        : zq::AnimationID(kNoAnimation, kNoAnimation);
    }
}

void RDHalloweenAct::InitWheelReward() {
    stages_.clear();
    auto rows = rundata::readRows<StageRow>(table::kHalloweenWheel);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const StageRow& row = rows[static_cast<std::size_t>(r)];
        // Appending keeps the table order within a user type even when rows of different types are
        // interleaved.
        stages_[row.userType].push_back(HalloweenActUserType{
            row.userType, row.value1, row.laps, rundata::rewardLinks(table::kHalloweenWheel, r, table::kTeachReward)});
    }
}

std::pair<std::vector<RewardInfo>, RDHalloweenAct::CoinPercents> RDHalloweenAct::GetGoodsWithStep(int cell) const {
    auto gift = stepRewards_.find(cell);
    auto coins = coinPercents_.find(cell);
    if (gift == stepRewards_.end() || coins == coinPercents_.end())
        return {};
    return {gift->second, coins->second};
}

zq::AnimationID RDHalloweenAct::GetAllGiftUpAni(int cell) const {
    auto it = giftAnimations_.find(cell);
    return it == giftAnimations_.end() ? zq::AnimationID(kNoAnimation, kNoAnimation) : it->second;
}

// An empty list counts as missing, so callers may use the last row without testing the size.
const std::vector<HalloweenActUserType>* RDHalloweenAct::stagesOf(int userType) const {
    auto it = stages_.find(userType);
    return it == stages_.end() || it->second.empty() ? nullptr : &it->second;
}

// With stage lengths 1, 2, 3, 4 and 5 the stages end at laps 1, 3, 6, 10 and 15, so lap 3 is in
// stage 2. Laps 16 to 20 are stage 6 and lap 21 opens stage 7.
int RDHalloweenAct::GetCurrentWheelInStage(int userType, int lap) const {
    const auto* stages = stagesOf(userType);
    if (!stages || static_cast<int>(stages->size()) < kCountedStages)
        return 0;
    // The last lap of the stages added so far. After the loop it is the end of the fifth stage,
    // from which the repeats are counted.
    int end = 0;
    for (int k = 0; k < kCountedStages; ++k) {
        end += (*stages)[static_cast<std::size_t>(k)].laps;
        if (lap <= end)
            return k + 1;
    }
    // A fifth stage of no laps would never end; its followers are then one stage, the sixth.
    const int repeat = (*stages)[kCountedStages - 1].laps;
    // Subtracting 1 makes the first lap after the end count as 0: lap 20 gives 6 + 4 / 5 = 6, lap
    // 21 gives 6 + 5 / 5 = 7.
    return kCountedStages + 1 + (repeat > 0 ? (lap - end - 1) / repeat : 0);
}

std::vector<RewardInfo> RDHalloweenAct::GetStageReward(int userType, int stage) const {
    const auto* stages = stagesOf(userType);
    if (!stages || stage < 1)
        return {};
    // The stage is capped before 1 is taken off: with seven rows, stage 9 reads index 6.
    return (*stages)[static_cast<std::size_t>(std::min<int>(stage, static_cast<int>(stages->size())) - 1)].rewards;
}

int RDHalloweenAct::GetCurrentStageWheel(int userType, int stage) const {
    const auto* stages = stagesOf(userType);
    if (!stages || stage < 1)
        return 0;
    return (*stages)[static_cast<std::size_t>(std::min<int>(stage, static_cast<int>(stages->size())) - 1)].laps;
}

int RDHalloweenAct::GetCurrentStageOverWheel(int userType, int stage) const {
    const auto* stages = stagesOf(userType);
    if (!stages)
        return 0;
    const int last = static_cast<int>(stages->size()) - 1;
    int laps = 0;
    // Stage 3 adds rows 0 and 1; stage 1 and anything below add nothing. Capping the index repeats
    // the last row, so with five rows of 1 to 5 laps stage 7 has 15 + 5 = 20 laps before it.
    for (int i = 0; i <= stage - 2; ++i)
        laps += (*stages)[static_cast<std::size_t>(std::min(i, last))].laps;
    return laps;
}

} // namespace zorm
