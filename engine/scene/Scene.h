#pragma once
// The root of a tree that the director runs, and the plain layers that fill a screen.

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create() { return createAutoreleased<Scene>(); }
    // Covers the visible area of the design resolution.
    bool init() override;
};

// A node that covers the screen and sits with its lower-left corner on its position.
class Layer : public Node {
public:
    static Layer* create() { return createAutoreleased<Layer>(); }
    bool init() override;
};

// A layer filled with one colour. With opacity 0 it draws nothing, but it still has its shape, so a stencil made
// from it still cuts its hole.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Rgba& color) { return createAutoreleased<LayerColor>(color); }
    static LayerColor* create(const Rgba& color, float width, float height) {
        return createAutoreleased<LayerColor>(color, width, height);
    }
    bool init(const Rgba& color);
    bool init(const Rgba& color, float width, float height);
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
};

} // namespace eng
