#pragma once
// "ad_double": the offer to take a reward list a second time for a video. The list is shown in the form; a video
// watched to the end grants it once more, shows it in the reward pop-up and closes the form. Declining (or closing
// the form in any other way) runs the caller's close hook once; after a doubled reward that hook runs when the
// reward pop-up is done instead.

#include "Classes/common/RewardPopup.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <vector>

namespace zorm {

class UIFormDoubleTip : public zq::CreateSimpleT<UIFormDoubleTip, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    using Fn = std::function<void()>;

    static constexpr const char* kForm = "ad_double";
    static constexpr const char* kVideoResult = "RewardAD_DoubleAD";
    static constexpr RewardADID kAdId = 1;
    static constexpr const char* kDeclineButton = "bt1";
    static constexpr const char* kVideoHolder = "or13";
    static constexpr const char* kReady = "or14";
    static constexpr const char* kWatchButton = "bt2";
    static constexpr const char* kUnavailable = "or9";
    static constexpr const char* kOffline = "tb5";
    static constexpr const char* kLoading = "or15";
    static constexpr const char* kRewardRow = "or3";
    // The reward pop-up's cell.
    static constexpr const char* kCellLayout = "mget_list";
    static constexpr const char* kCellTemplate = "or1";
    // The source of the daily sign-in, whose doubled days are counted apart.
    static constexpr int kFromSignIn = 7;
    static constexpr float kCellStep = 150.0f;

    bool init() override;
    void onExit() override;
    void initWithReward(const std::vector<RewardInfo>& rewards, Fn onShow, Fn onClick, Fn onSuccess, int from,
                        Fn onClose);
    void onVideoWatched();
    // Installs the reward pop-up's way of opening this form.
    static void installDoubleOffer();
    const std::vector<RewardInfo>& rewards() const { return rewards_; }

private:
    void showRewards();

    std::vector<RewardInfo> rewards_;
    Fn onSuccess_, onClose_;
    int from_ = FromUIName_None;
    bool open_ = true;
    bool asked_ = false;
    CheckNetADNode* node_ = nullptr;
};

} // namespace zorm
