#pragma once
// "booster": one pre-level booster the player has just won (after a video on the pre-level dialog or the retry
// form), shown big in its glow with one button that takes it.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormStandbyEnterItem : public zq::CreateSimpleT<UIFormStandbyEnterItem, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "booster";
    static constexpr const char* kIcon = "or45";
    static constexpr const char* kButton = "bt5";
    static constexpr float kIconScale = 1.3f;

    bool init() override;
    void initWithRewardData(const RewardInfo& reward);
    void initWithPlayAnimation(RewardInfo reward) { initWithRewardData(reward); }
    void showBt(bool show);
    // The picture of a won booster: the time-limited copy's for a limited booster, else the display animation.
    static zq::AnimationID pictureOf(const RewardInfo& reward);
};

} // namespace zorm
