#pragma once
// The engine's stencil clipping node with a switch that lets the children draw in full while the stencil stays set.
//
// The skeleton node gives each slot that carries children one of these; the switch is on unless code turns it off.

#include "engine/render/ClippingNode.h"

namespace zq {

class ClippingNode : public eng::ClippingNode {
public:
    static ClippingNode* create() { return eng::createAutoreleased<ClippingNode>(); }
    static ClippingNode* create(eng::Node* stencil) { return eng::createAutoreleased<ClippingNode>(stencil); }

    bool isClipEnabled() const { return clipEnabled_; }
    void setClipEnabled(bool on) { clipEnabled_ = on; }
    // No shader is put on the stencil: the alpha threshold alone decides which of its texels count.
    void setProgram(eng::Node*, void*) {}

    void visit(eng::Renderer& renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) override;

private:
    bool clipEnabled_ = true;
};

} // namespace zq
