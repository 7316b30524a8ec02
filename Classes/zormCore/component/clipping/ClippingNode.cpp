/*
 * Draws through the plain node visit when the switch is off, which bypasses the engine's stencil
 * pass.
 */
#include "Classes/zormCore/component/clipping/ClippingNode.h"

namespace zq {

void ClippingNode::visit(eng::Renderer& renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) {
    if (!clipEnabled_) {
        eng::Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    eng::ClippingNode::visit(renderer, parentTransform, parentFlags);
}

} // namespace zq
