// The framework's clipping node: clipped by its stencil while its switch is on, drawn in full when it is off, and a
// plain node without a stencil.

#include "PictureFixture.h"

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "engine/scene/Scene.h"

namespace {

const eng::Rgba kRed{255, 0, 0};
const eng::Rgba kBlack{0, 0, 0};
constexpr float kHalf = qbtest::PictureTest::kFrame / 2.f;

class ClippingNodeTest : public qbtest::PictureTest {};

} // namespace

TEST_F(ClippingNodeTest, TheSwitchAndTheStencilDecideWhatIsDrawn) {
    struct Case {
        bool stencil;
        bool clip;
        eng::Rgba right;
    };
    for (Case c : {Case{true, true, kBlack}, Case{true, false, kRed}, Case{false, true, kRed}}) {
        scene_->removeAllChildren();
        // The stencil covers the left half; the child covers the whole frame.
        auto* stencil = c.stencil ? eng::LayerColor::create(kRed, kHalf, kFrame) : nullptr;
        auto* clip = zq::ClippingNode::create(stencil);
        clip->setClipEnabled(c.clip);
        clip->addChild(eng::LayerColor::create(kRed, kFrame, kFrame));
        scene_->addChild(clip);
        if (!draw())
            GTEST_SKIP() << "no offscreen drawing here";
        EXPECT_EQ(at(20, 80).rgb(), kRed.rgb());
        EXPECT_EQ(at(140, 80).rgb(), c.right.rgb()) << c.stencil << c.clip;
    }
}
