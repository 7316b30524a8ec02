// Scroll view: container range and percentages, events, drags with bounce and inertia by the tick clock, eased
// scrolls, touches that start on children, and the scroll bar.
#include "engine/widget/ScrollView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

using Phase = EventTouch::Phase;
using Ev = ScrollEventType;

const Size kView{200, 300};
const Vec2 kViewAt{100, 100};
constexpr float kInnerHeight = 1000;
// The container's y when its top edge meets the view's top. It rises to 0 as the content is
// scrolled to its bottom end, so a larger y means farther down the content.
const float kTopY = kView.height - kInnerHeight; // -700

// Puts a vertical view with 700 points of scroll range into a running scene and records its
// events. Tests move it by jumps or by injected touches and let time pass through ticks(), where
// 60 ticks make a second.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Director is shared by the whole process, so each test starts from a reset one and
        // leaves a reset one behind.
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        view = ScrollView::create();
        view->setContentSize(kView);
        view->setPosition(kViewAt);
        view->setInnerContainerSize({kView.width, kInnerHeight});
        view->addEventListener([this](ScrollView*, ScrollEventType e) { events.push_back(e); });
        scene->addChild(view);
        Director::getInstance().tick();
    }
    void TearDown() override { Director::getInstance().reset(); }

    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }
    float innerY() const { return view->getInnerContainerPosition().y; }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance().tick();
    }
    int count(Ev e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    // A drag in design coordinates: one move per tick, `steps` moves from `from` by `by` in total.
    void drag(Vec2 from, Vec2 by, int steps, bool release = true) {
        // The tick after each move gives the drag a speed: 120 points in 4 steps are 30 a tick. No
        // tick follows the release, so a caller sees the position before any glide or bounce. With
        // release false the finger stays down, and the caller must send the end itself.
        dispatcher().injectTouch(Phase::Began, 1, from);
        for (int i = 1; i <= steps; ++i) {
            // Measured from the start each time, so rounding does not add up and the last move
            // ends at from + by.
            dispatcher().injectTouch(Phase::Moved, 1, from + by * (static_cast<float>(i) / steps));
            ticks(1);
        }
        if (release)
            dispatcher().injectTouch(Phase::Ended, 1, from + by);
    }

    Ptr<Scene> scene;
    Ptr<ScrollView> view;
    std::vector<ScrollEventType> events;
};

TEST_F(ScrollViewTest, PercentagesRunFromTheTopAndTheLeftEnd) {
    // A fresh container shows the top of its content.
    EXPECT_FLOAT_EQ(innerY(), kTopY);
    struct Case {
        float percent, y;
    };
    // Percentages outside 0 to 100 are clamped: -20 acts as 0 and 130 as 100. Half way is -350.
    for (Case c : {Case{0, kTopY}, Case{100, 0}, Case{50, kTopY / 2}, Case{-20, kTopY}, Case{130, 0}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(innerY(), c.y) << c.percent;
        EXPECT_NEAR(view->getScrolledPercentVertical(), std::clamp(c.percent, 0.f, 100.f), 1e-3) << c.percent;
    }

    view->setDirection(ScrollDirection::Both);
    // 600 wide in a view of 200 leaves x from 0 down to -400, so 25 percent is -100. Horizontal
    // percentages thus grow as x falls, while vertical ones grow as y rises.
    view->setInnerContainerSize({600, kInnerHeight});
    view->jumpToPercentBothDirection({25, 100});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -100);
    EXPECT_FLOAT_EQ(innerY(), 0);
    view->jumpToRight();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_NEAR(view->getScrolledPercentHorizontal(), 100, 1e-3);
}

