/*
 * Sizes, positions and fades the thumb of a scroll view. place computes its geometry from the
 * view, while wake and tick control its opacity: wake shows it and restarts the idle time, and
 * tick fades it out after a pause.
 */
#include "engine/widget/ScrollBar.h"

#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool ScrollBar::init(Axis axis) {
    axis_ = axis;
    setAnchorPoint({0.5f, 0.5f});
    setOpacity(autoHide_ ? 0 : shownOpacity_);
    return true;
}

void ScrollBar::setAutoHideEnabled(bool on) {
    autoHide_ = on;
    stillFor_ = 0;
    setOpacity(on ? 0 : shownOpacity_);
}

void ScrollBar::setShownOpacity(uint8_t opacity) {
    shownOpacity_ = opacity;
    // A hidden auto-hiding bar stays hidden; the new value applies at the next wake.
    if (!autoHide_ || getOpacity() > 0)
        setOpacity(opacity);
}

void ScrollBar::place(const Size& view, const Size& inner, float percent, float outOfBoundary) {
    bool vertical = axis_ == Axis::Vertical;
    float viewLength = vertical ? view.height : view.width;
    float innerLength = std::max(vertical ? inner.height : inner.width, viewLength);
    float margin = vertical ? corner_.y : corner_.x;
    float track = std::max(viewLength - 2 * margin, 0.f);
    // The thumb's share of the track equals the view's share of the content: view 200, content 800
    // and no margin give 50. Overscroll shortens it, down to twice its width or the whole track if
    // that is shorter, which also keeps the clamp's bounds in order.
    float length = innerLength > 0 ? track * viewLength / innerLength : track;
    length = std::clamp(length - std::abs(outOfBoundary), std::min(2 * width_, track), track);
    float along = (track - length) * std::clamp(percent, 0.f, 100.f) / 100;
    if (vertical) {
        setContentSize({width_, length});
        setPosition({view.width - corner_.x - width_ / 2, view.height - margin - along - length / 2});
    } else {
        setContentSize({length, width_});
        setPosition({margin + along + length / 2, corner_.y + width_ / 2});
    }
}

void ScrollBar::wake() {
    stillFor_ = 0;
    setOpacity(shownOpacity_);
}

void ScrollBar::tick(float dt) {
    if (!autoHide_ || getOpacity() == 0)
        return;
    stillFor_ += dt;
    float fading = stillFor_ - autoHideTime_;
    if (fading <= 0)
        return;
    // Computed from the full opacity each time, so the fade is linear: halfway through, 100
    // becomes 50.
    float left = std::max(0.f, 1 - fading / kFadeSeconds);
    setOpacity(static_cast<uint8_t>(std::lround(shownOpacity_ * left)));
}

void ScrollBar::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (displayedOpacity_ == 0)
        return;
    Rgba c(displayedColor_, displayedOpacity_);
    float w = contentSize_.width, h = contentSize_.height;
    Quad q{{{0, 0, 0}, c, {0, 1}}, {{w, 0, 0}, c, {1, 1}}, {{0, h, 0}, c, {0, 0}}, {{w, h, 0}, c, {1, 0}}};
    renderer.drawQuads(nullptr, nullptr, BlendFunc::kAlphaNonPremultiplied, &q, 1, transform);
}

} // namespace eng
