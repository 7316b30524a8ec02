/*
 * Moves a larger inner container behind a clipped view by drags, jumps and timed scrolls, and
 * reports progress through one callback. Movements here end in setInnerContainerPosition, which
 * notes the ends reached, refreshes the bars and fires container-moved; drags and automatic
 * scrolls get there through moveInnerContainer, which adds the scrolling and arrival events. A
 * release turns the recent drag moves into a bounce, a glide or rest. The one auto_ record holds
 * the running scroll, so starting another replaces it, and update advances it. Handlers run in the
 * middle of these steps and may move the container or stop a scroll, so the order of writes and
 * events matters.
 */
#include "engine/widget/ScrollView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr int kScrollBarZ = 1000;
// Slack in points, so that a position which misses an end by rounding still counts as having
// arrived.
constexpr float kEdgeEpsilon = 1e-3f;
constexpr float kFullPercent = 100.f;
constexpr float kTimeEpsilon = 1e-4f;

// Fast at first and slow at the end: half the time gives 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
float easeOutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
} // namespace

bool ScrollView::init() {
    inner_ = Node::create();
    // The base class call is deliberate: this class's own addChild would put the node into the
    // inner container.
    Node::addChild(inner_.get(), 0);
    for (auto axis : {ScrollBar::Axis::Vertical, ScrollBar::Axis::Horizontal}) {
        auto& bar = bars_[axis == ScrollBar::Axis::Vertical ? 0 : 1];
        bar = ScrollBar::create(axis);
        Node::addChild(bar.get(), kScrollBarZ);
    }
    // Has to come before setTouchEnabled, which copies the flag into the listener it registers.
    watchDescendants_ = true;
    setTouchEnabled(true);
    setDirection(direction_);
    // Runs last because it places the bars, which must exist and have their visibility set by
    // then.
    setContentSize(contentSize_);
    return true;
}

// The per-tick update both fades the bars and advances automatic scrolls; without it a timed
// scroll would start but not move.
void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

// --- geometry ----------------------------------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The size may be set before init has made the inner container; init then applies the stored
    // size again.
    if (!inner_)
        return;
    const Size& in = inner_->getContentSize();
    // The container grows with the view but does not shrink with it.
    inner_->setContentSize({std::max(in.width, size.width), std::max(in.height, size.height)});
    // A resized view shows the top left of its content.
    setInnerContainerPosition({0, size.height - inner_->getContentSize().height});
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // A copy, since a reference would already show the new size when the difference is taken
    // below.
    Size old = inner_->getContentSize();
    Size now{std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)};
    inner_->setContentSize(now);
    // Keeps y plus height, the top edge, unchanged. Growing from 300 to 400 at y = -50 gives y =
    // -150, and the top stays at 250.
    Vec2 p = inner_->getPosition() + Vec2(0, old.height - now.height);
    setInnerContainerPosition(clampToRange(p));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    inner_->setPosition(position);
    Vec2 min = minContainerPosition();
    // Order is top, bottom, left, right, as moveInnerContainer expects. Positions past an end
    // count as at it, and content that fits the view is at both ends of the axis. Written before
    // the event fires, because a handler may set the position again.
    atEdge_ = {position.y <= min.y + kEdgeEpsilon, position.y >= -kEdgeEpsilon, position.x >= -kEdgeEpsilon,
               position.x <= min.x + kEdgeEpsilon};
    updateScrollBars();
    dispatchScrollEvent(ScrollEventType::ContainerMoved);
}

// The lowest position on each axis: a view 100 high over content 300 high gives y = -200. The cap
// at 0 keeps the lower bound from exceeding the upper one, which std::clamp does not allow.
Vec2 ScrollView::minContainerPosition() const {
    const Size& in = inner_->getContentSize();
    return {std::min(0.f, contentSize_.width - in.width), std::min(0.f, contentSize_.height - in.height)};
}

Vec2 ScrollView::clampToRange(const Vec2& p) const {
    Vec2 min = minContainerPosition();
    return {std::clamp(p.x, min.x, 0.f), std::clamp(p.y, min.y, 0.f)};
}

// Multiplying by this drops movement and overshoot on an axis the view does not scroll.
Vec2 ScrollView::directionMask() const {
    switch (direction_) {
    case ScrollDirection::Vertical: return {0, 1};
    case ScrollDirection::Horizontal: return {1, 0};
    case ScrollDirection::Both: return {1, 1};
    case ScrollDirection::None: break;
    }
    return {0, 0};
}

