/*
 * Turns a linear time fraction into an eased one with functions that keep no state. An In curve
 * starts slowly, and its Out partner is the same curve mirrored, 1 - in(1 - t), apart from the
 * rate pair, where Out uses the inverse power. The InOut curves squeeze two halves together so
 * that they meet at 0.5. Back and elastic curves leave the range 0..1 on the way, so users of the
 * result must cope with that. The apply function picks a curve by kind.
 */
#include "engine/action/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;
// The in-out back curve pulls back harder so that each half overshoots as far as the single curves do.
constexpr float kBackInOutScale = 1.525f;
// Exponential curves grow by 2^10 over the whole time.
constexpr float kExponent = 10;

// The bounce-out curve is four parabolas whose peaks fall by quarters: each lands where the next one starts.
constexpr float kBounceSpan = 2.75f;
// The square of the span 2.75, so the first parabola reaches exactly 1 at t = 1 / 2.75.
constexpr float kBounceCurvature = 7.5625f;

// Raises t to a power keeping its sign, so that negative inputs give finite, mirrored values.
float signedPow(float t, float power) {
    // A negative base with a fractional power would give NaN; here -0.25 to the power 0.5 gives
    // -0.5.
    return std::copysign(std::pow(std::fabs(t), power), t);
}
} // namespace

// The bracket is negative until t reaches s / (s + 1), which makes the curve dip below 0 before it
// rises.
float backIn(float t) {
    constexpr float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}
