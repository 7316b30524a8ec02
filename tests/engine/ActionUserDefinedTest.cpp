// Actions and eases written outside the engine: an interval action driving a bar made of segments, and a piecewise
// ease that reports when it lands. They use only the public extension points.

#include "ActionTestSupport.h"

#include "engine/action/PercentageTarget.h"

#include <cmath>
#include <numbers>

namespace eng::test {
namespace {

class Bar : public Node, public PercentageTarget {
public:
    static Bar* create() { return createAutoreleased<Bar>(); }
    float getPercentage() const override { return percent_; }
    void setPercentage(float p) override { percent_ = p; }

private:
    float percent_ = 0;
};

// A from-to interval action as a game would write one.
class BarFromTo : public ActionInterval {
public:
    static BarFromTo* create(float duration, float from, float to) {
        return createAutoreleased<BarFromTo>(duration, from, to);
    }
    bool init(float duration, float from, float to) {
        from_ = from;
        to_ = to;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // The cast gives null when the target is not a Bar; update() then writes nothing.
        bar_ = dynamic_cast<Bar*>(target);
    }
    void update(float t) override {
        if (bar_)
            bar_->setPercentage(from_ + (to_ - from_) * t);
    }
    // Copies the settings, not the progress: bar_ stays null in the copy until it is started on a
    // target of its own.
    BarFromTo* clone() const override { return create(duration_, from_, to_); }
    BarFromTo* reverse() const override { return create(duration_, to_, from_); }

private:
    Bar* bar_ = nullptr;
    float from_ = 0, to_ = 0;
};

// A wheel's landing curve in pieces: a fast rise past the end, small swings, and a rest at 0.996.
float landing(float t) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
    struct Piece {
        float end;
        float (*curve)(float u);
    };
    // Each curve takes u from 0 to 1 within its own piece, and its value at 1 equals the next
    // one's at 0, so the result does not jump. The joins are 0.3, 1, 0.996, 0.9935, 0.996, 0.9975
    // and 0.9968; a changed piece must still meet its neighbours.
    static constexpr Piece kPieces[] = {
        {0.2f, [](float u) { return 0.3f * u * u; }},
        {0.845f, [](float u) { return 0.3f + 0.7f * ((u - 1) * (u - 1) * (u - 1) + 1); }},
        {0.88f, [](float u) { return 0.996f + 0.004f * std::cos(u * kHalfPi); }},
        {0.91f, [](float u) { return 0.9935f + 0.0025f * (1 - std::sin(u * kHalfPi)); }},
        {0.935f, [](float u) { return 0.9935f + 0.0025f * (1 - std::cos(u * kHalfPi)); }},
        {0.965f, [](float u) { return 0.996f + 0.0015f * (1 - std::cos(u * kHalfPi)); }},
        {0.985f, [](float u) { return 0.9968f + 0.0007f * std::cos(u * kHalfPi); }},
        {1.f, [](float u) { return 0.996f + 0.0008f * (1 - std::sin(u * kHalfPi)); }},
    };
    float start = 0;
    for (const auto& p : kPieces) {
        // A boundary belongs to the piece that ends there: t = 0.91 gives u = (0.91 - 0.88) / 0.03
        // = 1 and so 0.9935. The check for an end of 1 lets the last piece take whatever is left,
        // even a t above 1.
        if (t <= p.end || p.end == 1.f)
            return p.curve((t - start) / (p.end - start));
        start = p.end;
    }
    return 1;
}

// An ease that overrides update to call back once the curve reaches its end.
class LandingEase : public ActionEase {
public:
    static LandingEase* create(ActionInterval* inner, std::function<void()> landed) {
        return createAutoreleased<LandingEase>(inner, std::move(landed));
    }
    bool init(ActionInterval* inner, std::function<void()> landed) {
        landed_ = std::move(landed);
        return ActionEase::init(inner);
    }
    float ease(float t) const override { return landing(t); }
    void update(float t) override {
        inner_->update(ease(t));
        // Looks at the raw time t, not at the eased value, which touches 1 at t = 0.845 and ends
        // at 0.996. The inner action is updated first, so the callback finds the target at rest.
        if (t >= 1 && landed_)
            landed_();
    }
    // The inner action is cloned too, so the two eases do not drive the same one.
    LandingEase* clone() const override { return create(inner_->clone(), landed_); }

private:
    std::function<void()> landed_;
};

TEST(UserDefined, AnIntervalActionOfOurOwnRunsClonesReversesAndSequences) {
    Ptr<Bar> bar = Bar::create();
    Ptr<BarFromTo> fill = BarFromTo::create(1, 20, 80);
    Player play(fill->clone(), bar);
    // The first tick only starts the clock, hence the 1: 30 more make 0.5 s, and 20 + 60 * 0.5 =
    // 50.
    play.ticks(1 + 30);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3f);
    play.toEnd();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);

    int done = 0;
    Player back(Sequence::create(EaseSineOut::create(fill->reverse()), CallFunc::create([&] { ++done; })), bar);
    back.toEnd();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    EXPECT_EQ(done, 1);
}

TEST(UserDefined, APiecewiseEaseLandsOnItsRestAndCallsBackOnce) {
    EXPECT_NEAR(landing(0.845f), 1.0f, 1e-6f);
    EXPECT_NEAR(landing(0.91f), 0.9935f, 1e-6f);
    EXPECT_NEAR(landing(1), 0.996f, 1e-6f);

    constexpr float kWanted = 2160 + 90;
    auto wheel = makeNode();
    int landed = 0;
    float highest = 0;
    // The curve rests at 0.996, so the angle is stretched to make up for it: 2250 / 0.996 is about
    // 2259, reached near t = 0.845, and 0.996 of that is 2250.
    Player spin(LandingEase::create(RotateBy::create(7, kWanted / 0.996f), [&] { ++landed; }), wheel);
    while (!spin.done()) {
        spin.ticks(1);
        highest = std::max(highest, wheel->getRotation());
    }
    EXPECT_NEAR(wheel->getRotation(), kWanted, 1e-2f);
    EXPECT_GT(highest, kWanted); // it swung past and came back
    EXPECT_EQ(landed, 1);
}

TEST(UserDefined, AFunctionEaseClonesItsCurve) {
    auto steps = [](float t) { return std::floor(t * 4) / 4; };
    Ptr<EaseFunction> stepped = EaseFunction::create(MoveBy::create(1, Vec2(100, 0)), steps);
    auto a = makeNode(), b = makeNode();
    Player pa(stepped, a), pb(stepped->clone(), b);
    // 20 ticks after the start make a third of a second: floor(1.33) / 4 = 0.25, so 25 of the 100.
    // A clone without the curve would stand near 33.
    pa.ticks(1 + 20);
    pb.ticks(1 + 20);
    EXPECT_FLOAT_EQ(a->getPositionX(), 25);
    EXPECT_FLOAT_EQ(b->getPositionX(), 25);
    pa.toEnd();
    EXPECT_FLOAT_EQ(a->getPositionX(), 100);
}

} // namespace
} // namespace eng::test
