/*
 * Drives the map icon of a timed video offer: its countdown, its red dot and the change to a new
 * offer. The start time, the duration and the item list live in UserProperties, and secondsLeft is
 * worked out from them at each call. The timer redraws the countdown until it reaches zero and
 * then posts videoShopRefresh, which renews the offer and has the icons updated. Opening the form
 * marks the new offer as seen, after which the dot depends on isVideoShopRed alone.
 */
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Action.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr const char* kForm = "videoshop";
constexpr const char* kAdTag = "freevideo";
constexpr const char* kItemKey = "videoShop{}";
constexpr int kSecondsPerHour = 3600, kSecondsPerMinute = 60;

} // namespace

int VideoShopBtnNode::secondsLeft() {
    const auto& props = UserProperties::getInstance();
    // The sum is done in 64 bits so that hours times 3600 cannot overflow an int. Start 1000 with
    // 2 hours ends at 8200: at 8000 there are 200 seconds left, at 9000 the clamp gives 0.
    const int64_t end = int64_t{props.videoShopStartTime} + int64_t{props.videoShop.time} * kSecondsPerHour;
    return static_cast<int>(std::max<int64_t>(0, end - eng::clock::nowSeconds()));
}

bool VideoShopBtnNode::isVideoShopRed() {
    if (!bridge::host().hasRewardAd(kAdTag))
        return false;
    const auto& props = UserProperties::getInstance();
    const int64_t now = eng::clock::nowSeconds();
    for (std::size_t i = 0; i < props.videoShop.items.size(); ++i) {
        const auto& item = props.videoShop.items[i];
        const std::string key = fmt::format(kItemKey, i);
        // An item counts when it has views left and its cooldown, kept in minutes, is over. With
        // cd 10 and a last click at 1000 it is ready from 1600 on.
        if (props.getTimes(key) < item.times &&
            now - props.getLastClickTimes(key) >= int64_t{item.cd} * kSecondsPerMinute)
            return true;
    }
    return false;
}

void VideoShopBtnNode::videoShopRefresh() {
    // Tested again because this runs later from the main queue; a second posted call finds time
    // left on the renewed offer and stops.
    if (secondsLeft() > 0)
        return;
    UserProperties::getInstance().videoShopRefresh(true);
    eng::mainQueue::post([] { zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kUpdateIcons, false); });
    // A form still open would go on showing the offer that has just been replaced.
    auto& ui = zq::UIManager::getInstance();
    if (ui.isPopUpFormExit(kForm))
        ui.removePopUpFormByName(kForm);
}

void VideoShopBtnNode::runExtraFunc() {
    showTime();
    showRed();
    onRefresh(kTimerRefresh, [this] {
        if (secondsLeft() <= 0)
            eng::mainQueue::post([] { videoShopRefresh(); });
        else
            showTime();
    });
}

void VideoShopBtnNode::showTime() {
    setLabel(kTimeLabel, TimeSystem::formatTime(secondsLeft(), true, false, false, false, false));
}

void VideoShopBtnNode::showRed() {
    // Two causes light the dot: a renewed offer not opened yet, or a video that can be watched
    // now.
    showPart(kRedDot, UserProperties::getInstance().videoShopRefreshed || isVideoShopRed());
}

void VideoShopBtnNode::runBtnClickedCallback() {
    // The icon may be destroyed while the form is open, so the closing callback holds it weakly.
    eng::Weak<VideoShopBtnNode> self(this);
    zq::UIBase* form = popUpThen(kForm, false, [self] {
        if (VideoShopBtnNode* node = self.get())
            node->showPart(kRedDot, isVideoShopRed());
    });
    auto& props = UserProperties::getInstance();
    // If the form could not open, the new-offer flag and the dot stay for the next click.
    if (form && props.videoShopRefreshed) {
        props.videoShopRefreshed = false;
        showPart(kRedDot, false);
    }
}

} // namespace zorm
