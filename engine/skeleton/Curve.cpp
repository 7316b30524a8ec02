#include "engine/skeleton/Curve.h"

#include <algorithm>

namespace eng::skel {

namespace {
// Halving the parameter range this often pins it below a millionth, well under what a frame can show.
constexpr int kBisectionSteps = 24;

float cubic(float p1, float p2, float s) {
    float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}
} // namespace

Curve Curve::bezier(float x1, float y1, float x2, float y2) {
    return {CurveKind::Bezier, std::clamp(x1, 0.f, 1.f), y1, std::clamp(x2, 0.f, 1.f), y2};
}

float Curve::apply(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
    case CurveKind::Linear: return t;
    case CurveKind::Stepped: return t < 1 ? 0.f : 1.f;
    case CurveKind::Bezier: break;
    }
    // With both x control points in 0..1 the curve's x grows monotonically, so bisection finds the parameter.
    float lo = 0, hi = 1;
    for (int i = 0; i < kBisectionSteps; ++i) {
        float mid = (lo + hi) / 2;
        (cubic(cx1, cx2, mid) < t ? lo : hi) = mid;
    }
    return cubic(cy1, cy2, (lo + hi) / 2);
}

} // namespace eng::skel
