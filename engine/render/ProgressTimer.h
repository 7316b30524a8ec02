#pragma once
// Shows part of a sprite as a percentage: a bar that grows from its midpoint, or a sweep about its midpoint.
//
// Bar: the shown rectangle grows from `midpoint` along the axes that `barChangeRate` names (1 on an axis grows it,
// 0 shows that axis whole); reversed, it grows from the mirrored midpoint. Radial: the sweep starts straight up from
// the midpoint and turns clockwise (counter-clockwise when reversed). The sprite is not a child: its picture, frame,
// colour, opacity, blending and shader are used, its position is not. Children draw as for any node.

#include "engine/action/PercentageTarget.h"
#include "engine/render/Sprite.h"

namespace eng {

class ProgressTimer : public Node, public PercentageTarget {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }
    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type);
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // The triangles as drawn, in node space (tests).
    const std::vector<Vertex>& getVertices() const;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void rebuild() const;
    void rebuildBar() const;
    void rebuildRadial() const;
    Vertex at(const Vec2& alpha, const Rgba& color) const;

    Ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint16_t> indices_;
    mutable bool dirty_ = true;
};

} // namespace eng
