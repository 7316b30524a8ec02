/*
 * Draws the node and its children between beginStencil and endStencil, with a callback that visits
 * the stencil node. The stencil is held outside the child list, so scene events have to be passed
 * to it by hand: entry after the base class, exit and cleanup before it.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get())
        return;
    // A stencil swapped while the node runs leaves the scene before its pointer is dropped, and
    // the new one then enters; otherwise onEnter does that later.
    if (stencil_ && running_) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && running_) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_)
        stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_)
        stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_)
        stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_)
        stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_)
        stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visible_)
        return;
    if (!stencil_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    Mat4 transform;
    uint32_t flags = processParentFlags(parentTransform, parentFlags, transform);
    // The stencil gets this node's own transform, so it moves with it.
    renderer.beginStencil(inverted_, alphaThreshold_, [&] { stencil_->visit(renderer, transform, flags); });
    visitChildrenAround(renderer, transform, flags, [&] { draw(renderer, transform, flags); });
    renderer.endStencil();
}

} // namespace eng