TEST_F(ScrollViewTest, ResizingTheContainerKeepsItsTopEdgeAndNeverGoesBelowTheView) {
    view->jumpToTop();
    view->setInnerContainerSize({kView.width, 1200});
    EXPECT_FLOAT_EQ(innerY(), kView.height - 1200);
    view->jumpToPercentVertical(50); // -450
    view->setInnerContainerSize({kView.width, 1000});
    // The top edge was at -450 + 1200 = 750 and stays there: 750 - 1000 = -250.
    EXPECT_FLOAT_EQ(innerY(), -250);
    // Raised to the view's own size, which leaves no range to scroll; the percentage must then be
    // 0, not the result of a division by zero.
    view->setInnerContainerSize({10, 10});
    EXPECT_EQ(view->getInnerContainerSize(), kView);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, ContainerMovedFiresOnJumpsAndItsHandlerMaySetThePosition) {
    // Like a map that never shows space below its first row: the handler pulls the container back.
    int moved = 0;
    view->addEventListener([&](ScrollView* v, ScrollEventType e) {
        events.push_back(e);
        if (e != Ev::ContainerMoved)
            return;
        ++moved;
        // This condition ends the recursion. The jump to 0 fires the first event, and setting -100
        // fires a second from inside the handler, which finds nothing left to correct. Hence two
        // moves.
        if (v->getInnerContainerPosition().y > -100)
            v->setInnerContainerPosition({0, -100});
    });
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), -100);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(count(Ev::Scrolling), 0) << "a jump is not a scroll";

    // The same holds under an eased scroll: each tick's movement is corrected again.
    view->jumpToTop();
    // Half a second is 30 ticks, so 40 see it through. The scroll must end by its time, since the
    // handler keeps it from ever arriving at 0.
    view->scrollToBottom(0.5f, true);
    ticks(40);
    EXPECT_FLOAT_EQ(innerY(), -100);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GT(count(Ev::Scrolling), 0);
}

TEST_F(ScrollViewTest, EasedScrollsTakeTheirTimeByTheTickClock) {
    struct Case {
        bool attenuated;
        float minShareAtHalfTime, maxShareAtHalfTime;
    };
    // Shares of the way covered at half time: even speed gives about one half, while the
    // attenuated scroll goes fast first and has most of the way behind it.
    for (Case c : {Case{false, 0.49f, 0.51f}, Case{true, 0.8f, 0.95f}}) {
        view->jumpToTop();
        events.clear();
        view->scrollToPercentVertical(100, 1.0f, c.attenuated);
        ticks(30);
        // Maps y from -700 to 0 onto 0 to 1; -350 would be 0.5.
        float share = (innerY() - kTopY) / -kTopY;
        EXPECT_GT(share, c.minShareAtHalfTime) << c.attenuated;
        EXPECT_LT(share, c.maxShareAtHalfTime) << c.attenuated;
        ticks(30);
        EXPECT_FLOAT_EQ(innerY(), 0);
        EXPECT_EQ(count(Ev::AutoscrollEnded), 1);
        EXPECT_EQ(count(Ev::ScrollToBottom), 1);
    }
    // A target out of range is brought into it.
    view->scrollToDestination({0, 500}, 0.2f, false);
    ticks(20);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, DragMovesAlongTheDirectionAndResistsPastAnEnd) {
    Vec2 inside = kViewAt + Vec2(100, 150);
    drag(inside, {40, -60}, 3, false); // x is not this view's direction
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    // Three moves of -20. The first starts at the end, still in range, and counts in full; the
    // next two start past it and count 10 each, giving -740.
    EXPECT_FLOAT_EQ(innerY(), kTopY - 20 - 10 - 10) << "past the top end each move counts half";
    dispatcher().injectTouch(Phase::Ended, 1, inside);
    ticks(60);
    EXPECT_FLOAT_EQ(innerY(), kTopY);

    events.clear();
    view->jumpToPercentVertical(90); // 70 above the bottom end
    drag(inside, {0, 100}, 4, false);
    // From -70 the moves lead to -45, -20 and 5. The one that crosses the end is not halved; the
    // last starts beyond it and adds 12.5, giving 17.5.
    EXPECT_NEAR(innerY(), 5 + 12.5f, 1e-3) << "moves of 25 from 70 below the end; the last one past it counts half";
    EXPECT_TRUE(view->isScrolling());
    dispatcher().injectTouch(Phase::Ended, 1, inside + Vec2(0, 100));
    // Reported on release, before another tick has run. The four moves together began one scroll.
    EXPECT_EQ(count(Ev::BounceBottom), 1);
    EXPECT_EQ(count(Ev::ScrollingBegan), 1);
    ticks(30);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(Ev::ScrollingEnded), 1);

    // Without bounce the container stops dead at the end.
    view->setBounceEnabled(false);
    view->jumpToPercentVertical(90);
    drag(inside, {0, 100}, 4);
    // The full 100 points from -70 would have reached 30.
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, FlickGlidesOnAndSlowsDown) {
    struct Case {
        bool inertia;
        int holdTicks;
        bool glides;
    };
    // A glide needs both inertia and a finger that was still moving: ten ticks of holding still
    // before the release use up the speed.
    for (Case c : {Case{true, 0, true}, Case{false, 0, false}, Case{true, 10, false}}) {
        SCOPED_TRACE(::testing::Message() << c.inertia << " " << c.holdTicks);
        view->setInertiaScrollEnabled(c.inertia);
        view->jumpToTop();
        events.clear();
        Vec2 from = kViewAt + Vec2(100, 50);
        drag(from, {0, 120}, 4, false); // 30 a tick: 1800 points a second
        ticks(c.holdTicks);
        dispatcher().injectTouch(Phase::Ended, 1, from + Vec2(0, 120));
        // Taken after the release but before a tick, so the distances below hold the glide alone.
        float released = innerY();
        EXPECT_EQ(view->isAutoScrolling(), c.glides);
        ticks(10);
        float early = innerY() - released;
        ticks(200);
        float total = innerY() - released;
        if (c.glides) {
            EXPECT_GT(early, 150);
            EXPECT_GT(total, early * 1.2f) << "still moving, more slowly";
            // A speed that falls in proportion to itself covers at most speed / friction in all;
            // the extra point allows for stepping and rounding.
            EXPECT_LT(total, 1800 / ScrollView::kInertiaFriction + 1);
        } else {
            EXPECT_FLOAT_EQ(total, 0);
        }
        EXPECT_FALSE(view->isAutoScrolling());
        // Sent once in each case, whether or not a glide followed the drag.
        EXPECT_EQ(count(Ev::ScrollingEnded), 1);
    }
}

