// A stencil made from a polygon: a white solid shape at the polygon's place.

#include "PictureFixture.h"

#include "Classes/zormCore/component/animation/SkeletonAnimation.h"

namespace {
class StencilTest : public qbtest::PictureTest {};
} // namespace

TEST_F(StencilTest, StencilsFillTheirPolygonWhereItLies) {
    EXPECT_EQ(zq::SkeletonAnimation::createStencil({{0, 0}, {5, 5}}), nullptr);
    EXPECT_EQ(zq::SkeletonAnimation::createStencil({{0, 0}, {5, 0}, {9, 0}}), nullptr); // no height
    if (!draw())
        GTEST_SKIP() << "no GL context";
    eng::Node* stencil = zq::SkeletonAnimation::createStencil({{20, 20}, {100, 20}, {20, 100}});
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->getPosition(), (eng::Vec2{20, 20}));
    scene_->addChild(stencil);
    ASSERT_TRUE(draw());
    const eng::Rgba white{255, 255, 255, 255};
    // Upright: inside along the bottom edge, outside above the long side near the top.
    EXPECT_EQ(at(30, 30), white);
    EXPECT_EQ(at(80, 30), white);
    EXPECT_NE(at(40, 95), white);
    EXPECT_NE(at(10, 10), white); // outside the box
}
