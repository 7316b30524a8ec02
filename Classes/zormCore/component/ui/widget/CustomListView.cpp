/*
 * Extends the engine's list view with a shared drag mark, a snapping release and an overscroll
 * allowance. The first list that really scrolls takes the mark, and moves on other lists are
 * dropped until it is given back.
 */
#include "Classes/zormCore/component/ui/widget/CustomListView.h"

#include "engine/input/Event.h"

#include <cmath>

namespace zq {

CustomListView::~CustomListView() {
    forgetDrag();
}

void CustomListView::forgetDrag() {
    // Only the owner may clear the mark; another list's release must not end this drag.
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
    // Skips the engine list's own release on purpose, and snaps only if the scroll view has not
    // started to glide.
    eng::ScrollView::handleReleaseLogic(touch);
    if (!isAutoScrolling() && !getItems().empty() && getMagneticType() != MagneticType::None)
        startMagneticScroll();
}

bool CustomListView::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    const bool claimed = eng::ListView::onTouchBegan(touch, event);
    if (claimed)
        held_ = touch;
    return claimed;
}

void CustomListView::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (touch == held_.get())
        held_.reset();
    eng::ListView::onTouchEnded(touch, event);
}

void CustomListView::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    forgetDrag();
    if (touch == held_.get())
        held_.reset();
    eng::ListView::onTouchCancelled(touch, event);
}

void CustomListView::onExit() {
    forgetDrag();
    // The local pointer keeps the touch alive after held_ is cleared.
    if (eng::Ptr<eng::Touch> touch = held_) {
        held_.reset();
        eng::ListView::onTouchCancelled(touch.get(), nullptr);
    }
    eng::ListView::onExit();
}

eng::Vec2 CustomListView::getHowMuchOutOfBoundary(const eng::Vec2& addition) const {
    eng::Vec2 out = eng::ListView::getHowMuchOutOfBoundary(addition);
    if (maxOutOfBoundary_ <= 0)
        return out;
    const float allowance = float(maxOutOfBoundary_);
    // With an allowance of 50, 30 becomes 0, 80 becomes 30 and -80 becomes -30.
    auto reduce = [allowance](float v) {
        if (std::fabs(v) <= allowance)
            return 0.0f;
        return v > 0 ? v - allowance : v + allowance;
    };
    return {reduce(out.x), reduce(out.y)};
}

} // namespace zq
