#pragma once
// A window onto a larger inner container that the player drags.
//
// Coordinates: the inner container sits with its lower-left corner at its position in the view. Its size is never
// smaller than the view's. Its y is 0 when the bottom of the content shows and negative (view height minus inner
// height) when the top shows; its x is 0 at the left end and negative further right. Percentages run from 0 at the top
// (or the left end) to 100 at the bottom (or the right end).
//
// Children added to a scroll view go into the inner container. A drag moves the container along the view's direction;
// past an end it moves at half speed when bounce is on and stops dead when it is off. On release the container
// bounces back, or with inertia glides on, slowing by the tick clock. Scrolls to a percentage or a point run over a
// given time, eased out when attenuated; jumps move at once. Every movement of the container, jumps included, fires the
// container-moved event, whose handler may set the position again.
//
// Touch: the view claims touches that start inside it, and watches those its children swallow, so a drag that starts
// on a button scrolls it. With a take-over distance set, a drag that moves farther than that takes the touch for the
// view alone and the children that claimed it are cancelled.

#include "engine/widget/ScrollBar.h"
#include "engine/widget/Widget.h"

#include <array>
#include <functional>

namespace eng {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

enum class ScrollEventType {
    ScrollToTop, // a scroll arrived at an end (fired once per arrival)
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling, // a drag or an automatic scroll moved the container
    BounceTop, // the container started back from beyond an end
    BounceBottom,
    BounceLeft,
    BounceRight,
    ContainerMoved, // any movement, jumps included
    ScrollingBegan, // a drag started moving the container
    ScrollingEnded, // a drag and whatever glide or bounce followed it came to rest
    AutoscrollEnded,
};

class ScrollView : public Widget {
public:
    enum class ClippingType { Stencil, Scissor };
    using EventCallback = std::function<void(ScrollView*, ScrollEventType)>;

    static constexpr float kOutOfBoundaryResistance = 0.5f; // share of a drag applied past an end
    static constexpr float kBounceBackSeconds = 0.3f;
    static constexpr float kInertiaFriction = 3.f;        // 1/s: speed falls by e every third of a second
    static constexpr float kOutOfBoundaryFriction = 25.f; // 1/s, past an end
    static constexpr float kMinInertiaSpeed = 60.f;       // points per second
    static constexpr int kInertiaSamples = 5;             // moves averaged for the release speed
    static constexpr uint64_t kInertiaIdleTicks = 6;      // a finger held still this long before release: no glide

    static ScrollView* create() { return createAutoreleased<ScrollView>(); }
    bool init() override;

    virtual void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    Node* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view; the top edge stays where it was, then the position is brought into range.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    // Sets the position as it is (no range check) and fires container-moved.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    void setContentSize(const Size& size) override;

    // Children go into the inner container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- moving
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    // The container position brought into range, then reached at once or over time.
    void jumpToDestination(const Vec2& position);
    void scrollToDestination(const Vec2& position, float seconds, bool attenuated);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    Vec2 getScrolledPercentBothDirection() const;
    void stopAutoScroll();

    // A finger is dragging the container.
    bool isScrolling() const { return dragging_; }
    bool isAutoScrolling() const { return auto_.kind != AutoKind::None; }

    // How far the container, moved by `addition`, would be from its range: the correction that brings it back.
    // Zero inside the range.
    virtual Vec2 getHowMuchOutOfBoundary(const Vec2& addition = {0, 0}) const;

    // --- behaviour
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    void setClippingType(ClippingType type) { clippingType_ = type; }
    ClippingType getClippingType() const { return clippingType_; }
    bool clipsChildren() const override { return clipping_; }
    // 0 (the default) never takes over a touch that a child also claimed.
    void setTouchTakeOverDistance(float distance) { takeOverDistance_ = distance; }
    float getTouchTakeOverDistance() const { return takeOverDistance_; }

    // --- scroll bars (one per scrolling axis)
    void setScrollBarEnabled(bool on);
    bool isScrollBarEnabled() const { return scrollBar_; }
    void setScrollBarPositionFromCorner(const Vec2& p);
    void setScrollBarWidth(float width);
    void setScrollBarColor(const Rgb& color);
    void setScrollBarOpacity(uint8_t opacity);
    void setScrollBarAutoHideEnabled(bool on);
    void setScrollBarAutoHideTime(float seconds);
    ScrollBar* getVerticalScrollBar() const { return bars_[0].get(); }
    ScrollBar* getHorizontalScrollBar() const { return bars_[1].get(); }

    // One callback for all the events above; replaces the previous one.
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void update(float dt) override;
    void onEnter() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    enum class AutoKind { None, Eased, Inertia };

    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Called when an automatic scroll comes to rest by itself (not when stopped or replaced).
    virtual void onAutoScrollEnded() {}

    // An eased scroll to a position taken as it is, possibly past an end (it bounces back when it stops there).
    void startEasedScroll(const Vec2& destination, float seconds, bool attenuated);
    // Moves the container by a drag or an automatic scroll, firing the movement events.
    void moveInnerContainer(const Vec2& delta);
    // Starts the bounce back when the container is past an end; false when it is not.
    bool startBounceBack();
    void dispatchScrollEvent(ScrollEventType type);
    Vec2 clampToRange(const Vec2& position) const;
    Vec2 minContainerPosition() const;
    Vec2 directionMask() const;
    void updateScrollBars();

    Ptr<Node> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;

private:
    struct AutoScroll {
        AutoKind kind = AutoKind::None;
        Vec2 start{0, 0}, delta{0, 0};
        float seconds = 0, elapsed = 0;
        bool attenuated = false;
        bool bounceBack = false;
        Vec2 velocity{0, 0};
    };
    struct MoveSample {
        Vec2 delta;
        uint64_t tick;
    };
    void stepAutoScroll(float dt);
    void finishAutoScroll();
    Vec2 releaseVelocity() const;

    Touch* touch_ = nullptr;
    bool dragging_ = false;
    bool tookOver_ = false;
    bool scrollSession_ = false; // between the first drag move and the rest that follows release
    AutoScroll auto_;
    std::array<MoveSample, kInertiaSamples> samples_{};
    int sampleCount_ = 0, sampleNext_ = 0;
    std::array<bool, 4> atEdge_{}; // top, bottom, left, right
    bool bounce_ = true;
    bool inertia_ = true;
    bool clipping_ = true;
    ClippingType clippingType_ = ClippingType::Scissor;
    float takeOverDistance_ = 0;
    bool scrollBar_ = true;
    std::array<Ptr<ScrollBar>, 2> bars_; // vertical, horizontal
    EventCallback callback_;
};

} // namespace eng
