/*
 * Turns shapes into coloured triangles and keeps them until clear. Outlines go through thickLine,
 * which adds a quad per edge, and filled or round shapes through fan, which adds a ring around a
 * centre point. Both append to one vertex list and one 16-bit index list after asking hasRoom.
 * draw hands the lists to the renderer in one call, tinting a copy of the vertices first unless
 * the node is white and opaque.
 */
#include "engine/render/DrawNode.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kFullChannel = 255.f;
constexpr unsigned kFull = 255;
// With 65535 vertices the highest index is 65534, so the 16-bit cast in add does not wrap.
constexpr std::size_t kMaxVertices = 65535;
// Dots and round ends get about one segment per two units of radius, within these bounds.
constexpr unsigned kMinRoundSegments = 12, kMaxRoundSegments = 64;
constexpr float kUnitsPerSegment = 2.f;

// Channels are clamped, then rounded to the nearest byte: 0.5 gives 127.5 and so 128, 1.2 gives
// 255.
Rgba toBytes(const RgbaF& c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * kFullChannel)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Radius 50 gives 25 segments; radius 5 gives 3, raised to 12; radius 200 gives 100, cut to 64.
unsigned roundSegments(float radius) {
    auto n = static_cast<unsigned>(std::ceil(radius / kUnitsPerSegment));
    return std::clamp(n, kMinRoundSegments, kMaxRoundSegments);
}

// The scales apply after the angle, so a stretched ring keeps its axes along x and y. The first
// point is not repeated at the end; callers close the ring.
std::vector<Vec2> ellipse(const Vec2& c, float radius, float angle, unsigned segments, float sx, float sy) {
    std::vector<Vec2> ring;
    ring.reserve(segments);
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        float a = angle + step * static_cast<float>(i);
        ring.emplace_back(c.x + radius * std::cos(a) * sx, c.y + radius * std::sin(a) * sy);
    }
    return ring;
}
} // namespace

bool DrawNode::hasRoom(std::size_t vertices) const {
    if (vertices_.size() + vertices <= kMaxVertices)
        return true;
    log::warn("a draw node holds at most {} vertices; further shapes are dropped", kMaxVertices);
    return false;
}

uint16_t DrawNode::add(const Vec2& p, const Rgba& c) {
    vertices_.push_back({Vec3(p, 0), c, Vec2(0, 0)});
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void DrawNode::triangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

// A ring of 4 points takes 5 vertices and gives 4 triangles, the last joining the final point to
// the first. Room is checked for the whole fan up front, so it is added complete or not at all.
void DrawNode::fan(const std::vector<Vec2>& ring, const Vec2& center, const Rgba& c) {
    if (ring.size() < 2 || !hasRoom(ring.size() + 1))
        return;
    uint16_t mid = add(center, c);
    uint16_t first = add(ring[0], c), prev = first;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        uint16_t v = add(ring[i], c);
        triangle(mid, prev, v);
        prev = v;
    }
    triangle(mid, prev, first);
}

// From (0,0) to (10,0) with half width 1, n is (0,1) and the corners are (0,1), (0,-1), (10,1) and
// (10,-1); the two triangles share the edge from b to e. A line of no length has no direction to
// divide by and adds nothing.
void DrawNode::thickLine(const Vec2& from, const Vec2& to, float halfWidth, const Rgba& c) {
    Vec2 d = to - from;
    float len = glm::length(d);
    if (len <= 0 || !hasRoom(4))
        return;
    Vec2 n = Vec2(-d.y, d.x) / len * halfWidth;
    uint16_t a = add(from + n, c), b = add(from - n, c), e = add(to + n, c), f = add(to - n, c);
    triangle(a, b, e);
    triangle(e, b, f);
}

void DrawNode::drawDot(const Vec2& pos, float radius, const RgbaF& color) {
    fan(ellipse(pos, radius, 0, roundSegments(radius), 1, 1), pos, toBytes(color));
}

// When both ends are the same point the bar is skipped, but the round ends still draw a dot.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const RgbaF& color) {
    Rgba c = toBytes(color);
    thickLine(from, to, radius, c);
    unsigned n = roundSegments(radius);
    fan(ellipse(from, radius, 0, n, 1, 1), from, c);
    fan(ellipse(to, radius, 0, n, 1, 1), to, c);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const RgbaF& color) {
    thickLine(from, to, lineWidth_ / 2, toBytes(color));
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const RgbaF& color) {
    Vec2 corners[] = {o, {d.x, o.y}, d, {o.x, d.y}};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const RgbaF& color) {
    Vec2 corners[] = {o, {d.x, o.y}, d, {o.x, d.y}};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const RgbaF& color) {
    Vec2 corners[] = {a, b, c};
    drawSolidPoly(corners, 3, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const RgbaF& color) {
    if (segments < 3)
        return;
    auto ring = ellipse(center, radius, angle, segments, scaleX, scaleY);
    drawPoly(ring.data(), static_cast<int>(ring.size()), true, color);
    if (drawLineToCenter)
        drawLine(ring[0], center, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const RgbaF& color) {
    if (segments < 3)
        return;
    fan(ellipse(center, radius, angle, segments, scaleX, scaleY), center, toBytes(color));
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const RgbaF& fillColor, float borderWidth,
                           const RgbaF& borderColor) {
    if (!vertices || count < 3)
        return;
    std::vector<Vec2> ring(vertices, vertices + count);
    // The mean of the corners lies inside a convex polygon, so the fan's triangles cover it
    // without overlap.
    Vec2 center(0, 0);
    for (const Vec2& v : ring)
        center += v;
    center /= static_cast<float>(count);
    if (fillColor.a > 0)
        fan(ring, center, toBytes(fillColor));
    if (borderWidth > 0) {
        float radius = borderWidth / 2;
        for (int i = 0; i < count; ++i)
            drawSegment(ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % count)], radius,
                        borderColor);
    }
}

void DrawNode::drawPoly(const Vec2* vertices, int count, bool closed, const RgbaF& color) {
    if (!vertices || count < 2)
        return;
    Rgba c = toBytes(color);
    // Four points make 3 edges when open and 4 when closed, where the last runs from point 3 to (3
    // + 1) % 4 = 0.
    int edges = closed ? count : count - 1;
    for (int i = 0; i < edges; ++i)
        thickLine(vertices[i], vertices[(i + 1) % count], lineWidth_ / 2, c);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (indices_.empty())
        return;
    const Vertex* source = vertices_.data();
    // Tinting a copy lets a later colour or opacity change start again from the stored colours. A
    // channel of 200 under 128 becomes 200 * 128 / 255 = 100, rounded down.
    if (displayedOpacity_ != kFull || !(displayedColor_ == colors::kWhite)) {
        tinted_ = vertices_;
        for (Vertex& v : tinted_) {
            v.color.r = static_cast<uint8_t>(v.color.r * displayedColor_.r / kFull);
            v.color.g = static_cast<uint8_t>(v.color.g * displayedColor_.g / kFull);
            v.color.b = static_cast<uint8_t>(v.color.b * displayedColor_.b / kFull);
            v.color.a = static_cast<uint8_t>(v.color.a * displayedOpacity_ / kFull);
        }
        source = tinted_.data();
    }
    renderer.drawTriangles(nullptr, nullptr, blend_, source, vertices_.size(), indices_.data(), indices_.size(),
                           transform);
}

} // namespace eng
