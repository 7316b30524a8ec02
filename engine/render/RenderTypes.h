#pragma once
// Vertex and blending types shared by everything that draws.

#include "engine/core/Types.h"

#include <cstdint>

namespace eng {

struct Vertex {
    Vec3 pos;
    Rgba color;
    Vec2 uv;
};

// Corners of a textured rectangle, in node space.
struct Quad {
    Vertex bl, br, tl, tr;
};

// Blend factors, as raw GL numbers (GL_ONE is 1, GL_SRC_ALPHA 0x0302, GL_ONE_MINUS_SRC_ALPHA 0x0303, ...).
struct BlendFunc {
    uint32_t src = 1;
    uint32_t dst = 0x0303;
    bool operator==(const BlendFunc&) const = default;

    static const BlendFunc kDisable;               // ONE, ZERO
    static const BlendFunc kAlphaPremultiplied;    // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc kAlphaNonPremultiplied; // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc kAdditive;              // SRC_ALPHA, ONE
};

inline constexpr BlendFunc BlendFunc::kDisable{1, 0};
inline constexpr BlendFunc BlendFunc::kAlphaPremultiplied{1, 0x0303};
inline constexpr BlendFunc BlendFunc::kAlphaNonPremultiplied{0x0302, 0x0303};
inline constexpr BlendFunc BlendFunc::kAdditive{0x0302, 1};

} // namespace eng
