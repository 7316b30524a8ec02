// End states, timing, clones and reverses of the single actions (moves, transforms, colours, instants, tweens).

#include "ActionTestSupport.h"

#include "engine/action/PercentageTarget.h"

#include <cmath>
#include <functional>

namespace eng::test {
namespace {

// A node with a percentage, standing in for progress bars.
class Bar : public Node, public PercentageTarget {
public:
    static Bar* create() { return createAutoreleased<Bar>(); }
    float getPercentage() const override { return percent_; }
    void setPercentage(float p) override { percent_ = p; }

private:
    float percent_ = 0;
};

// Compares component by component, so a failure names the axis. It is reported from inside this
// helper, and the caller's SCOPED_TRACE is what identifies the case.
void expectVec(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
void expectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Describes an action by what it leaves behind. It holds a factory instead of an action because
// the tests need a new one for each run; prepare sets the node up before the start, and check
// looks at it after the end.
struct EndCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> check;
    // Comes last and has a default, so just the rows that need a Bar have to mention it.
    bool onBar = false;
};

// The By splines add these points to the node's start, and the To splines take them as positions.
// From (10, 10) the first kind ends at (110, 10), the second at (100, 0).
const std::vector<Vec2> kSplinePoints = {{0, 0}, {50, 50}, {100, 0}};

std::vector<EndCase> endCases() {
    // A start away from the origin tells By from To: the same (30, -10) ends at (40, 0) for MoveBy
    // and at (30, -10) for MoveTo. From (0, 0) both would end alike.
    auto at10 = [](Node* n) { n->setPosition(10, 10); };
    auto none = [](Node*) {};
    return {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30, -10)); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {40, 0});
         }},
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(30, -10)); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {30, -10});
         }},
        {"MoveBy3D", [] { return MoveBy::create(0.5f, Vec3(1, 2, 3)); }, at10,
         [](Node* n) {
             expectVec(Vec3(n->getPosition(), n->getPositionZ()), {11, 12, 3});
         }},
        {"MoveTo3D", [] { return MoveTo::create(0.5f, Vec3(1, 2, 3)); }, at10,
         [](Node* n) {
             expectVec(Vec3(n->getPosition(), n->getPositionZ()), {1, 2, 3});
         }},
        {"JumpBy", [] { return JumpBy::create(1, Vec2(100, 0), 50, 2); }, at10,
         [](Node* n) {
             // The arc is back to zero height at the end of the last jump, so the 50 leaves no
             // trace in y.
             expectVec(n->getPosition(), {110, 10});
         }},
        {"JumpTo", [] { return JumpTo::create(1, Vec2(100, 0), 50, 3); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {100, 0});
         }},
        {"BezierBy",
         [] {
             return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         at10,
         [](Node* n) {
             // The last of the three points is the end of the curve and the first two just bend
             // it, so the offset is (100, 0).
             expectVec(n->getPosition(), {110, 10});
         }},
        {"BezierTo",
         [] {
             return BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         at10,
         [](Node* n) {
             expectVec(n->getPosition(), {100, 0});
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2, 3); }, none,
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getScaleX(), 2);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2); }, [](Node* n) { n->setScale(1.5f); },
         [](Node* n) {
             // ScaleBy multiplies the scale it finds: 1.5 * 2 = 3.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3);
             EXPECT_FLOAT_EQ(n->getScaleY(), 3);
         }},
        {"RotateTo", [] { return RotateTo::create(0.5f, 90); }, [](Node* n) { n->setRotation(10); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 90); }},
        {"RotateTo3D", [] { return RotateTo::create(0.5f, Vec3(90, -30, 45)); }, none,
         [](Node* n) {
             expectVec(n->getRotation3D(), {90, -30, 45});
         }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 720); }, [](Node* n) { n->setRotation(10); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 730); }},
        {"RotateBy3D", [] { return RotateBy::create(0.5f, Vec3(10, 20, 30)); },
         [](Node* n) {
             n->setRotation3D({1, 2, 3});
         },
         [](Node* n) {
             expectVec(n->getRotation3D(), {11, 22, 33});
         }},
        {"SkewTo", [] { return SkewTo::create(0.5f, 10, 20); }, [](Node* n) { n->setSkewX(5); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 10);
             EXPECT_FLOAT_EQ(n->getSkewY(), 20);
         }},
        {"SkewBy", [] { return SkewBy::create(0.5f, 10, 20); }, [](Node* n) { n->setSkewX(5); },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getSkewX(), 15);
             EXPECT_FLOAT_EQ(n->getSkewY(), 20);
         }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 128); }, none, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, none, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); }, none,
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Rgb{10, 20, 30}));
         }},
        {"TintByClamps", [] { return TintBy::create(0.5f, -300, 50, 200); },
         [](Node* n) {
             n->setColor({100, 100, 100});
         },
         [](Node* n) {
             // The sums are -200, 150 and 300; the first and last are held to the channel limits 0
             // and 255.
             EXPECT_EQ(n->getColor(), (Rgb{0, 150, 255}));
         }},
        {"Blink", [] { return Blink::create(1, 3); }, none, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"BlinkHidden", [] { return Blink::create(1, 3); }, [](Node* n) { n->setVisible(false); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {10, 10});
         }},
        {"Place",
         [] {
             return Place::create({7, 8});
         },
         at10,
         [](Node* n) {
             // An instant action has zero duration, so it must take effect on its first and last
             // tick.
             expectVec(n->getPosition(), {7, 8});
         }},
        {"Show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [] { return Hide::create(); }, none, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, none,
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"CallFuncN", [] { return CallFuncN::create([](Node* n) { n->setName("called"); }); }, none,
         [](Node* n) { EXPECT_EQ(n->getName(), "called"); }},
        {"ProgressTo", [] { return ProgressTo::create(1, 80); },
         [](Node* n) { dynamic_cast<Bar*>(n)->setPercentage(20); },
         [](Node* n) { EXPECT_FLOAT_EQ(dynamic_cast<Bar*>(n)->getPercentage(), 80); }, true},
        {"ProgressFromTo", [] { return ProgressFromTo::create(1, 100, 30); }, none,
         [](Node* n) { EXPECT_FLOAT_EQ(dynamic_cast<Bar*>(n)->getPercentage(), 30); }, true},
        {"ProgressOnPlainNode", [] { return ProgressFromTo::create(1, 100, 30); }, at10,
         [](Node* n) {
             // This node has no percentage to drive. The action still has to run its full time and
             // leave the node alone.
             expectVec(n->getPosition(), {10, 10});
         }},
        {"CardinalSplineBy", [] { return CardinalSplineBy::create(1, kSplinePoints, 0); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {110, 10});
         }},
        {"CardinalSplineTo", [] { return CardinalSplineTo::create(1, kSplinePoints, 0.3f); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {100, 0});
         }},
        {"CatmullRomBy", [] { return CatmullRomBy::create(1, kSplinePoints); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {110, 10});
         }},
        {"CatmullRomTo", [] { return CatmullRomTo::create(1, kSplinePoints); }, at10,
         [](Node* n) {
             expectVec(n->getPosition(), {100, 0});
         }},
        {"OrbitCameraEdgeOn", [] { return OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0); },
         [](Node* n) { n->setRotation(30); },
         [](Node* n) {
             Vec3 r = n->getRotation3D();
             // The quarter turn may show up on x or y and with either sign, so the magnitudes are
             // added. The z angle must still be the 30 set beforehand.
             EXPECT_NEAR(std::fabs(r.x) + std::fabs(r.y), 90, 1e-3f);
             EXPECT_FLOAT_EQ(r.z, 30);
         }},
    };
}

