#pragma once
// "watchad": the map's free-video offer. It says how many free videos are left today and offers one; a video
// watched to the end counts against the day and gives one random reward of the video reward table, shown in the
// reward pop-up, and the form closes. The button's looks (ready, offline, loading) are the video node's.

#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormWatchAD : public zq::CreateSimpleT<UIFormWatchAD, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "watchad";
    static constexpr const char* kVideoResult = "RewardAD_WatchAD_Form";
    static constexpr RewardADID kAdId = 12;
    static constexpr const char* kVideosLeft = "tb7";
    static constexpr const char* kReady = "or12";
    static constexpr const char* kWatchButton = "bt2";
    static constexpr const char* kUnavailable = "or14";
    static constexpr const char* kOffline = "tb6";
    static constexpr const char* kLoading = "or15";

    bool init() override;
    // The result of the form's own video.
    void onVideoWatched();
    CheckNetADNode* videoNode() const { return node_; }

private:
    CheckNetADNode* node_ = nullptr;
    bool asked_ = false;
    bool rewarded_ = false;
};

} // namespace zorm
