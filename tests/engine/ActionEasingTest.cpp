// The thirty named curves, the rate curves, and eases driving real actions.

#include "ActionTestSupport.h"

#include <cmath>

namespace eng::test {
namespace {

// One row pairs a curve with the progress it must show at three times. The loops share their
// assertions between rows, so the name is what tells a failing curve apart.
struct CurveCase {
    EaseKind kind;
    const char* name;
    // Expected values at t = 0.25, 0.5 and 0.8, worked out from the textbook formulas (elastic period 0.3).
    float quarter, half, fourFifths;
};

// The polynomial in-outs are written here in their other common form (4t^3, 1 - (2 - 2t)^3 / 2, ...), so the table
// checks the code's formulas rather than repeating them.
const CurveCase kCurves[] = {
    {EaseKind::BackIn, "BackIn", -0.064137f, -0.087698f, 0.294198f},
    {EaseKind::BackOut, "BackOut", 0.817410f, 1.087697f, 1.046451f},
    {EaseKind::BackInOut, "BackInOut", -0.099682f, 0.500000f, 1.092556f},
    {EaseKind::BounceIn, "BounceIn", 0.027344f, 0.234375f, 0.697500f},
    {EaseKind::BounceOut, "BounceOut", 0.472656f, 0.765625f, 0.940000f},
    {EaseKind::BounceInOut, "BounceInOut", 0.117188f, 0.500000f, 0.886250f},
    {EaseKind::CircleIn, "CircleIn", 0.031754f, 0.133975f, 0.400000f},
    {EaseKind::CircleOut, "CircleOut", 0.661438f, 0.866025f, 0.979796f},
    {EaseKind::CircleInOut, "CircleInOut", 0.066987f, 0.500000f, 0.958258f},
    {EaseKind::CubicIn, "CubicIn", 0.015625f, 0.125000f, 0.512000f},
    {EaseKind::CubicOut, "CubicOut", 0.578125f, 0.875000f, 0.992000f},
    {EaseKind::CubicInOut, "CubicInOut", 0.062500f, 0.500000f, 0.968000f},
    {EaseKind::ElasticIn, "ElasticIn", -0.005524f, -0.015625f, -0.125000f},
    {EaseKind::ElasticOut, "ElasticOut", 0.911612f, 1.015625f, 1.001953f},
    {EaseKind::ElasticInOut, "ElasticInOut", -0.007813f, 0.500000f, 0.992188f},
    {EaseKind::ExponentialIn, "ExponentialIn", 0.005524f, 0.031250f, 0.250000f},
    {EaseKind::ExponentialOut, "ExponentialOut", 0.823223f, 0.968750f, 0.996094f},
    {EaseKind::ExponentialInOut, "ExponentialInOut", 0.015625f, 0.500000f, 0.992188f},
    {EaseKind::QuadraticIn, "QuadraticIn", 0.062500f, 0.250000f, 0.640000f},
    {EaseKind::QuadraticOut, "QuadraticOut", 0.437500f, 0.750000f, 0.960000f},
    {EaseKind::QuadraticInOut, "QuadraticInOut", 0.125000f, 0.500000f, 0.920000f},
    {EaseKind::QuarticIn, "QuarticIn", 0.003906f, 0.062500f, 0.409600f},
    {EaseKind::QuarticOut, "QuarticOut", 0.683594f, 0.937500f, 0.998400f},
    {EaseKind::QuarticInOut, "QuarticInOut", 0.031250f, 0.500000f, 0.987200f},
    {EaseKind::QuinticIn, "QuinticIn", 0.000977f, 0.031250f, 0.327680f},
    {EaseKind::QuinticOut, "QuinticOut", 0.762695f, 0.968750f, 0.999680f},
    {EaseKind::QuinticInOut, "QuinticInOut", 0.015625f, 0.500000f, 0.994880f},
    {EaseKind::SineIn, "SineIn", 0.076120f, 0.292893f, 0.690983f},
    {EaseKind::SineOut, "SineOut", 0.382683f, 0.707107f, 0.951057f},
    {EaseKind::SineInOut, "SineInOut", 0.146447f, 0.500000f, 0.904508f},
};
// A kind counted in kEaseKindCount but given no row above stops the build.
static_assert(std::size(kCurves) == kEaseKindCount);

// The table is rounded to six decimals, so an entry can be up to 5e-7 off; the rest of the margin
// takes up float rounding.
constexpr float kCurveTolerance = 2e-6f;

TEST(Easing, NamedCurvesMatchTheirFormulasAndEndExactly) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, unlike the samples: an ease that stopped a hair short of
        // 1 would leave its action slightly off the target.
        EXPECT_EQ(easing::apply(c.kind, 0), 0.f);
        EXPECT_EQ(easing::apply(c.kind, 1), 1.f);
        EXPECT_NEAR(easing::apply(c.kind, 0.25f), c.quarter, kCurveTolerance);
        EXPECT_NEAR(easing::apply(c.kind, 0.5f), c.half, kCurveTolerance);
        // CubicInOut at 0.8, for example, is 1 - 0.4^3 / 2 = 0.968.
        EXPECT_NEAR(easing::apply(c.kind, 0.8f), c.fourFifths, kCurveTolerance);
    }
}

