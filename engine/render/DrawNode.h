#pragma once
// Shapes drawn from code: dots, segments, lines, rectangles, circles and polygons, filled or outlined.
//
// Shapes collect as triangles in node space and draw as one batch, untextured, each vertex in its colour times the
// node's displayed colour and opacity. Colours have straight alpha. Filled polygons must be convex. Lines are
// `getLineWidth()` units wide (1 by default); segments are `2 * radius` wide with round ends.

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create() { return createAutoreleased<DrawNode>(); }

    void drawDot(const Vec2& pos, float radius, const RgbaF& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const RgbaF& color);
    void drawLine(const Vec2& from, const Vec2& to, const RgbaF& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const RgbaF& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const RgbaF& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const RgbaF& color);
    // `angle` turns the circle (radians), which matters for few segments and the line to the centre.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const RgbaF& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool drawLineToCenter,
                    const RgbaF& color) {
        drawCircle(center, radius, angle, segments, drawLineToCenter, 1.f, 1.f, color);
    }
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const RgbaF& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const RgbaF& color) {
        drawSolidCircle(center, radius, angle, segments, 1.f, 1.f, color);
    }
    // Filled, with a border `borderWidth` wide centred on the edges (none when 0).
    void drawPolygon(const Vec2* vertices, int count, const RgbaF& fillColor, float borderWidth,
                     const RgbaF& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const RgbaF& color) {
        drawPolygon(vertices, count, color, 0, color);
    }
    void drawPoly(const Vec2* vertices, int count, bool closed, const RgbaF& color);
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    std::size_t getVertexCount() const { return vertices_.size(); }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    uint16_t add(const Vec2& p, const Rgba& c);
    void triangle(uint16_t a, uint16_t b, uint16_t c);
    void fan(const std::vector<Vec2>& ring, const Vec2& center, const Rgba& c);
    void thickLine(const Vec2& from, const Vec2& to, float halfWidth, const Rgba& c);
    bool hasRoom(std::size_t vertices) const;

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> tinted_;
    float lineWidth_ = 1.f;
    BlendFunc blend_ = BlendFunc::kAlphaNonPremultiplied;
};

} // namespace eng