float backOut(float t) {
    constexpr float s = kBackOvershoot;
    // Moves the end of the curve to 0, so the polynomial vanishes there and the result is exactly
    // 1.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float backInOut(float t) {
    constexpr float s = kBackOvershoot * kBackInOutScale;
    t *= 2;
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

float bounceOut(float t) {
    constexpr float k = kBounceCurvature, span = kBounceSpan;
    if (t < 1 / span)
        return k * t * t;
    // Each further piece measures t from its own middle, here 1.5 / 2.75, where the curve is
    // lowest. The low points 0.75, 0.9375 and 0.984375 lie 1/4, 1/16 and 1/64 below 1, and each
    // piece climbs back to 1 at its edges.
    if (t < 2 / span) {
        t -= 1.5f / span;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / span) {
        t -= 2.25f / span;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / span;
    return k * t * t + 0.984375f;
}
float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}
float bounceInOut(float t) {
    // At t = 0.25 this is (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    if (t < 0.5f)
        return (1 - bounceOut(1 - 2 * t)) / 2;
    return bounceOut(2 * t - 1) / 2 + 0.5f;
}

// The circle curves are arcs of a quarter circle; outside 0..1 they flatten instead of leaving the real numbers.
float circleIn(float t) {
    return 1 - std::sqrt(std::max(0.f, 1 - t * t));
}
float circleOut(float t) {
    t -= 1;
    return std::sqrt(std::max(0.f, 1 - t * t));
}
float circleInOut(float t) {
    t *= 2;
    if (t < 1)
        return (1 - std::sqrt(std::max(0.f, 1 - t * t))) / 2;
    t -= 2;
    return (std::sqrt(std::max(0.f, 1 - t * t)) + 1) / 2;
}

float cubicIn(float t) {
    return t * t * t;
}
float cubicOut(float t) {
    t -= 1;
    return t * t * t + 1;
}
// Doubling t gives each half a full curve: t = 0.75 becomes 1.5, then -0.5, and (-0.125 + 2) / 2 =
// 0.9375.
float cubicInOut(float t) {
    t *= 2;
    if (t < 1)
        return t * t * t / 2;
    t -= 2;
    return (t * t * t + 2) / 2;
}

// A sine wave under a growing exponential. The period is a divisor and must not be 0.
float elasticIn(float t, float period) {
    // The raw formula does not give exactly 0 at the start, so both ends are returned as they are.
    if (t == 0 || t == 1)
        return t;
    // A quarter period of shift puts a crest of the wave at the end, so the curve arrives at 1.
    float shift = period / 4;
    t -= 1;
    return -std::pow(2.f, kExponent * t) * std::sin((t - shift) * kTwoPi / period);
}
float elasticOut(float t, float period) {
    if (t == 0 || t == 1)
        return t;
    float shift = period / 4;
    return std::pow(2.f, -kExponent * t) * std::sin((t - shift) * kTwoPi / period) + 1;
}
float elasticInOut(float t, float period) {
    if (t == 0 || t == 1)
        return t;
    float shift = period / 4;
    // Time now runs from -1 to 1: the swing grows up to the middle and dies away after it. At 0
    // both branches give 0.5.
    t = 2 * t - 1;
    float wave = std::sin((t - shift) * kTwoPi / period);
    if (t < 0)
        return -std::pow(2.f, kExponent * t) * wave / 2;
    return std::pow(2.f, -kExponent * t) * wave / 2 + 1;
}

// The exponential curves are pinned to exactly 0 and 1 at their ends (the raw curve misses by 2^-10).
float exponentialIn(float t) {
    return t == 0 ? 0 : std::pow(2.f, kExponent * (t - 1));
}
float exponentialOut(float t) {
    // Only the end needs pinning; at t = 0 the power is 1 and the result is already 0.
    return t == 1 ? 1 : 1 - std::pow(2.f, -kExponent * t);
}
float exponentialInOut(float t) {
    if (t == 0 || t == 1)
        return t;
    // t = 0.25 becomes -0.5, and 2^-5 / 2 gives 1/64.
    t = 2 * t - 1;
    if (t < 0)
        return std::pow(2.f, kExponent * t) / 2;
    return (2 - std::pow(2.f, -kExponent * t)) / 2;
}

float quadraticIn(float t) {
    return t * t;
}
float quadraticOut(float t) {
    // Equal to 1 - (1 - t)^2, so t = 0.5 gives 0.75.
    return -t * (t - 2);
}
float quadraticInOut(float t) {
    t *= 2;
    if (t < 1)
        return t * t / 2;
    // Shifts by 1, not by 2 as its neighbours do, because the formula below is written for 0..1: t
    // = 0.75 becomes 0.5 and gives 0.875.
    t -= 1;
    return -(t * (t - 2) - 1) / 2;
}

float quarticIn(float t) {
    return t * t * t * t;
}
float quarticOut(float t) {
    t -= 1;
    // An even power loses the sign of the shifted t, so it is subtracted from 1, where the odd
    // powers are added.
    return 1 - t * t * t * t;
}
float quarticInOut(float t) {
    t *= 2;
    if (t < 1)
        return t * t * t * t / 2;
    t -= 2;
    return 1 - t * t * t * t / 2;
}

float quinticIn(float t) {
    return t * t * t * t * t;
}
float quinticOut(float t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
float quinticInOut(float t) {
    t *= 2;
    if (t < 1)
        return t * t * t * t * t / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}

float sineIn(float t) {
    // The first quarter of a cosine wave, flat at the start and steepest at the end.
    return 1 - std::cos(t * kHalfPi);
}
float sineOut(float t) {
    return std::sin(t * kHalfPi);
}
float sineInOut(float t) {
    return (1 - std::cos(t * kPi)) / 2;
}

float rateIn(float t, float rate) {
    return signedPow(t, rate);
}
float rateOut(float t, float rate) {
    // The reciprocal power undoes rateIn: with rate 2, 0.5 goes to 0.25 there and 0.25 back to 0.5
    // here. A rate of 0 has no reciprocal and gives 1 throughout.
    return rate == 0 ? 1 : signedPow(t, 1 / rate);
}
float rateInOut(float t, float rate) {
    t *= 2;
    if (t < 1)
        return signedPow(t, rate) / 2;
    // With rate 2, t = 0.75 gives 1 - 0.5^2 / 2 = 0.875. Past the end 2 - t turns negative, and
    // the kept sign lets the curve run on above 1.
    return 1 - signedPow(2 - t, rate) / 2;
}

// The period reaches only the elastic curves. The rate curves have no kind here and are called
// directly.
float apply(EaseKind kind, float t, float period) {
    switch (kind) {
    case EaseKind::BackIn: return backIn(t);
    case EaseKind::BackOut: return backOut(t);
    case EaseKind::BackInOut: return backInOut(t);
    case EaseKind::BounceIn: return bounceIn(t);
    case EaseKind::BounceOut: return bounceOut(t);
    case EaseKind::BounceInOut: return bounceInOut(t);
    case EaseKind::CircleIn: return circleIn(t);
    case EaseKind::CircleOut: return circleOut(t);
    case EaseKind::CircleInOut: return circleInOut(t);
    case EaseKind::CubicIn: return cubicIn(t);
    case EaseKind::CubicOut: return cubicOut(t);
    case EaseKind::CubicInOut: return cubicInOut(t);
    case EaseKind::ElasticIn: return elasticIn(t, period);
    case EaseKind::ElasticOut: return elasticOut(t, period);
    case EaseKind::ElasticInOut: return elasticInOut(t, period);
    case EaseKind::ExponentialIn: return exponentialIn(t);
    case EaseKind::ExponentialOut: return exponentialOut(t);
    case EaseKind::ExponentialInOut: return exponentialInOut(t);
    case EaseKind::QuadraticIn: return quadraticIn(t);
    case EaseKind::QuadraticOut: return quadraticOut(t);
    case EaseKind::QuadraticInOut: return quadraticInOut(t);
    case EaseKind::QuarticIn: return quarticIn(t);
    case EaseKind::QuarticOut: return quarticOut(t);
    case EaseKind::QuarticInOut: return quarticInOut(t);
    case EaseKind::QuinticIn: return quinticIn(t);
    case EaseKind::QuinticOut: return quinticOut(t);
    case EaseKind::QuinticInOut: return quinticInOut(t);
    case EaseKind::SineIn: return sineIn(t);
    case EaseKind::SineOut: return sineOut(t);
    case EaseKind::SineInOut: return sineInOut(t);
    }
    // A value outside the listed kinds leaves time linear. Leaving out a default label lets
    // compilers that check enum switches point to a kind without a case.
    return t;
}

} // namespace eng::easing