Vec2 ScrollView::getHowMuchOutOfBoundary(const Vec2& addition) const {
    Vec2 p = inner_->getPosition() + addition;
    // The sign tells the end: with a range of -200 to 0, y = 10 gives -10 (past the bottom) and y
    // = -230 gives 30 (past the top). On x, a negative result means past the left end.
    return (clampToRange(p) - p) * directionMask();
}

// Also settles which bars are visible, so it needs both bars to exist; setScrollBarEnabled calls
// it again for that reason.
void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    Vec2 mask = directionMask();
    bars_[0]->setVisible(scrollBar_ && mask.y != 0);
    bars_[1]->setVisible(scrollBar_ && mask.x != 0);
}

// --- children ----------------------------------------------------------------------------------------------------

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the inner container are removed there; anything else, null included,
    // goes to the base class.
    if (child && child->getParent() == inner_.get())
        inner_->removeChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

// --- jumps and scrolls -------------------------------------------------------------------------------------------

void ScrollView::jumpToDestination(const Vec2& position) {
    // An eased scroll works out its position from its own start, so one left running would undo
    // the jump on the next tick.
    stopAutoScroll();
    setInnerContainerPosition(clampToRange(position));
}

void ScrollView::scrollToDestination(const Vec2& position, float seconds, bool attenuated) {
    Vec2 dest = clampToRange(position);
    // Without a duration the move happens now rather than on the next tick.
    if (seconds <= 0) {
        jumpToDestination(dest);
        return;
    }
    startEasedScroll(dest, seconds, attenuated);
}

void ScrollView::startEasedScroll(const Vec2& destination, float seconds, bool attenuated) {
    // Clears elapsed time and the bounce mark of the scroll it replaces; a caller that wants the
    // mark sets it afterwards.
    auto_ = {};
    auto_.kind = AutoKind::Eased;
    auto_.start = inner_->getPosition();
    auto_.delta = destination - auto_.start;
    auto_.seconds = seconds;
    auto_.attenuated = attenuated;
}

