#pragma once
// The thin bar along one edge of a scroll view that shows how much of the content is in view and where.
//
// Its length is the view's share of the content (never shorter than twice its width) and shrinks by the distance the
// content is pulled past an end. It sits `positionFromCorner` in from the right edge (vertical bar) or the bottom edge
// (horizontal bar) and as far from the two ends. With auto-hide on it shows on every movement and fades out after
// `autoHideTime` seconds of stillness, by the tick clock.

#include "engine/scene/Node.h"

namespace eng {

class ScrollBar : public Node {
public:
    enum class Axis { Vertical, Horizontal };
    static constexpr float kDefaultWidth = 4;
    static constexpr float kDefaultAutoHideSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr uint8_t kDefaultOpacity = 100;

    static ScrollBar* create(Axis axis) { return createAutoreleased<ScrollBar>(axis); }
    bool init(Axis axis);

    Axis getAxis() const { return axis_; }
    void setPositionFromCorner(const Vec2& p) { corner_ = p; }
    const Vec2& getPositionFromCorner() const { return corner_; }
    void setWidth(float width) { width_ = width; }
    float getWidth() const { return width_; }
    void setAutoHideEnabled(bool on);
    bool isAutoHideEnabled() const { return autoHide_; }
    void setAutoHideTime(float seconds) { autoHideTime_ = seconds; }
    float getAutoHideTime() const { return autoHideTime_; }
    // The opacity the bar has while shown.
    void setShownOpacity(uint8_t opacity);
    uint8_t getShownOpacity() const { return shownOpacity_; }

    // Places the bar for a view of `viewSize` over content of `innerSize` scrolled to `percent` (0 at the top or the
    // left end), with the content pulled past an end by `outOfBoundary` along the bar's axis.
    void place(const Size& viewSize, const Size& innerSize, float percent, float outOfBoundary);
    // Shows the bar and restarts the auto-hide count.
    void wake();
    void tick(float dt);

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    Axis axis_ = Axis::Vertical;
    Vec2 corner_{kDefaultWidth, kDefaultWidth};
    float width_ = kDefaultWidth;
    bool autoHide_ = true;
    float autoHideTime_ = kDefaultAutoHideSeconds;
    float stillFor_ = 0;
    uint8_t shownOpacity_ = kDefaultOpacity;
};

} // namespace eng
