#pragma once
// One reward shown in a cell: the item's icon in the cell's animation element and its amount in the cell's label.
//
// Reward forms build their cells from a template element ("mget_list"/"or1" in the reward pop-up, the reward well
// component elsewhere) and fill each from a RewardInfo. The icon is the item's display animation, or its flight icon
// while it has none, so a cell always shows something. Minutes of unlimited items read "30m", counts "x3".

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <string>

namespace zorm {

class RewardCell {
public:
    static constexpr const char* kIcon = "tb1";
    static constexpr const char* kAmount = "tb2";

    // Fills a built cell; false when it is null. A missing icon or label element is left out.
    static bool fill(zq::UIBase* cell, const RewardInfo& reward, const std::string& icon = kIcon,
                     const std::string& amount = kAmount);
    // Builds a cell from a template element of a layout and fills it; null when the template does not exist.
    static zq::UIBase* create(const std::string& form, const std::string& element, const RewardInfo& reward,
                              const std::string& icon = kIcon, const std::string& amount = kAmount);

    // The icon key of a reward: display animation, else flight icon; for a limited copy its time-limited icon
    // first. Animation -1 when the item has none.
    static zq::AnimationID iconOf(const RewardInfo& reward);
    static std::string amountText(const RewardInfo& reward);
};

} // namespace zorm