Ptr<Node> nodeFor(const EndCase& c) {
    // The explicit Ptr<Node> gives both branches of the conditional the same type.
    Ptr<Node> n = c.onBar ? Ptr<Node>(Bar::create()) : makeNode();
    c.prepare(n);
    return n;
}

// An instant action gives 1, half a second 31 and one second 61. Rounding matters because a float
// product just under a whole number would otherwise be cut down to one tick too few.
int expectedTicks(const FiniteTimeAction* a) {
    // The first tick shows the start; then one tick per 1/60 s.
    return 1 + static_cast<int>(std::lround(a->getDuration() * 60));
}

TEST(ActionEnd, EachActionLeavesItsEndStateOnTime) {
    for (const auto& c : endCases()) {
        SCOPED_TRACE(c.name);
        auto node = nodeFor(c);
        Ptr<FiniteTimeAction> action = c.make();
        ASSERT_TRUE(action);
        Player play(action, node);
        // The count is exact, so an action that ends a tick early or late fails even if its end
        // state is right.
        EXPECT_EQ(play.toEnd(), expectedTicks(action));
        c.check(node);
    }
}

TEST(ActionEnd, ClonesAreFreshAndIndependent) {
    for (const auto& c : endCases()) {
        SCOPED_TRACE(c.name);
        Ptr<FiniteTimeAction> original = c.make();
        auto first = nodeFor(c), second = nodeFor(c);
        // Clone the original while it runs halfway on its own node: the copy starts from scratch.
        Player running(original, first);
        // For a one-second action this is 61 / 2 = 30 ticks, or t = 29/60. For an instant one it
        // is 0 ticks, so that original has not fired yet when it is cloned.
        running.ticks(expectedTicks(original) / 2);
        Ptr<FiniteTimeAction> copy = original->clone();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        Player fresh(copy, second);
        // The full count is expected: a copy that took over the elapsed time would finish in about
        // half of it.
        EXPECT_EQ(fresh.toEnd(), expectedTicks(original));
        c.check(second);
        // The original finishes after its copy has run, which would show up any running state the
        // two shared.
        running.toEnd();
        c.check(first);
    }
}

