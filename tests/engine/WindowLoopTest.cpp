#include "engine/app/FixedStep.h"
#include "engine/app/Letterbox.h"
#include "engine/scene/View.h"

#include <gtest/gtest.h>

using eng::FixedStep;
using eng::Letterbox;
using eng::Rect;
using eng::Size;
using eng::Vec2;

TEST(WindowLetterbox, FrameKeepsItsShapeCentredWithBars) {
    struct Case {
        Size window;
        Rect placement;
    } cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},    // exact
        {{360, 640}, {0, 0, 360, 640}},      // same shape, smaller
        {{1000, 1280}, {140, 0, 720, 1280}}, // wider: bars left and right
        {{720, 2000}, {0, 360, 720, 1280}},  // taller: bars above and below
        {{1920, 1080}, {(1920 - 607.5f) / 2, 0, 607.5f, 1080}},
    };
    for (auto& c : cases) {
        Letterbox box;
        box.setFrameSize({720, 1280});
        box.setWindowSize(c.window);
        EXPECT_EQ(box.getPlacement(), c.placement) << c.window.width << "x" << c.window.height;
    }
}

TEST(WindowLetterbox, WindowPixelsMapToFramePixelsAndBarsToNothing) {
    Letterbox box;
    box.setFrameSize({720, 1280});
    box.setWindowSize({1000, 640}); // frame shown at half size from x 320 to 680
    EXPECT_EQ(box.getScale(), 0.5f);
    EXPECT_EQ(box.windowToFrame({320, 0}), Vec2(0, 0));
    EXPECT_EQ(box.windowToFrame({500, 320}), Vec2(360, 640));
    EXPECT_EQ(box.windowToFrame({680, 640}), Vec2(720, 1280));
    EXPECT_FALSE(box.windowToFrame({319, 100}).has_value());
    EXPECT_FALSE(box.windowToFrame({681, 100}).has_value());
    // A drag that slides onto a bar stays on the frame's edge.
    EXPECT_EQ(box.windowToFrameClamped({0, 320}), Vec2(0, 640));
    EXPECT_EQ(box.windowToFrameClamped({999, 700}), Vec2(720, 1280));
    // GL counts from the bottom.
    box.setWindowSize({720, 2000});
    EXPECT_EQ(box.getPlacementFromBottom(), Rect(0, 360, 720, 1280));
}

TEST(WindowLetterbox, FitKeepsShapeWithinTheRoom) {
    EXPECT_EQ(Letterbox::fit({720, 1280}, {1728, 972}), Size(546.75f, 972));
    Size narrow = Letterbox::fit({720, 1280}, {400, 2000});
    EXPECT_FLOAT_EQ(narrow.width, 400);
    EXPECT_FLOAT_EQ(narrow.height, 400 * 1280.f / 720);
}

TEST(WindowLetterbox, ViewGivesTheDesignViewportInWindowPixels) {
    eng::View view;
    view.setFrameSize({720, 1280});
    view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::ShowAll);
    EXPECT_EQ(view.getViewportInWindow(), Rect(0, 0, 720, 1280));
    view.setWindowPlacement({140, 10, 360, 640});
    EXPECT_EQ(view.getViewportInWindow(), Rect(140, 10, 360, 640));
    // Frame pixels are what touches and the console speak, whatever the window.
    EXPECT_EQ(view.frameToDesign({0, 0}), Vec2(0, 1280));
}

TEST(WindowFixedStep, TicksComeFromElapsedTimeWithLimitedCatchUp) {
    constexpr double kTick = 1.0 / 60;
    struct Case {
        std::vector<double> frames;
        std::vector<int> ticks;
    } cases[] = {
        {{kTick, kTick, kTick}, {1, 1, 1}},
        {{kTick / 2, kTick / 2, kTick / 2, kTick / 2}, {0, 1, 0, 1}},
        {{kTick * 2.5, kTick / 2}, {2, 1}},
        {{1.0, kTick}, {FixedStep::kMaxCatchUp, 1}}, // a stall drops the backlog
        {{-1.0, kTick}, {0, 1}},                     // a clock that steps back adds nothing
    };
    for (auto& c : cases) {
        FixedStep step(kTick);
        std::vector<int> got;
        for (double f : c.frames)
            got.push_back(step.advance(f + 1e-9));
        EXPECT_EQ(got, c.ticks);
    }
    FixedStep step(kTick);
    step.advance(kTick / 4);
    EXPECT_NEAR(step.untilNext(), kTick * 0.75, 1e-9);
}
