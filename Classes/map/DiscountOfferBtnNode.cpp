/*
 * Shows how long the discount offer still runs and asks for the icons to be rebuilt once it is
 * over. The timer refresh drives both, and the rebuild is posted to the main queue so that it does
 * not start within that broadcast.
 */
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"

namespace zorm {

namespace {

int offerLeft() {
    // The record holds the end itself, so no length is added: an end of 5000 at time 4940 leaves
    // 60, and a past end is clamped to 0.
    const int64_t left = int64_t{UserProperties::getInstance().discountOffer.endTime} - eng::clock::nowSeconds();
    return static_cast<int>(std::max<int64_t>(0, left));
}

} // namespace

void DiscountOfferBtnNode::runExtraFunc() {
    showPart(kTimeLabel, true);
    showTime();
    onRefresh(kTimerRefresh, [this] {
        if (offerLeft() > 0)
            showTime();
        else
            eng::mainQueue::post(
                [] { zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kUpdateIcons, false); });
    });
}

void DiscountOfferBtnNode::showTime() {
    if (const int left = offerLeft(); left > 0)
        setLabel(kTimeLabel, TimeSystem::formatTime(left, true, false, false, false, true));
}

} // namespace zorm
