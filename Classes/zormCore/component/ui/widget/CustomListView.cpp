#include "Classes/zormCore/component/ui/widget/CustomListView.h"

#include <cmath>

namespace zq {

CustomListView::~CustomListView() {
    forgetDrag();
}

void CustomListView::forgetDrag() {
    if (scrollingListView_ == this)
        scrollingListView_ = nullptr;
}

void CustomListView::handleMoveLogic(eng::Touch* touch) {
    if (scrollingListView_ && scrollingListView_ != this)
        return;
    eng::ListView::handleMoveLogic(touch);
    if (isScrolling() && !scrollingListView_)
        scrollingListView_ = this;
}

void CustomListView::handleReleaseLogic(eng::Touch* touch) {
    forgetDrag();
    if (plainRelease_) {
        eng::ListView::handleReleaseLogic(touch);
        return;
    }
    eng::ScrollView::handleReleaseLogic(touch);
    if (!isAutoScrolling() && !getItems().empty() && getMagneticType() != MagneticType::None)
        startMagneticScroll();
}

void CustomListView::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    forgetDrag();
    eng::ListView::onTouchCancelled(touch, event);
}

void CustomListView::onExit() {
    forgetDrag();
    eng::ListView::onExit();
}

eng::Vec2 CustomListView::getHowMuchOutOfBoundary(const eng::Vec2& addition) const {
    eng::Vec2 out = eng::ListView::getHowMuchOutOfBoundary(addition);
    if (maxOutOfBoundary_ <= 0)
        return out;
    const float allowance = float(maxOutOfBoundary_);
    auto reduce = [allowance](float v) {
        if (std::fabs(v) <= allowance)
            return 0.0f;
        return v > 0 ? v - allowance : v + allowance;
    };
    return {reduce(out.x), reduce(out.y)};
}

} // namespace zq
