#pragma once
// The easing curves: functions from the time fraction t in 0..1 to the progress handed to the eased action. Every
// curve starts at 0 and ends at 1; back and elastic curves leave 0..1 on the way. Inputs outside 0..1 (from an ease
// nested in another) give finite values.

namespace eng {

// The thirty named curves, in families of in, out and in-out.
enum class EaseKind {
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    SineIn,
    SineOut,
    SineInOut,
};
inline constexpr int kEaseKindCount = static_cast<int>(EaseKind::SineInOut) + 1;

namespace easing {

// The period of an elastic swing, as a fraction of the whole time.
inline constexpr float kElasticPeriod = 0.3f;
// How far back the back curves pull before they go.
inline constexpr float kBackOvershoot = 1.70158f;

float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float elasticIn(float t, float period = kElasticPeriod);
float elasticOut(float t, float period = kElasticPeriod);
float elasticInOut(float t, float period = kElasticPeriod);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);
float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);
float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// t to the power of rate, and its out and in-out forms.
float rateIn(float t, float rate);
float rateOut(float t, float rate);
float rateInOut(float t, float rate);

// The named curve at t; `period` matters to the elastic curves only.
float apply(EaseKind kind, float t, float period = kElasticPeriod);

// The curve that plays the same motion backwards in time: in and out swap, in-out stays.
constexpr EaseKind reversed(EaseKind kind) {
    constexpr int kFamily = 3;
    int k = static_cast<int>(kind);
    switch (k % kFamily) {
    case 0: return static_cast<EaseKind>(k + 1);
    case 1: return static_cast<EaseKind>(k - 1);
    default: return kind;
    }
}

constexpr bool isElastic(EaseKind kind) {
    return kind == EaseKind::ElasticIn || kind == EaseKind::ElasticOut || kind == EaseKind::ElasticInOut;
}

} // namespace easing
} // namespace eng
