/*
 * Fits the frame into the window and converts window pixels back to frame pixels. Both setters go
 * through update(), which works out scale and placement together, so the conversions only read
 * stored values and agree with what is shown.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>

namespace eng {

void Letterbox::setFrameSize(Size frame) {
    frame_ = frame;
    update();
}

void Letterbox::setWindowSize(Size drawablePixels) {
    window_ = drawablePixels;
    update();
}

Size Letterbox::fit(Size frame, Size available) {
    if (frame.empty() || available.empty())
        return frame;
    // The tighter side decides: a 720x1280 frame in 1920x1080 has ratios 2.667 and 0.844, so it is
    // shown at 607.5x1080 with bars of 656.25 left and right.
    float scale = std::min(available.width / frame.width, available.height / frame.height);
    return {frame.width * scale, frame.height * scale};
}

void Letterbox::update() {
    if (frame_.empty() || window_.empty()) {
        // A scale of 1 keeps windowToFrameClamped from dividing by zero while either size is
        // empty.
        scale_ = 1;
        placement_ = {0, 0, frame_.width, frame_.height};
        return;
    }
    Size shown = fit(frame_, window_);
    scale_ = shown.width / frame_.width;
    placement_ = {(window_.width - shown.width) / 2, (window_.height - shown.height) / 2, shown.width, shown.height};
}

Rect Letterbox::getPlacementFromBottom() const {
    // Flips y: the gap below the frame becomes the origin.
    return {placement_.origin.x, window_.height - placement_.getMaxY(), placement_.size.width, placement_.size.height};
}

std::optional<Vec2> Letterbox::windowToFrame(Vec2 p) const {
    if (!placement_.containsPoint(p))
        return std::nullopt;
    return windowToFrameClamped(p);
}

Vec2 Letterbox::windowToFrameClamped(Vec2 p) const {
    Vec2 frame = (p - placement_.origin) / scale_;
    return {std::clamp(frame.x, 0.f, frame_.width), std::clamp(frame.y, 0.f, frame_.height)};
}

} // namespace eng
