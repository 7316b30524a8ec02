#include "RenderTestSupport.h"

#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

enum class StencilKind {
    Layer,            // an opaque colour layer over the left half
    InvisibleLayer,   // the same layer at opacity 0, inside an empty node (a spotlight's hole)
    HalfClearPicture, // a picture over the whole frame, opaque on the left half, transparent on the right
};

Node* makeStencil(StencilKind kind) {
    switch (kind) {
    case StencilKind::Layer: return LayerColor::create({255, 255, 255, 255}, kFrame / 2, kFrame);
    case StencilKind::InvisibleLayer: {
        Node* holder = Node::create();
        holder->addChild(LayerColor::create({0, 0, 0, 0}, kFrame / 2, kFrame));
        return holder;
    }
    case StencilKind::HalfClearPicture: {
        Texture2D* t = makeTexture(
            kFrame, kFrame, [](int x, int) { return x < kFrame / 2 ? Rgba(255, 255, 255, 255) : Rgba(0, 0, 0, 0); });
        Sprite* s = Sprite::createWithTexture(t);
        s->setAnchorPoint({0, 0});
        return s;
    }
    }
    return nullptr;
}

struct ClipCase {
    const char* name;
    StencilKind stencil;
    bool inverted;
    float threshold;
    bool leftShown, rightShown;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderClip : public RenderTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(RenderClip, ContentShowsOnlyWhereTheStencilSays) {
    const ClipCase& c = GetParam();
    ClippingNode* clip = ClippingNode::create(makeStencil(c.stencil));
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    clip->addChild(LayerColor::create(kRed, kFrame, kFrame));
    scene_->addChild(clip);
    drawFrame();
    EXPECT_TRUE(near(pixel(kFrame / 4, kFrame / 2), c.leftShown ? kRed : kBlack)) << "left";
    EXPECT_TRUE(near(pixel(kFrame * 3 / 4, kFrame / 2), c.rightShown ? kRed : kBlack)) << "right";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderClip,
    ::testing::Values(ClipCase{"layer", StencilKind::Layer, false, 1.f, true, false},
                      ClipCase{"layerInverted", StencilKind::Layer, true, 1.f, false, true},
                      // Opacity 0 still has its shape; the threshold tests texels, never the vertex colour.
                      ClipCase{"invisibleLayerInvertedThreshold", StencilKind::InvisibleLayer, true, 0.8f, false, true},
                      ClipCase{"invisibleLayer", StencilKind::InvisibleLayer, false, 1.f, true, false},
                      // Without a threshold the transparent half of a picture counts as stencil too.
                      ClipCase{"pictureNoThreshold", StencilKind::HalfClearPicture, false, 1.f, true, true},
                      ClipCase{"pictureThreshold", StencilKind::HalfClearPicture, false, 0.5f, true, false},
                      ClipCase{"pictureThresholdInverted", StencilKind::HalfClearPicture, true, 0.5f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, NestedClipsIntersectAndUnwind) {
    // Outer keeps x < 40, inner (inverted) removes x < 20: only 20..40 shows. A sibling after the clips is whole.
    ClippingNode* outer = ClippingNode::create(LayerColor::create(kWhite, 40, kFrame));
    ClippingNode* inner = ClippingNode::create(LayerColor::create(kWhite, 20, kFrame));
    inner->setInverted(true);
    inner->addChild(LayerColor::create(kRed, kFrame, kFrame));
    outer->addChild(inner);
    scene_->addChild(outer);
    LayerColor* after = LayerColor::create(kGreen, kFrame, 8);
    scene_->addChild(after);
    drawFrame();
    EXPECT_TRUE(near(pixel(10, 32), kBlack));
    EXPECT_TRUE(near(pixel(30, 32), kRed));
    EXPECT_TRUE(near(pixel(50, 32), kBlack));
    EXPECT_TRUE(near(pixel(50, 4), kGreen)) << "drawing after the clips must not be clipped";
}

TEST_F(RenderTest, ClippingNodeWithoutStencilDrawsPlainly) {
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(LayerColor::create(kRed, kFrame, kFrame));
    scene_->addChild(clip);
    drawFrame();
    EXPECT_TRUE(near(pixel(5, 5), kRed));
    EXPECT_TRUE(near(pixel(60, 60), kRed));
}

// Scissor rectangles intersect as they nest and come off in order.
class ScissorNode : public Node {
public:
    static ScissorNode* create(Rect r) {
        auto* n = createAutoreleased<ScissorNode>();
        n->rect_ = r;
        return n;
    }
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t flags) override {
        Mat4 t = parentTransform * getNodeToParentTransform();
        renderer.pushScissor(rect_, t);
        Node::visit(renderer, parentTransform, flags);
        renderer.popScissor();
    }

private:
    Rect rect_;
};

TEST_F(RenderTest, ScissorsNestAsIntersections) {
    ScissorNode* outer = ScissorNode::create({0, 0, 40, kFrame});
    ScissorNode* inner = ScissorNode::create({20, 0, 44, kFrame});
    inner->addChild(LayerColor::create(kRed, kFrame, kFrame));
    outer->addChild(inner);
    outer->addChild(LayerColor::create(kGreen, kFrame, 8)); // after the inner pop: only the outer applies
    scene_->addChild(outer);
    drawFrame();
    EXPECT_TRUE(near(pixel(10, 32), kBlack));
    EXPECT_TRUE(near(pixel(30, 32), kRed));
    EXPECT_TRUE(near(pixel(50, 32), kBlack));
    EXPECT_TRUE(near(pixel(10, 4), kGreen));
    EXPECT_TRUE(near(pixel(50, 4), kBlack));
}

} // namespace