// Silent: neither AutoscrollEnded nor onAutoScrollEnded follows a scroll that was stopped.
void ScrollView::stopAutoScroll() {
    auto_ = {};
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(kFullPercent);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(kFullPercent);
}
void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(kFullPercent, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPercentHorizontal(0, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    scrollToPercentHorizontal(kFullPercent, seconds, attenuated);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // The vertical percentage runs against y: with a minimum of -200, 25 percent is -200 * 0.75 =
    // -150. Values outside 0 to 100 are brought into range by the jump.
    jumpToDestination({inner_->getPositionX(), minContainerPosition().y * (1 - percent / kFullPercent)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    // Here the percentage runs with the distance from 0: 25 percent of a minimum of -200 is -50.
    jumpToDestination({minContainerPosition().x * percent / kFullPercent, inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    Vec2 min = minContainerPosition();
    jumpToDestination({min.x * percent.x / kFullPercent, min.y * (1 - percent.y / kFullPercent)});
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    scrollToDestination({inner_->getPositionX(), minContainerPosition().y * (1 - percent / kFullPercent)}, seconds,
                        attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    scrollToDestination({minContainerPosition().x * percent / kFullPercent, inner_->getPositionY()}, seconds,
                        attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    Vec2 min = minContainerPosition();
    scrollToDestination({min.x * percent.x / kFullPercent, min.y * (1 - percent.y / kFullPercent)}, seconds,
                        attenuated);
}

// Content that fits the view counts as scrolled to the top and to the left.
float ScrollView::getScrolledPercentVertical() const {
    float minY = minContainerPosition().y;
    // The test avoids dividing by zero. Past an end the result leaves 0 to 100: y = -220 with a
    // minimum of -200 gives -10.
    return minY == 0 ? 0 : (1 - inner_->getPositionY() / minY) * kFullPercent;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float minX = minContainerPosition().x;
    return minX == 0 ? 0 : inner_->getPositionX() / minX * kFullPercent;
}

Vec2 ScrollView::getScrolledPercentBothDirection() const {
    return {getScrolledPercentHorizontal(), getScrolledPercentVertical()};
}

// --- movement ----------------------------------------------------------------------------------------------------

void ScrollView::moveInnerContainer(const Vec2& delta) {
    // Several events fire below and a handler may drop the last reference to the view, so it is
    // held until the end.
    Ptr<ScrollView> keep(this);
    // Copied first, as the move overwrites it. An arrival is an end that is reached now and was
    // not before, so returning from beyond an end does not report it a second time.
    auto before = atEdge_;
    setInnerContainerPosition(inner_->getPosition() + delta);
    dispatchScrollEvent(ScrollEventType::Scrolling);
    static constexpr ScrollEventType kArrivals[] = {ScrollEventType::ScrollToTop, ScrollEventType::ScrollToBottom,
                                                    ScrollEventType::ScrollToLeft, ScrollEventType::ScrollToRight};
    Vec2 mask = directionMask();
    // The event table follows the order of atEdge_: the first two entries belong to the vertical
    // axis, the last two to the horizontal one.
    for (std::size_t i = 0; i < atEdge_.size(); ++i) {
        bool onAxis = i < 2 ? mask.y != 0 : mask.x != 0;
        if (onAxis && atEdge_[i] && !before[i])
            dispatchScrollEvent(kArrivals[i]);
    }
}

bool ScrollView::startBounceBack() {
    Vec2 out = getHowMuchOutOfBoundary();
    if (!bounce_ || (out.x == 0 && out.y == 0))
        return false;
    // The bounce is set up before its events fire, so handlers already see an automatic scroll
    // running. A view pulled past a corner fires one event for each axis.
    startEasedScroll(inner_->getPosition() + out, kBounceBackSeconds, true);
    auto_.bounceBack = true;
    if (out.y > 0)
        dispatchScrollEvent(ScrollEventType::BounceTop);
    if (out.y < 0)
        dispatchScrollEvent(ScrollEventType::BounceBottom);
    if (out.x < 0)
        dispatchScrollEvent(ScrollEventType::BounceLeft);
    if (out.x > 0)
        dispatchScrollEvent(ScrollEventType::BounceRight);
    return true;
}

void ScrollView::update(float dt) {
    // Bars tick before the scroll steps, so movement in this tick wakes them after their count has
    // advanced.
    for (auto& bar : bars_)
        bar->tick(dt);
    if (isAutoScrolling())
        stepAutoScroll(dt);
}

void ScrollView::stepAutoScroll(float dt) {
    if (auto_.kind == AutoKind::Eased) {
        auto_.elapsed += dt;
        // Sums of tick lengths fall a hair short of round times; a scroll of n ticks ends on the n-th.
        bool done = auto_.elapsed >= auto_.seconds - kTimeEpsilon;
        float t = done ? 1.f : auto_.elapsed / auto_.seconds;
        float f = auto_.attenuated ? easeOutCubic(t) : t;
        Vec2 target = auto_.start + auto_.delta * f;
        // The target comes from the start point and elapsed time, not from the last step, so
        // rounding errors do not pile up over the scroll.
        moveInnerContainer(target - inner_->getPosition());
        // Checked again because a handler may have stopped the scroll during the move.
        if (done && auto_.kind == AutoKind::Eased)
            finishAutoScroll();
        return;
    }
    Vec2 v = auto_.velocity;
    // Uses the speed from before this tick's friction.
    Vec2 step = v * dt;
    if (bounce_) {
        Vec2 out = getHowMuchOutOfBoundary();
        // Exponential decay makes the slowdown independent of tick length. Over 0.1 s, speed keeps
        // about 74 percent inside the range and about 8 percent past an end, judged for each axis
        // alone.
        v.x *= std::exp(-(out.x != 0 ? kOutOfBoundaryFriction : kInertiaFriction) * dt);
        v.y *= std::exp(-(out.y != 0 ? kOutOfBoundaryFriction : kInertiaFriction) * dt);
    } else {
        // Cuts the step so that it lands on the end: at y = -5 a step of 20 would reach 15, the
        // correction is -15, and 5 remains. Only the axis that hit its end loses its speed.
        Vec2 stop = getHowMuchOutOfBoundary(step);
        step += stop;
        v *= std::exp(-kInertiaFriction * dt);
        if (stop.x != 0)
            v.x = 0;
        if (stop.y != 0)
            v.y = 0;
    }
    // Stored before the move, since a handler may replace auto_ and must not have its scroll
    // overwritten.
    auto_.velocity = v;
    moveInnerContainer(step);
    if (auto_.kind == AutoKind::Inertia && glm::length(v) < kMinInertiaSpeed)
        finishAutoScroll();
}

void ScrollView::finishAutoScroll() {
    // Read before the reset. A finished bounce does not start another, even if rounding leaves the
    // container a hair out of range.
    bool wasBounce = auto_.bounceBack;
    // Cleared before the events, so handlers see the scroll as over and can start a new one.
    auto_ = {};
    // A glide that ended past an end comes back first.
    if (!wasBounce && startBounceBack())
        return;
    Ptr<ScrollView> keep(this);
    dispatchScrollEvent(ScrollEventType::AutoscrollEnded);
    // With a finger still down the session stays open, and the release closes it.
    if (scrollSession_ && !dragging_ && touch_ == nullptr) {
        scrollSession_ = false;
        dispatchScrollEvent(ScrollEventType::ScrollingEnded);
    }
    onAutoScrollEnded();
}

// --- touch -------------------------------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A second finger is refused while one is held. The base class comes last because it fires the
    // Began event, which a refused touch must not do.
    if (touch_ || direction_ == ScrollDirection::None || !Widget::onTouchBegan(touch, event))
        return false;
    touch_ = touch;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (touch != touch_)
        return;
    Widget::onTouchMoved(touch, event);
    // A view disabled in mid-drag still reports the touch but no longer follows it.
    if (isEnabled())
        handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    if (touch != touch_)
        return;
    // The touch callback may drop the last reference, and members are still used after it.
    Ptr<ScrollView> keep(this);
    Widget::onTouchEnded(touch, event);
    touch_ = nullptr;
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    if (touch != touch_)
        return;
    Ptr<ScrollView> keep(this);
    Widget::onTouchCancelled(touch, event);
    touch_ = nullptr;
    // A cancelled touch is let go like a lifted one, so the container can still bounce back or
    // glide.
    handleReleaseLogic(touch);
}

// Catches a moving container. One caught past an end stays there until release, and scrollSession_
// is left alone, so dragging on does not fire ScrollingBegan again.
void ScrollView::handlePressLogic(Touch*) {
    stopAutoScroll();
    dragging_ = false;
    tookOver_ = false;
    sampleCount_ = sampleNext_ = 0;
}

void ScrollView::handleMoveLogic(Touch* touch) {
    Vec2 now = convertToNodeSpace(touch->getLocation());
    // Both points are converted to the view's own space, so the content keeps up with the finger
    // when the view is scaled or rotated.
    Vec2 delta = (now - convertToNodeSpace(touch->getPreviousLocation())) * directionMask();
    // Movement purely across the scroll direction does not begin a drag.
    if (delta.x == 0 && delta.y == 0)
        return;
    if (bounce_) {
        // Tested before the move: the move that crosses an end counts in full, and later ones are
        // halved, 10 points becoming 5.
        Vec2 out = getHowMuchOutOfBoundary();
        if (out.x != 0)
            delta.x *= kOutOfBoundaryResistance;
        if (out.y != 0)
            delta.y *= kOutOfBoundaryResistance;
    } else {
        delta += getHowMuchOutOfBoundary(delta);
    }
    // Holds the adjusted delta, so the release speed matches the container's movement and not the
    // finger's. The array is a ring: once full, the newest sample replaces the oldest.
    samples_[static_cast<std::size_t>(sampleNext_)] = {delta, Director::getInstance().getTicks()};
    sampleNext_ = (sampleNext_ + 1) % kInertiaSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kInertiaSamples);

    Ptr<ScrollView> keep(this);
    if (!dragging_) {
        dragging_ = true;
        if (!scrollSession_) {
            scrollSession_ = true;
            dispatchScrollEvent(ScrollEventType::ScrollingBegan);
        }
    }
    if (takeOverDistance_ > 0 && !tookOver_) {
        // Straight distance from where the touch began, along the scroll direction only: 30 points
        // sideways count for nothing in a vertical view. tookOver_ limits the takeover to once per
        // touch.
        Vec2 travelled = (now - convertToNodeSpace(touch->getStartLocation())) * directionMask();
        if (glm::length(travelled) > takeOverDistance_) {
            tookOver_ = true;
            Director::getInstance().getEventDispatcher().takeOverTouch(getTouchListener(), touch);
        }
    }
    moveInnerContainer(delta);
}

Vec2 ScrollView::releaseVelocity() const {
    if (sampleCount_ == 0)
        return {0, 0};
    auto at = [this](int back) {
        // Counts back from the newest sample. Adding the array size keeps the index from going
        // negative: with sampleNext_ at 0, the newest is (0 - 1 + 5) % 5 = 4.
        return samples_[static_cast<std::size_t>((sampleNext_ - 1 - back + kInertiaSamples) % kInertiaSamples)];
    };
    const MoveSample& last = at(0);
    const MoveSample& first = at(sampleCount_ - 1);
    if (Director::getInstance().getTicks() - last.tick > kInertiaIdleTicks)
        return {0, 0};
    Vec2 sum{0, 0};
    for (int i = 0; i < sampleCount_; ++i)
        sum += at(i).delta;
    // Both end ticks count, so moves at ticks 10 to 14 span 5 ticks; the added one also keeps a
    // single sample from dividing by zero.
    float seconds = static_cast<float>(last.tick - first.tick + 1) * Director::kTickSeconds;
    return sum / seconds;
}

void ScrollView::handleReleaseLogic(Touch*) {
    dragging_ = false;
    // Bouncing back wins over gliding, however fast the release was.
    if (!startBounceBack() && inertia_) {
        Vec2 v = releaseVelocity();
        if (glm::length(v) >= kMinInertiaSpeed) {
            auto_ = {};
            auto_.kind = AutoKind::Inertia;
            auto_.velocity = v;
        }
    }
    sampleCount_ = sampleNext_ = 0;
    // If a bounce or glide has started, finishAutoScroll closes the session instead. A tap that
    // never dragged has no session and fires nothing.
    if (!isAutoScrolling() && scrollSession_) {
        scrollSession_ = false;
        dispatchScrollEvent(ScrollEventType::ScrollingEnded);
    }
}

void ScrollView::dispatchScrollEvent(ScrollEventType type) {
    if (!callback_)
        return;
    Ptr<ScrollView> keep(this);
    // Called through a copy, because the handler may replace callback_ while it runs.
    auto call = callback_;
    call(this, type);
}

// --- scroll bars -------------------------------------------------------------------------------------------------

void ScrollView::updateScrollBars() {
    if (!scrollBar_)
        return;
    Vec2 out = getHowMuchOutOfBoundary();
    const Size& in = inner_->getContentSize();
    // Hidden bars are neither placed nor woken.
    if (bars_[0]->isVisible()) {
        bars_[0]->place(contentSize_, in, getScrolledPercentVertical(), out.y);
        bars_[0]->wake();
    }
    if (bars_[1]->isVisible()) {
        bars_[1]->place(contentSize_, in, getScrolledPercentHorizontal(), out.x);
        bars_[1]->wake();
    }
}

void ScrollView::setScrollBarEnabled(bool on) {
    scrollBar_ = on;
    setDirection(direction_);
}
void ScrollView::setScrollBarPositionFromCorner(const Vec2& p) {
    for (auto& bar : bars_)
        bar->setPositionFromCorner(p);
}
void ScrollView::setScrollBarWidth(float width) {
    for (auto& bar : bars_)
        bar->setWidth(width);
}
void ScrollView::setScrollBarColor(const Rgb& color) {
    for (auto& bar : bars_)
        bar->setColor(color);
}
void ScrollView::setScrollBarOpacity(uint8_t opacity) {
    for (auto& bar : bars_)
        bar->setShownOpacity(opacity);
}
void ScrollView::setScrollBarAutoHideEnabled(bool on) {
    for (auto& bar : bars_)
        bar->setAutoHideEnabled(on);
}
void ScrollView::setScrollBarAutoHideTime(float seconds) {
    for (auto& bar : bars_)
        bar->setAutoHideTime(seconds);
}

// --- drawing -----------------------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_)
        return;
    Mat4 transform;
    // Fills in transform, which drawSelf and the clipping below rely on.
    uint32_t flags = processParentFlags(parentTransform, parentFlags, transform);
    auto drawSelf = [&] { draw(renderer, transform, flags); };
    if (!clipping_) {
        visitChildrenAround(renderer, transform, flags, drawSelf);
        return;
    }
    // In the view's own coordinates; it bounds the view's own drawing and the bars as well as the
    // content.
    Rect clip(0, 0, contentSize_.width, contentSize_.height);
    if (clippingType_ == ClippingType::Scissor) {
        renderer.pushScissor(clip, transform);
        visitChildrenAround(renderer, transform, flags, drawSelf);
        renderer.popScissor();
        return;
    }
    // The callback draws the mask, one untextured quad over the view's rectangle; the children are
    // then drawn before the stencil is closed.
    renderer.beginStencil(false, 1.f, [&] {
        float w = clip.size.width, h = clip.size.height;
        Rgba c;
        Quad q{{{0, 0, 0}, c, {0, 1}}, {{w, 0, 0}, c, {1, 1}}, {{0, h, 0}, c, {0, 0}}, {{w, h, 0}, c, {1, 0}}};
        renderer.drawQuads(nullptr, nullptr, BlendFunc::kDisable, &q, 1, transform);
    });
    visitChildrenAround(renderer, transform, flags, drawSelf);
    renderer.endStencil();
}

} // namespace eng
