#pragma once
// Draws its children only where its stencil node draws (or, inverted, only where it does not).
//
// The stencil is drawn for its shape alone: colour, opacity and blending do not matter, so a colour layer of opacity
// 0 cuts its hole like any other. With an alpha threshold below 1 the stencil's texels whose alpha is at most the
// threshold do not count, which clips to the visible part of a picture. Clipping nodes nest: a child clip is cut by
// every clip above it. Without a stencil the node draws as a plain node.

#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create() { return createAutoreleased<ClippingNode>(); }
    static ClippingNode* create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }
    bool init() override { return init(nullptr); }
    bool init(Node* stencil);

    Node* getStencil() const { return stencil_.get(); }
    // The stencil enters and leaves the scene with this node; it is not one of its children.
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    Ptr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

} // namespace eng