TEST(ActionEnd, ReverseUndoesTheByActions) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    } cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30, -10)); }},
        {"MoveBy3D", [] { return MoveBy::create(0.5f, Vec3(30, -10, 4)); }},
        {"JumpBy", [] { return JumpBy::create(0.5f, Vec2(30, -10), 40, 2); }},
        {"BezierBy",
         [] {
             return BezierBy::create(0.5f, {{0, 40}, {30, 50}, {30, -10}});
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2, 0.5f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 200); }},
        {"RotateBy3D", [] { return RotateBy::create(0.5f, Vec3(20, 40, 60)); }},
        {"SkewBy", [] { return SkewBy::create(0.5f, 10, -5); }},
        {"TintBy", [] { return TintBy::create(0.5f, -20, 30, 40); }},
        {"CardinalSplineBy", [] { return CardinalSplineBy::create(0.5f, kSplinePoints, 0.2f); }},
        {"OrbitCamera", [] { return OrbitCamera::create(0.5f, 1, 0, 0, 60, 0, 30); }},
        {"Toggle", [] { return ToggleVisibility::create(); }},
        {"Hide", [] { return Hide::create(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = makeNode();
        node->setPosition(5, 6);
        node->setScale(1.5f);
        // With the TintBy below the channels become 80, 140 and 160. They have to stay within 0 to
        // 255, because a clamped change could not be undone by adding its opposite.
        node->setColor({100, 110, 120});
        const Vec2 pos = node->getPosition();
        const Vec3 rot = node->getRotation3D();
        Ptr<FiniteTimeAction> forward = c.make();
        // The reverse is made before the forward action has run, so it has to work from the
        // creation values and not from a recorded start.
        Ptr<FiniteTimeAction> backward = forward->reverse();
        ASSERT_TRUE(backward);
        // The temporary Player is gone at the end of the statement, so the forward action has let
        // go of the node before the backward one starts.
        Player(forward, node).toEnd();
        Player(backward, node).toEnd();
        expectVec(node->getPosition(), pos);
        expectVec(node->getRotation3D(), rot);
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
        EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5f);
        EXPECT_FLOAT_EQ(node->getSkewX(), 0);
        EXPECT_EQ(node->getColor(), (Rgb{100, 110, 120}));
        EXPECT_TRUE(node->isVisible());
    }
}

// --- the shapes in between ---------------------------------------------------------------------------------------

TEST(ActionPath, JumpsBeziersAndSplinesPassThroughTheirPoints) {
    constexpr int kHalf = 1 + 30, kQuarter = 1 + 15;
    auto jumper = makeNode();
    Player jump(JumpBy::create(1, Vec2(100, 0), 50, 1), jumper);
    jump.ticks(kQuarter);
    // The arc is height * 4 * t * (1 - t), here 50 * 0.75 = 37.5 at a quarter of the way.
    expectVec(jumper->getPosition(), {25, 50 * 4 * 0.25f * 0.75f});

    auto curve = makeNode();
    Player bezier(BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}), curve);
    bezier.ticks(kHalf);
    // At t = 0.5 the control points weigh 3/8 each and the end 1/8: x = 37.5 + 12.5 = 50 and y =
    // 37.5 + 37.5 = 75.
    expectVec(curve->getPosition(), {50, 75});

    // With three points each segment takes half the time, so the middle point is passed at t = 0.5.
    auto spline = makeNode();
    spline->setPosition(10, 10);
    Player along(CardinalSplineBy::create(1, kSplinePoints, 0.5f), spline);
    along.ticks(kHalf);
    // The middle point (50, 50) is added to the start (10, 10). Tension bends the path between
    // points but does not move it off them.
    expectVec(spline->getPosition(), {60, 60});

    // A spline with no points cannot be built, so creation gives null.
    EXPECT_EQ(CardinalSplineTo::create(1, {}, 0.5f), nullptr);
    EXPECT_EQ(CatmullRomBy::create(1, {}), nullptr);
}

