/*
 * Maps between frame pixels and design coordinates. Both setters run update, which derives the two
 * scales from the frame, the design size and the policy; the viewport, visible area and point
 * conversions are computed from those on request.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace eng {

void View::setFrameSize(Size frame) {
    frame_ = frame;
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = {width, height};
    policy_ = policy;
    update();
}

void View::update() {
    // An empty size would mean dividing by zero, so the previous scales stay until both sizes are
    // set.
    if (design_.empty() || frame_.empty())
        return;
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    switch (policy_) {
    case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        // The stored design size itself is replaced, here and for FixedWidth. With FixedWidth, a
        // 720x1280 design in a 1080x2400 frame has scale 1.5 and its height becomes 1600.
        design_.width = frame_.width / scaleX_;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY_ = scaleX_;
        design_.height = frame_.height / scaleY_;
        break;
    case ResolutionPolicy::ExactFit: break;
    }
}

Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {frame_.width / scaleX_, frame_.height / scaleY_};
    return design_;
}

// A 720x1280 design in a 1440x1280 frame scales by 2 under NoBorder, so 720x640 is visible,
// starting at (0, 320).
Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return {(design_.width - frame_.width / scaleX_) / 2, (design_.height - frame_.height / scaleY_) / 2};
    return {0, 0};
}

// The origin is negative where the design overflows the frame: the same NoBorder case gives a
// height of 2560 and y of -640.
Rect View::getViewport() const {
    float w = design_.width * scaleX_, h = design_.height * scaleY_;
    return {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Rect View::getWindowPlacement() const {
    return placement_.size.empty() ? Rect(0, 0, frame_.width, frame_.height) : placement_;
}

Rect View::getViewportInWindow() const {
    Rect place = getWindowPlacement(), vp = getViewport();
    // One factor, taken from the widths, serves both axes, so the placement has to keep the
    // frame's proportions.
    float k = frame_.width > 0 ? place.size.width / frame_.width : 1.f;
    return {place.origin.x + vp.origin.x * k, place.origin.y + vp.origin.y * k, vp.size.width * k, vp.size.height * k};
}

Vec2 View::frameToDesign(Vec2 p) const {
    Rect vp = getViewport();
    float fromBottom = frame_.height - p.y;
    return {(p.x - vp.origin.x) / scaleX_, (fromBottom - vp.origin.y) / scaleY_};
}

Vec2 View::designToFrame(Vec2 d) const {
    Rect vp = getViewport();
    float fromBottom = d.y * scaleY_ + vp.origin.y;
    return {d.x * scaleX_ + vp.origin.x, frame_.height - fromBottom};
}

} // namespace eng
