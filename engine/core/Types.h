/*
 * Plain value types for geometry and colour, copied freely and owning nothing. A rectangle is an
 * origin plus a size, and its edges, centre and overlap tests are derived from those on demand.
 * They assume a width and height that are not negative, which nothing here enforces.
 */
#pragma once
// Value types shared by the whole engine: vectors and matrices come from GLM; sizes, rectangles and colours are ours.

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    // Compares the floats exactly, without tolerance.
    bool operator==(const Size&) const = default;
    Size operator*(float k) const { return {width * k, height * k}; }
    // One side of zero or less is enough, so 10 by 0 is empty.
    bool empty() const { return width <= 0 || height <= 0; }
};

struct Rect {
    Vec2 origin{0, 0};
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(Vec2 o, Size s) : origin(o), size(s) {}
    bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    Vec2 center() const { return {getMidX(), getMidY()}; }

    // All four edges are inside: a point at x = 10 lies both in a rectangle spanning 0 to 10 and
    // in its neighbour spanning 10 to 20.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting, unlike in `intersection`. Spans 0 to 10 and 10 to 20
    // give true here, while their intersection is the empty rectangle.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // An empty rectangle is not skipped: the union of {5, 5, 2, 2} with a default one is {0, 0, 7,
    // 7}, because the origin is drawn in.
    Rect unionWith(const Rect& r) const {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect intersection(const Rect& r) const {
        float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
        // With no area in common the result is the default rectangle at 0, 0, so its origin says
        // nothing about where the two lie.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// 8-bit colour without and with alpha.
struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Rgb&) const = default;
};
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Rgba() = default;
    Rgba(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Implicit on purpose of use: an `Rgb` can be passed where an `Rgba` is expected and becomes
    // opaque.
    Rgba(Rgb c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    Rgb rgb() const { return {r, g, b}; }
    bool operator==(const Rgba&) const = default;
};
// Float colour, 0..1 per channel.
struct RgbaF {
    float r = 1, g = 1, b = 1, a = 1;
    RgbaF() = default;
    RgbaF(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 onto 0..1, so 51 becomes 0.2 and 255 exactly 1.
    explicit RgbaF(Rgba c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    bool operator==(const RgbaF&) const = default;
};

namespace colors {
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
} // namespace colors

} // namespace eng
