/*
 * Cuts a polygon into triangles, returned as index triples into the input points. The corners are
 * first put in counter-clockwise order, which both the corner test and the inside test rely on.
 */
#include "engine/skeleton/Triangulator.h"

namespace eng::skel {

namespace {

// Twice the signed area of the triangle o, a, b; positive when they run counter-clockwise.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Points on an edge count as inside, so a corner touched by another point is not cut.
bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

// Ear clipping: repeatedly cut off a convex corner that holds no other point.
std::vector<uint16_t> triangulatePolygon(const std::vector<Vec2>& polygon) {
    std::vector<uint16_t> out;
    std::size_t n = polygon.size();
    if (n < 3)
        return out;
    float area = 0;
    // Sums to twice the signed area; only its sign is used, to tell the winding.
    for (std::size_t i = 0; i < n; ++i)
        area += cross({0, 0}, polygon[i], polygon[(i + 1) % n]);
    std::vector<uint16_t> left;
    for (std::size_t i = 0; i < n; ++i)
        left.push_back(static_cast<uint16_t>(area >= 0 ? i : n - 1 - i)); // counter-clockwise
    std::size_t guard = 0;
    while (left.size() > 3 && guard < n * n) {
        ++guard;
        bool cut = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            uint16_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (cross(a, b, c) <= 0)
                continue; // reflex or flat corner
            bool empty = true;
            for (uint16_t j : left)
                if (j != ia && j != ib && j != ic && inside(polygon[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            // The cut changed the neighbouring corners, so the search starts over.
            break;
        }
        if (!cut)
            break; // self-intersecting or degenerate: fan out what is left
    }
    // Normally three corners remain and this adds the final triangle: five points give two cuts
    // plus one.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

} // namespace eng::skel
