#pragma once
// How a keyed value moves from one key to the next: straight, held until the next key, or along a cubic Bezier
// curve through (0,0), (cx1,cy1), (cx2,cy2) and (1,1) that maps elapsed time to progress.

namespace eng::skel {

enum class CurveKind { Linear, Stepped, Bezier };

struct Curve {
    CurveKind kind = CurveKind::Linear;
    // Control points; x is clamped to 0..1 so that time never runs backwards along the curve.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static Curve bezier(float cx1, float cy1, float cx2, float cy2);
    // Progress (0 at the earlier key, 1 at the later) for a fraction of the time between the keys.
    float apply(float timeFraction) const;
};

} // namespace eng::skel