// Mirroring turns f(t) into 1 - f(1 - t). QuadraticIn at 0.75 is 0.5625, so its mirror at 0.25 is
// 0.4375, the table's value for QuadraticOut.
TEST(Easing, ReversedKindIsTheCurveMirroredInTimeAndProgress) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        EaseKind r = easing::reversed(c.kind);
        EXPECT_EQ(easing::reversed(r), c.kind);
        // The samples lie on both sides of 0.5, so each half of the in-out curves is compared.
        for (float t : {0.1f, 0.3f, 0.55f, 0.9f})
            EXPECT_NEAR(easing::apply(r, t), 1 - easing::apply(c.kind, 1 - t), 1e-5f) << "t=" << t;
    }
}

TEST(Easing, InputsOutsideTheRangeStayFinite) {
    // An overshooting ease can feed another one values below 0 and above 1.
    for (const auto& c : kCurves)
        for (float t : {-0.4f, -0.05f, 1.05f, 1.5f})
            EXPECT_TRUE(std::isfinite(easing::apply(c.kind, t))) << c.name << " at " << t;
    // The rate curves raise t to a power, and a plain pow(-0.4, 0.5) is NaN, which is why negative
    // input is paired with fractional rates.
    for (float t : {-0.4f, 1.5f}) {
        EXPECT_TRUE(std::isfinite(easing::rateIn(t, 0.5f)));
        EXPECT_TRUE(std::isfinite(easing::rateInOut(t, 2.5f)));
    }
}

TEST(Easing, ElasticPeriodChangesTheSwing) {
    EXPECT_NEAR(easing::elasticOut(0.5f), easing::apply(EaseKind::ElasticOut, 0.5f, 0.3f), 1e-7f);
    // At t = 0.2 the swing is scaled by 2^-2. A period of 0.3 gives 1 + 0.25 * sin(150 degrees) =
    // 1.125 and 0.45 gives about 1.235, well over 0.01 apart.
    EXPECT_GT(std::fabs(easing::elasticOut(0.2f, 0.45f) - easing::elasticOut(0.2f, 0.3f)), 0.01f);
    EXPECT_EQ(easing::elasticInOut(1, 0.45f), 1.f);
}

// rateIn is t^rate, rateOut is t^(1/rate), and rateInOut fits a rateIn and its mirror into the two
// halves: at 0.75 with rate 2 it gives 1 - 0.5^2 / 2 = 0.875.
TEST(Easing, RateCurves) {
    struct Case {
        float (*curve)(float, float);
        float t, rate, expected;
    } cases[] = {
        {easing::rateIn, 0.5f, 2, 0.25f},       {easing::rateIn, 0.25f, 0.5f, 0.5f},
        {easing::rateIn, 0.3f, 1, 0.3f},        {easing::rateOut, 0.25f, 2, 0.5f},
        {easing::rateOut, 0.5f, 0.5f, 0.25f},   {easing::rateInOut, 0.25f, 2, 0.125f},
        {easing::rateInOut, 0.75f, 2, 0.875f},  {easing::rateInOut, 0.5f, 3, 0.5f},
        {easing::rateInOut, 0.25f, 3, 0.0625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.t, c.rate), c.expected, 1e-6f) << "t=" << c.t << " rate=" << c.rate;
    for (float rate : {0.5f, 1.f, 2.f, 3.5f}) {
        EXPECT_EQ(easing::rateIn(1, rate), 1.f);
        EXPECT_EQ(easing::rateOut(0, rate), 0.f);
        EXPECT_EQ(easing::rateInOut(1, rate), 1.f);
    }
}

