/*
 * Offers one rewarded video and pays for it once. Opening the form reports the showing, puts up
 * the number of videos left and adds the video node; a tap on that node marks the video as asked
 * for and starts it. The result comes back by name through the UI manager's refresh functions,
 * where two flags decide whether it counts before the watch is recorded, the reward granted and
 * the form closed.
 */
#include "Classes/shop/video/UIFormWatchAD.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/video/FreeVideoReward.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int kStatShown = 12, kStatClicked = 13;
constexpr int kWatchedArgument = 3;

void track(const char* event, const char* action) {
    bridge::host().trackEvent(event, action);
}

} // namespace

bool UIFormWatchAD::init() {
    if (!UICustomBase::init())
        return false;
    UserBehaviorAnalyze::getInstance().recordADShowBehavior();
    track("freerewards_video", "action,show");
    track("video", "action,upTV_show");
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoResult, this, [this] { onVideoWatched(); });
    // A count below zero is shown as 0, so -1 videos left reads "0".
    setText(kVideosLeft, fmt::format("{}", std::max(free_video::videosLeftToday(), 0)));
    node_ = CheckNetADNode::create(this, kAdId, {kReady, kWatchButton, kUnavailable, kOffline, kLoading}, false);
    // Without a video node the form still opens with its count, but has no tap handler.
    if (!node_)
        return true;
    node_->registerADBtClickCallback(
        [this] {
            asked_ = true;
            track("freerewards_video", "action,click");
            track("video", "action,upTV_click");
            GameInfoStats::getInstance().statsClickEvent(GameInfoStats::EventClickStatsType::TVVideo);
            UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatClicked);
            ADs::getInstance().showRewardADNoLoading(CheckNetADNode::kPlacement, kAdId);
        },
        [] { UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatShown); });
    addChild(node_);
    node_->initState();
    return true;
}

void UIFormWatchAD::onVideoWatched() {
    // Only the video this form asked for, and only once: the form closes with its reward.
    if (!asked_ || rewarded_ || isClosing())
        return;
    // Set before the grant and the close, so a second result arriving while they run is turned
    // away by the check above.
    rewarded_ = true;
    track("freerewards_video", "action,success");
    track("video", "action,upTV_success");
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::WatchAD, kWatchedArgument);
    free_video::recordWatch();
    seam::ui::refresh("UpdateMapSaleProducts");
    free_video::grant();
    close();
}

} // namespace zorm