TEST_F(ScrollViewTest, GlidePastAnEndBouncesBack) {
    // This is y = -140. The drag brings it to -20, so the glide still has most of its speed when
    // it meets the end.
    view->jumpToPercentVertical(80);
    Vec2 from = kViewAt + Vec2(100, 50);
    drag(from, {0, 120}, 4);
    ticks(300);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(Ev::BounceBottom), 1);
    // The end is passed on the way out and met again on the way back, but that counts as one
    // arrival. The end of scrolling comes after both.
    EXPECT_EQ(count(Ev::ScrollToBottom), 1);
    EXPECT_EQ(count(Ev::ScrollingEnded), 1);
    EXPECT_EQ(events.back(), Ev::ScrollingEnded);
}

TEST_F(ScrollViewTest, DragThatStartsOnAButtonScrollsTheList) {
    auto* button = Widget::create();
    button->setContentSize({100, 50});
    button->setPosition({50, 800}); // in the inner container; shows at 100 + 100 .. 150 of the view at the top
    button->setTouchEnabled(true);
    std::vector<Widget::TouchEventType> seen;
    button->addTouchEventListener([&](Widget*, Widget::TouchEventType t) { seen.push_back(t); });
    view->addChild(button);
    // Children added to the view go into the inner container, so their positions are in its
    // coordinates and they move with it.
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    ticks(1);
    Vec2 onButton = kViewAt + Vec2(100, 125);

    drag(onButton, {0, 30}, 3);
    EXPECT_FLOAT_EQ(innerY(), kTopY + 30);
    using T = Widget::TouchEventType;
    // With no take-over distance set, the button gets the whole touch even though the list scrolls
    // along with it.
    EXPECT_EQ(seen, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Moved, T::Ended}));

    // With a take-over distance the button is cancelled once the drag goes farther.
    ticks(120);
    // The ticks before this give the glide of the previous drag time to run out, so it does not
    // disturb the new start.
    view->jumpToTop();
    seen.clear();
    view->setTouchTakeOverDistance(15);
    drag(onButton, {0, 30}, 3);
    // The moves reach 10, 20 and 30. The second exceeds 15, after which the button gets a cancel
    // in place of the third move and the end. The list still moves the full 30.
    EXPECT_EQ(seen, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Cancelled}));
    EXPECT_FLOAT_EQ(innerY(), kTopY + 30);

    // A part of a child scrolled out of the view is clipped away: touching there reaches neither.
    ticks(120);
    view->jumpToTop();
    seen.clear();
    button->setPosition({50, 690}); // its lower half hangs below the view
    ticks(1);
    dispatcher().injectTap(kViewAt + Vec2(100, -10));
    EXPECT_TRUE(seen.empty());
    dispatcher().injectTap(kViewAt + Vec2(100, 10));
    // At the top the button's lower edge is at 690 - 700 = -10 of the view, so a tap at 10 hits it
    // inside the visible part. A tap is a Began and an Ended.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ScrollViewTest, DisabledOrHiddenViewDoesNotScroll) {
    Vec2 inside = kViewAt + Vec2(100, 50);
    view->setEnabled(false);
    drag(inside, {0, 50}, 2);
    EXPECT_FLOAT_EQ(innerY(), kTopY);
    view->setEnabled(true);
    view->setVisible(false);
    drag(inside, {0, 50}, 2);
    EXPECT_FLOAT_EQ(innerY(), kTopY);
    view->setVisible(true);
    // Starts at y 550, above the view's top edge at 400.
    drag(inside + Vec2(0, 400), {0, 50}, 2); // starts outside the view
    EXPECT_FLOAT_EQ(innerY(), kTopY);
    // The same drag now works, which shows that the earlier ones failed because of the view's
    // state and not the touch itself.
    drag(inside, {0, 50}, 2);
    EXPECT_FLOAT_EQ(innerY(), kTopY + 50);
}