// --- eases as actions --------------------------------------------------------------------------------------------

constexpr float kDistance = 100;
// Ticks after the first (which shows t = 0) to reach t = 0.25 of a one-second action.
constexpr int kQuarterTicks = 15;

TEST(EaseAction, EveryKindDrivesItsActionThroughItsCurve) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        auto node = makeNode();
        ActionEase* ease = createEase(c.kind, MoveBy::create(1, Vec2(kDistance, 0)));
        ASSERT_NE(ease, nullptr);
        EXPECT_FLOAT_EQ(ease->getDuration(), 1);
        Player play(ease, node);
        // The first tick shows t = 0 and fifteen more of 1/60 s reach 0.25, where the quarter
        // column applies. With ElasticOut the node is then at about 91.161.
        play.ticks(1 + kQuarterTicks);
        EXPECT_NEAR(node->getPositionX(), kDistance * c.quarter, 1e-3f);
        // A one-second action takes 61 ticks and 16 are spent, so 45 remain. A curve that passes 1
        // early, as BackOut does, must not end the action sooner.
        EXPECT_EQ(play.toEnd(), 60 - kQuarterTicks);
        EXPECT_FLOAT_EQ(node->getPositionX(), kDistance);
    }
}

TEST(EaseAction, ReverseRetracesTheEasedMotion) {
    Ptr<ActionInterval> forwards[] = {
        createEase(EaseKind::BackIn, MoveBy::create(1, Vec2(kDistance, 0))),
        createEase(EaseKind::ElasticOut, MoveBy::create(1, Vec2(kDistance, 0))),
        EaseIn::create(MoveBy::create(1, Vec2(kDistance, 0)), 2.5f),
        EaseFunction::create(MoveBy::create(1, Vec2(kDistance, 0)), [](float t) { return t * t * t; }),
    };
    for (auto& forward : forwards) {
        Ptr<ActionInterval> backward = forward->reverse();
        ASSERT_TRUE(backward);
        auto there = makeNode(), back = makeNode();
        // The reverse of this MoveBy moves by -100, so its node has to start where the forward one
        // ends.
        back->setPositionX(kDistance);
        Player a(forward->clone(), there), b(backward, back);
        // The nodes meet because 0.65 + 0.35 = 1. With the cubic function the forward node is at
        // 100 * 0.65^3 = 27.46, and the reverse has covered 72.54 of its way back from 100.
        a.ticks(1 + 2 * kQuarterTicks + 9); // t = 0.65
        b.ticks(1 + kQuarterTicks + 6);     // t = 0.35
        EXPECT_NEAR(there->getPositionX(), back->getPositionX(), 1e-3f);
        b.toEnd();
        EXPECT_NEAR(back->getPositionX(), 0, 1e-4f);
    }
}

TEST(EaseAction, NamedTypesCloneRateAndPeriod) {
    Ptr<EaseElasticOut> elastic = EaseElasticOut::create(ScaleTo::create(1, 2), 0.45f);
    Ptr<EaseElasticOut> elasticCopy = elastic->clone();
    EXPECT_FLOAT_EQ(elasticCopy->getPeriod(), 0.45f);
    // An action runs on one node at a time, so a copy sharing its original's inner action could
    // not run beside it.
    EXPECT_NE(elasticCopy->getInnerAction(), elastic->getInnerAction());
    EXPECT_FLOAT_EQ(EaseElasticIn::create(DelayTime::create(1))->getPeriod(), easing::kElasticPeriod);

    Ptr<EaseIn> in = EaseIn::create(ScaleTo::create(1, 2), 0.5f);
    Ptr<EaseIn> inCopy = in->clone();
    EXPECT_FLOAT_EQ(inCopy->getRate(), 0.5f);
    EXPECT_FLOAT_EQ(inCopy->ease(0.25f), 0.5f);

    // With nothing to wrap, creation gives null rather than an ease around a null action.
    EXPECT_EQ(createEase(EaseKind::SineOut, nullptr), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseFunction::create(nullptr, [](float t) { return t; }), nullptr);
}

} // namespace
} // namespace eng::test
