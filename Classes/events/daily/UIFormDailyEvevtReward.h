#pragma once
// "d_event_ex": what the daily chest holds (up to six rewards, each its picture and count or duration) and how
// long the day still runs.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include "Classes/data/RewardInfo.h"

#include <string>

namespace zorm {

class UIFormDailyEvevtReward : public zq::CreateSimpleT<UIFormDailyEvevtReward, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "d_event_ex";
    static constexpr const char* kTimeLabel = "tb2";
    static constexpr const char* kCell = "or11";
    static constexpr const char* kCountLabel = "tb10";
    static constexpr const char* kLimitedLabel = "tb11";
    static constexpr int kFirstSlot = 12, kMaxRewards = 6;

    bool init() override;
    // The text under a reward: a duration, a bare count (coins and gems) or "X n".
    static std::string rewardText(const RewardInfo& reward);
};

} // namespace zorm
