/*
 * Keeps the gift-pay icon's clock and opens its form. The time left is worked out afresh from the
 * stored start and length on each timer refresh, so no countdown is kept here. When it reaches 0
 * the request to rebuild the icons is posted to the main queue instead of being made from inside
 * the running broadcast.
 */
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"

namespace zorm {

namespace {

constexpr int kSecondsPerHour = 3600;

// Seconds left of the gift-pay window, 0 once it is over.
int windowLeft() {
    const auto& props = UserProperties::getInstance();
    // The length is in hours and is widened to 64 bits before the product: a start of 1000 and a
    // length of 2 end at 1000 + 7200 = 8200.
    const int64_t end = int64_t{props.giftPayStartTime} + int64_t{props.valueOffer.time} * kSecondsPerHour;
    return static_cast<int>(std::max<int64_t>(0, end - eng::clock::nowSeconds()));
}

} // namespace

void DiscountBtnNode::runExtraFunc() {
    showPart(kTimeLabel, true);
    showTime();
    onRefresh(kTimerRefresh, [this] {
        if (windowLeft() > 0)
            showTime();
        else
            eng::mainQueue::post(
                [] { zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kUpdateIcons, false); });
    });
}

void DiscountBtnNode::showTime() {
    // At 0 the label keeps its last text; the refresh handler deals with the end.
    if (const int left = windowLeft(); left > 0)
        setLabel(kTimeLabel, TimeSystem::formatTime(left, true, false, false, false, true));
}

void DiscountBtnNode::runBtnClickedCallback() {
    const bool compare = UserProperties::getInstance().valueOffer.compareGift;
    zq::UIManager::getInstance().popUpFormByName(compare ? "compare" : "specialoff", false);
}

} // namespace zorm
