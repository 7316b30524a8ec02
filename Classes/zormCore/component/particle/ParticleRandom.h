#pragma once
// The draws of the particle code. Particles are purely visual, so they come from the engine's visual generator,
// which `--seed` fixes like every other source.

#include "engine/core/Random.h"

namespace zq::particleRandom {

// Uniform in [-1, 1).
inline float minus1To1() {
    return eng::random::random01() * 2.f - 1.f;
}

// A value with variance v, uniform from value - v to value + v.
inline float around(float value, float variance) {
    return value + variance * minus1To1();
}

} // namespace zq::particleRandom