TEST(ActionPath, RotateToTurnsTheShorterWay) {
    struct Case {
        // From 10 to 350 the turn is -20 rather than +340, so halfway is 0; from 350 to 10 it is
        // +20, passing 360. A start of 720 counts as 0, which makes the halfway angle 45 and not
        // 405.
        float from, to, halfway;
    } cases[] = {{10, 350, 0}, {350, 10, 360}, {-170, 170, -180}, {0, 90, 45}, {720, 90, 45}};
    for (const auto& c : cases) {
        auto node = makeNode();
        node->setRotation(c.from);
        Player turn(RotateTo::create(1, c.to), node);
        turn.ticks(1 + 30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-2f) << c.from << " -> " << c.to;
        turn.toEnd();
        // The short way can end whole turns from the requested angle, such as -10 for 350, so the
        // difference is compared modulo 360.
        EXPECT_NEAR(std::fmod(node->getRotation() - c.to, 360.f), 0, 1e-3f);
    }
}

TEST(ActionPath, MovesStackWithEachOtherAndWithGameCode) {
    auto node = makeNode();
    Player right(MoveBy::create(1, Vec2(100, 0)), node);
    // Starting both moves before either ticks matters: this one measures its distance from (0, 0),
    // giving (0, 50). Each move adds its own change to the current position, so x is not pulled
    // back to 0.
    Player up(MoveTo::create(1, Vec2(0, 50)), node);
    right.ticks(31);
    up.ticks(31);
    node->setPositionX(node->getPositionX() + 7); // a nudge from elsewhere is kept
    right.toEnd();
    up.toEnd();
    expectVec(node->getPosition(), {107, 50});
}

TEST(ActionPath, BlinkTogglesTwicePerBlink) {
    auto node = makeNode();
    int changes = 0;
    bool visible = node->isVisible();
    Player blink(Blink::create(1, 4), node);
    // Visibility is sampled after each single tick. A phase lasts 1/8 s, or 7.5 ticks, so no
    // change can slip by between two samples.
    while (!blink.done()) {
        blink.ticks(1);
        if (node->isVisible() != visible) {
            visible = node->isVisible();
            ++changes;
        }
    }
    EXPECT_EQ(changes, 8);
    EXPECT_TRUE(node->isVisible());
}

TEST(ActionPath, BlinkStoppedHalfwayRestoresVisibility) {
    auto node = makeNode();
    {
        Player blink(Blink::create(1, 2), node);
        // Five ticks reach t = 4/60, inside the first quarter-second phase, which is a hidden one.
        // The Player then leaves its scope and stops the action midway.
        blink.ticks(5);
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_TRUE(node->isVisible());
}

TEST(ActionPath, ValueTweensReportEveryStepAndLandOnTheEnd) {
    auto node = makeNode();
    std::vector<float> seen;
    Player tween(ActionFloat::create(0.05f, 2, 12, [&](float v) { seen.push_back(v); }), node);
    tween.toEnd();
    // 0.05 s is three steps plus the first tick at t = 0, so the callback runs at 0, 1/3, 2/3 and
    // 1.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen.front(), 2);
    EXPECT_NEAR(seen[1], 2 + 10.f / 3, 1e-3f);
    EXPECT_FLOAT_EQ(seen.back(), 12);

    seen.clear();
    // Reversed, the tween goes from 12 to 2. With zero duration it must report once, with the end
    // value, and skip the start.
    Ptr<ActionFloat> back = ActionFloat::create(0, 2, 12, [&](float v) { seen.push_back(v); })->reverse();
    Player(back, node).toEnd();
    EXPECT_EQ(seen, (std::vector<float>{2}));
}

TEST(ActionPath, ProgressToStartsFromTheBarsCurrentPercentage) {
    Ptr<Bar> bar = Bar::create();
    bar->setPercentage(40);
    Player fill(ProgressTo::create(1, 100), bar);
    fill.ticks(1 + 30);
    // Halfway from 40 to 100.
    EXPECT_NEAR(bar->getPercentage(), 70, 1e-3f);
    // Reversed, this runs from 10 to 90. It sets its own start, so the 70 left on the bar has no
    // effect.
    Ptr<ProgressFromTo> down = ProgressFromTo::create(1, 90, 10)->reverse();
    Player(down, bar).toEnd();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90);
}

} // namespace
} // namespace eng::test
