// Progress bars: the percentage and its limits, the track bar that catches up over its frames, and the four edges a
// bar fills from.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"

namespace {

using qbtest::FixtureElement;
using zq::LoadingBarExtend;
using zq::UIProgressBar;

constexpr int kBar = zq::ui_schema::UIProgressBar::kType;
constexpr const char* kPicture = "img/loading_cover.jpg";

class UIProgressBarTest : public qbtest::WidgetFixture {
protected:
    // Finds the bar again by name and by type. Failure comes back as null because gtest's ASSERT
    // macros need a function returning void, so each test checks the pointer itself.
    UIProgressBar* makeBar(std::map<std::string, qbtest::ControlValue> values) {
        zq::UIBase* form = build({{"or3", "", kBar, 100, 1000, 520, 44, std::move(values)}});
        return form ? form->getChildByName<UIProgressBar>("or3") : nullptr;
    }
};

TEST_F(UIProgressBarTest, TheTrackBarCatchesUpLinearlyOverItsFrames) {
    UIProgressBar* bar = makeBar({{"image", kPicture}, {"track_image", kPicture}, {"track_frames", 4}});
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getTrackBar(), nullptr);
    bar->setPercent(80, false);
    EXPECT_FLOAT_EQ(bar->getBaseBar()->getPercent(), 80);
    EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), 0);
    // The track covers a quarter of the gap each frame, 80 / 4 = 20. The fifth value shows that it
    // stops on the target and does not pass it.
    const float expected[] = {20, 40, 60, 80, 80};
    for (float e : expected) {
        bar->update(1.0f / 60);
        EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), e);
    }
    // Setting the same value again restarts nothing; a new one starts from where the track is.
    bar->setPercent(80, false);
    bar->update(1.0f / 60);
    EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), 80);
    // The gap is now 80 - 40 = 40, so a step is 10 and two frames bring the track down to 60.
    bar->setPercent(40, false);
    bar->update(1.0f / 60);
    bar->update(1.0f / 60);
    EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), 60);
    // With true the track jumps along with the base bar, and the update after it shows that the
    // unfinished run towards 40 is dropped.
    bar->setPercent(10, true);
    EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), 10);
    bar->update(1.0f / 60);
    EXPECT_FLOAT_EQ(bar->getTrackBar()->getPercent(), 10);
}

TEST_F(UIProgressBarTest, PercentagesAreScaledAndClamped) {
    UIProgressBar* bar = makeBar({{"image", kPicture}});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTrackBar(), nullptr);
    struct Case {
        float value, maximum, shown;
    };
    // The bar shows value / maximum * 100, held to 0..100: 5 of 20 gives 25. A maximum of 0 has to
    // give 0, not a division by zero.
    for (const Case& c : {Case{5, 20, 25}, Case{150, 100, 100}, Case{-3, 100, 0}, Case{7, 0, 0}}) {
        bar->setPercent(c.value, c.maximum, false);
        EXPECT_FLOAT_EQ(bar->getBaseBar()->getPercent(), c.shown) << c.value << "/" << c.maximum;
    }
    // A refresh function runs every frame.
    int calls = 0;
    // Set after the build, so the frame run there is not counted.
    bar->setRefreshFunc([&](UIProgressBar*) { ++calls; });
    tick(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(UIProgressBarTest, ABarFillsFromTheEdgeOfItsDirection) {
    struct Case {
        int direction;
        eng::Rect filled; // of a 520x44 bar at 25 %, in the bar's space
    };
    // A quarter of 520 is 130 and of 44 is 11. With y up, direction 1 starts at 520 - 130 = 390
    // and direction 2 at 44 - 11 = 33.
    const Case cases[] = {{0, {0, 0, 130, 44}}, {1, {390, 0, 130, 44}}, {2, {0, 33, 520, 11}}, {3, {0, 0, 520, 11}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        setScreen(720, 1280);
        UIProgressBar* bar = makeBar({{"image", kPicture}, {"scale9", 1}, {"direction", c.direction}});
        ASSERT_NE(bar, nullptr);
        bar->setPercent(25, true);
        LoadingBarExtend* base = bar->getBaseBar();
        ASSERT_EQ(base->getChildren().size(), 1u);
        eng::Rect box = base->getChildren()[0]->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.filled.origin.x, 0.01);
        EXPECT_NEAR(box.origin.y, c.filled.origin.y, 0.01);
        EXPECT_NEAR(box.size.width, c.filled.size.width, 0.01);
        EXPECT_NEAR(box.size.height, c.filled.size.height, 0.01);
    }
}

TEST_F(UIProgressBarTest, ACroppedBarTakesTheMidpointOfItsEdge) {
    struct Case {
        int direction;
        eng::Vec2 midpoint, rate;
    };
    // The midpoint is the edge that stays fixed, as a fraction of the picture, and the rate names
    // the axis that is cropped.
    const Case cases[] = {
        {0, {0, 0.5f}, {1, 0}}, {1, {1, 0.5f}, {1, 0}}, {2, {0.5f, 1}, {0, 1}}, {3, {0.5f, 0}, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        setScreen(720, 1280);
        UIProgressBar* bar = makeBar({{"image", kPicture}, {"direction", c.direction}});
        ASSERT_NE(bar, nullptr);
        auto* timer = dynamic_cast<eng::ProgressTimer*>(bar->getBaseBar()->getChildren().at(0));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getMidpoint(), c.midpoint);
        EXPECT_EQ(timer->getBarChangeRate(), c.rate);
    }
}

} // namespace