TEST_F(ScrollViewTest, ScrollBarShowsShareAndPlaceAndHidesWhenStill) {
    ScrollBar* bar = view->getVerticalScrollBar();
    view->setScrollBarPositionFromCorner({4, 4});
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(view->getHorizontalScrollBar()->isVisible());
    // The track is 300 less a margin of 4 at either end, 292. The bar takes the visible share of
    // it: 292 * 300 / 1000 = 87.6.
    const float track = kView.height - 8, length = track * kView.height / kInnerHeight;
    struct Case {
        float percent, centreY;
    };
    // The bar's position is its centre: 252.2 at the top, 47.8 at the bottom.
    for (Case c : {Case{0, kView.height - 4 - length / 2}, Case{100, 4 + length / 2}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_NEAR(bar->getContentSize().height, length, 1e-3);
        EXPECT_NEAR(bar->getPositionY(), c.centreY, 1e-3);
        EXPECT_NEAR(bar->getPositionX(), kView.width - 4 - ScrollBar::kDefaultWidth / 2, 1e-3);
    }
    EXPECT_EQ(bar->getOpacity(), ScrollBar::kDefaultOpacity);
    // Waits out the delay and the fade at 60 ticks a second. The 2 extra ticks cover the fraction
    // lost in the cast and rounding in the timers.
    ticks(static_cast<int>((ScrollBar::kDefaultAutoHideSeconds + ScrollBar::kFadeSeconds) * 60) + 2);
    EXPECT_EQ(bar->getOpacity(), 0);

    view->setScrollBarEnabled(false);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ScrollViewTest, ArrivalAtAnEndFiresOncePerArrival) {
    view->jumpToPercentVertical(95);
    // Drops the events of the jump, so the counts below belong to the drag.
    events.clear();
    Vec2 inside = kViewAt + Vec2(100, 50);
    drag(inside, {0, 60}, 6); // reaches the bottom end on the way, then pushes on past it
    ticks(60);
    // From -35, moves of 10 cross the end at the fourth, and the bounce then returns to it. Being
    // past the end and coming back is still the same arrival.
    EXPECT_EQ(count(Ev::ScrollToBottom), 1);
    EXPECT_EQ(count(Ev::ScrollToTop), 0);
}

} // namespace
