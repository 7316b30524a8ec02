// Draws a skeleton through the GL renderer into an offscreen surface and reads the pixels back.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/View.h"
#include "engine/skeleton/SkeletonAssets.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonDrawing.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace eng;
using namespace eng::skel;

namespace {
constexpr int kSide = 64;
const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";

struct Pixel {
    int r, g, b;
};

// Draws the node into a fresh frame and returns its pixels; empty when there is no GL context.
std::vector<unsigned char> drawFrame(SkeletonNode& node) {
    // One context serves the whole process, kept to its end like the other drawing tests'.
    std::string error;
    GLContext* gl = rendertest::sharedContext(error);
    if (!gl || gl->width() < kSide || gl->height() < kSide)
        return {};
    View view;
    view.setFrameSize({kSide, kSide});
    view.setDesignResolutionSize(kSide, kSide, ResolutionPolicy::ExactFit);
    Renderer renderer;
    renderer.beginFrame(view);
    node.visit(renderer, renderer.projection(), kTransformDirty);
    renderer.endFrame();
    std::vector<unsigned char> rgba(kSide * kSide * 4);
    gl->readPixels(0, 0, kSide, kSide, rgba.data());
    return rgba;
}

Pixel at(const std::vector<unsigned char>& rgba, int x, int yUp) {
    const unsigned char* p = &rgba[((kSide - 1 - yUp) * kSide + x) * 4];
    return Pixel{p[0], p[1], p[2]};
}

class SkeletonPixels : public ::testing::Test {
protected:
    void SetUp() override {
        white_ = Texture2D::createWithPixels(kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4, 255), false);
        skeletonAssets::setTextureLoader([this](const std::string&) { return white_.get(); });
        SkeletonDataCache::getInstance().clear();
    }
    void TearDown() override {
        skeletonAssets::setTextureLoader(nullptr);
        SkeletonDataCache::getInstance().clear();
        AutoreleasePool::drain();
    }
    Ptr<Texture2D> white_;
};

} // namespace

TEST_F(SkeletonPixels, TheTexturesOwnPremultipliedFlagDecidesColourAndBlend) {
    // Pictures from files are premultiplied when decoded, whatever the atlas page says.
    Ptr<Texture2D> premultiplied =
        Texture2D::createWithPixels(kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4, 255), true);
    skeletonAssets::setTextureLoader([&](const std::string&) { return premultiplied.get(); });
    Ptr<SkeletonNode> node = SkeletonNode::create(kDir + "hero.json", kDir + "shared.atlas");
    ASSERT_TRUE(node);
    node->getSkeleton().findSlot("head")->setColor({1, 1, 1, 0.5f});
    RegionDraw d;
    ASSERT_TRUE(makeRegionDraw(node->getSkeleton(), *node->findSlot("head"), RgbaF(), d));
    EXPECT_EQ(d.texture, premultiplied.get());
    EXPECT_EQ(d.blend, BlendFunc::kAlphaPremultiplied);
    EXPECT_EQ(d.quad.bl.color, Rgba(128, 128, 128, 128));
}

TEST_F(SkeletonPixels, AnAdditiveRegionLightsItsRectangleInItsColour) {
    Ptr<SkeletonNode> node = SkeletonNode::create(kDir + "spark.json", kDir + "shared.atlas");
    ASSERT_TRUE(node);
    // The spark is 8 x 16 around (5, 0): with the node at the centre it covers x 33..41, y 24..40.
    node->setPosition(32, 32);
    node->setColor({255, 0, 0});
    auto rgba = drawFrame(*node);
    if (rgba.empty())
        GTEST_SKIP() << "no offscreen GL context";
    Pixel inside = at(rgba, 37, 32), outside = at(rgba, 10, 10);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 30);
    EXPECT_LT(outside.r, 30);
}

TEST_F(SkeletonPixels, AConcaveClipShapeMasksTheSlotsUpToItsEndSlotOnly) {
    Ptr<SkeletonNode> node = SkeletonNode::create(kDir + "clip.json", kDir + "shared.atlas");
    ASSERT_TRUE(node);
    node->setPosition(32, 32);
    auto rgba = drawFrame(*node);
    if (rgba.empty())
        GTEST_SKIP() << "no offscreen GL context";
    // The fill covers -16..16 square; the clip is that square less its top right quarter.
    struct Case {
        int x, y;
        bool lit;
        const char* what;
    };
    const Case cases[] = {
        {-8, -8, true, "inside the clip"},
        {8, -8, true, "inside the clip, right"},
        {-8, 8, true, "inside the clip, top"},
        {8, 4, false, "the cut-out quarter"},
        {3, 3, false, "the cut-out quarter near the inner corner"},
        {24, 0, true, "a slot after the end slot is not clipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(at(rgba, 32 + c.x, 32 + c.y).r > 128, c.lit);
    }
}
