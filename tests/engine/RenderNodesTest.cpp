/*
 * Draws nine-slice sprites, progress timers and draw-node shapes, and checks where their parts
 * land. Most tests add a node to `scene_`, call `drawFrame` and probe pixels just inside or
 * outside an expected border, with y counted from the bottom; the others read quads or the
 * percentage directly, with no frame drawn. `panel` supplies the picture for the nine-slice tests,
 * its colours telling corners, edges and centre apart. The fixed probe positions suit a frame 64
 * pixels wide and high, so they have to change along with `kFrame`.
 */
#include "RenderTestSupport.h"

#include "engine/render/DrawNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Scale9Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

// A 12 x 12 panel: 4-pixel red corners, green edges, blue centre.
Texture2D* panel() {
    return makeTexture(12, 12, [](int x, int y) {
        bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
        if (edgeX && edgeY)
            return kRed;
        return edgeX || edgeY ? kGreen : kBlue;
    });
}

TEST_F(RenderTest, NineSliceKeepsCornersAndStretchesTheRest) {
    Texture2D* t = panel();
    t->setAliasTexParameters();
    // The second rectangle is the centre slice that may stretch; what lies around it forms 4-pixel
    // caps on the four sides.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    s->setContentSize({kFrame, kFrame});
    s->setAnchorPoint({0, 0});
    scene_->addChild(s);
    drawFrame();
    struct Probe {
        int x, y;
        Rgba want;
    } probes[] = {
        // A stretched corner would still be red at 5,2 and 58,62.
        {1, 1, kRed},    {3, 3, kRed},    {5, 2, kGreen},  {62, 62, kRed}, {58, 62, kGreen},
        {32, 2, kGreen}, {2, 32, kGreen}, {32, 32, kBlue}, {5, 5, kBlue},  {60, 32, kGreen},
    };
    // Stretched as one picture, a texel would be 64 / 12 = 5.3 pixels wide and the red corners 21.
    // With fixed caps the corners end at 4 and start again at 60, so 3,3 is still red and 5,5 is
    // already blue.
    for (const Probe& p : probes)
        EXPECT_TRUE(near(pixel(p.x, p.y), p.want)) << "at " << p.x << "," << p.y;
    EXPECT_EQ(stats().drawCalls, 1) << "nine quads, one call";
}

TEST_F(RenderTest, NineSliceCapsShrinkTogetherWhenTooSmallAndStretchWhenOff) {
    Texture2D* t = panel();
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(t, Rect(0, 0, 12, 12)), Rect(4, 4, 4, 4));
    s->setContentSize({4, 40});
    // The quads already reflect the new size here, without a frame being drawn.
    const auto& quads = s->getQuads();
    // Across: two caps of 4 in a width of 4 become 2 each, and the centre column vanishes.
    ASSERT_EQ(quads.size(), 6u);
    // Quads start at the bottom left. Two columns by three rows remain, which makes the six.
    EXPECT_FLOAT_EQ(quads[0].br.pos.x, 2);
    EXPECT_FLOAT_EQ(quads[0].tl.pos.y, 4) << "the height fits, so the bottom cap keeps its size";

    s->setScale9Enabled(false);
    ASSERT_EQ(s->getQuads().size(), 1u);
    // With slicing off, a single quad spans the full 4 x 40.
    EXPECT_FLOAT_EQ(s->getQuads()[0].tr.pos.x, 4);
    EXPECT_FLOAT_EQ(s->getQuads()[0].tr.pos.y, 40);
}

TEST_F(RenderTest, NineSliceFromARotatedFrameLooksTheSame) {
    // The panel stored turned a quarter clockwise in a 12 x 12 sheet: sheet(x, y) = panel(y, 11 - x).
    Ptr<Texture2D> upright = panel();
    const auto& src = upright->pixels();
    Texture2D* sheet = makeTexture(12, 12, [&](int x, int y) {
        // Row 11 - x and column y of the upright panel, four bytes a pixel. Sheet pixel (11, 0)
        // reads panel (0, 0), so the top-left corner is stored at the top right, as a clockwise
        // turn requires.
        std::size_t i = (static_cast<std::size_t>(11 - x) * 12 + static_cast<std::size_t>(y)) * 4;
        return Rgba(src[i], src[i + 1], src[i + 2], src[i + 3]);
    });
    sheet->setAliasTexParameters();
    // `true` marks the frame as stored turned; the offset of zero and the full 12 x 12 size say
    // that nothing was trimmed.
    Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(sheet, Rect(0, 0, 12, 12), true, {0, 0}, {12, 12}), Rect(4, 4, 4, 4));
    s->setContentSize({kFrame, 32});
    s->setAnchorPoint({0, 0});
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(2, 2), kRed));
    EXPECT_TRUE(near(pixel(32, 2), kGreen));
    EXPECT_TRUE(near(pixel(32, 16), kBlue));
    EXPECT_TRUE(near(pixel(61, 29), kRed));
}

struct ProgressCase {
    const char* name;
    ProgressTimer::Type type;
    float percent;
    // For a bar, `midpoint` is where it grows from and `rate` the axis it grows along: {0, 0.5}
    // with {1, 0} fills from the left edge at full height. For a radial timer, `midpoint` is the
    // centre of the sweep.
    Vec2 midpoint, rate;
    bool reverse;
    // Which quarter of the frame shows the bar: top-left, top-right, bottom-left, bottom-right.
    bool tl, tr, bl, br;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderProgress : public RenderTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(RenderProgress, ShowsThePartOfTheSpriteItShould) {
    const ProgressCase& c = GetParam();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kWhite, kFrame));
    ProgressTimer* p = ProgressTimer::create(sprite);
    p->setType(c.type);
    p->setMidpoint(c.midpoint);
    p->setBarChangeRate(c.rate);
    p->setReverseDirection(c.reverse);
    p->setPercentage(c.percent);
    p->setPosition(kFrame / 2.f, kFrame / 2.f);
    // A child draws whatever the percentage.
    LayerColor* child = LayerColor::create(kRed, 2, 2);
    // Sits at the timer's lower-left corner, away from the four quarter probes.
    p->addChild(child);
    scene_->addChild(p);
    drawFrame();
    // Green tells the white bar (255) from both the black background and the red child (0).
    auto shown = [&](int x, int y) { return pixel(x, y).g > 128; };
    EXPECT_EQ(shown(16, 48), c.tl) << "top left";
    EXPECT_EQ(shown(48, 48), c.tr) << "top right";
    EXPECT_EQ(shown(16, 16), c.bl) << "bottom left";
    EXPECT_EQ(shown(48, 16), c.br) << "bottom right";
    EXPECT_TRUE(near(pixel(1, 1), kRed)) << "the child";
}

// A radial timer sweeps clockwise from the top: 25 percent shows the top-right quarter, 75 percent
// all but the top left. Reversed, 25 percent shows the top left instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderProgress,
    ::testing::Values(
        ProgressCase{"barFromLeft", ProgressTimer::Type::Bar, 50, {0, 0.5f}, {1, 0}, false, true, false, true, false},
        ProgressCase{
            "barFromLeftReversed", ProgressTimer::Type::Bar, 50, {0, 0.5f}, {1, 0}, true, false, true, false, true},
        ProgressCase{"barUp", ProgressTimer::Type::Bar, 50, {0.5f, 0}, {0, 1}, false, false, false, true, true},
        ProgressCase{"barEmpty", ProgressTimer::Type::Bar, 0, {0, 0}, {1, 0}, false, false, false, false, false},
        ProgressCase{
            "radialQuarter", ProgressTimer::Type::Radial, 25, {0.5f, 0.5f}, {1, 1}, false, false, true, false, false},
        ProgressCase{"radialQuarterReversed",
                     ProgressTimer::Type::Radial,
                     25,
                     {0.5f, 0.5f},
                     {1, 1},
                     true,
                     true,
                     false,
                     false,
                     false},
        ProgressCase{"radialThreeQuarters",
                     ProgressTimer::Type::Radial,
                     75,
                     {0.5f, 0.5f},
                     {1, 1},
                     false,
                     false,
                     true,
                     true,
                     true},
        ProgressCase{
            "radialFull", ProgressTimer::Type::Radial, 100, {0.5f, 0.5f}, {1, 1}, false, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ProgressTimerIsAPercentageTargetAndClamps) {
    ProgressTimer* p = ProgressTimer::create(Sprite::createWithTexture(solidTexture(kWhite)));
    // Set through the base interface and read through both types, so the two must share one
    // clamped value.
    PercentageTarget& target = *p;
    target.setPercentage(140);
    EXPECT_FLOAT_EQ(target.getPercentage(), 100);
    target.setPercentage(-3);
    EXPECT_FLOAT_EQ(p->getPercentage(), 0);
}

TEST_F(RenderTest, DrawNodeShapesLandWhereDrawn) {
    DrawNode* d = DrawNode::create();
    d->drawSolidRect({0, 0}, {16, 16}, RgbaF(1, 0, 0, 1));
    d->drawDot({48, 48}, 6, RgbaF(0, 1, 0, 1));
    d->drawSegment({0, 40}, {30, 40}, 2, RgbaF(0, 0, 1, 1));
    // The slanted side runs along y = x - 40, so 58,8 is well inside, clear of the border on all
    // three sides.
    Vec2 tri[] = {{40, 0}, {63, 0}, {63, 23}};
    d->drawPolygon(tri, 3, RgbaF(1, 1, 1, 1), 2, RgbaF(1, 0, 0, 1));
    d->setLineWidth(3);
    d->drawCircle({48, 48}, 14, 0, 32, false, RgbaF(1, 1, 0, 1));
    scene_->addChild(d);
    drawFrame();
    EXPECT_TRUE(near(pixel(8, 8), kRed));
    EXPECT_TRUE(near(pixel(20, 20), kBlack));
    EXPECT_TRUE(near(pixel(48, 48), kGreen));
    EXPECT_TRUE(near(pixel(48, 56), kBlack)) << "outside the dot, inside the ring";
    EXPECT_TRUE(near(pixel(62, 48), {255, 255, 0})) << "on the ring";
    EXPECT_TRUE(near(pixel(15, 40), kBlue));
    EXPECT_TRUE(near(pixel(15, 44), kBlack));
    EXPECT_TRUE(near(pixel(58, 8), kWhite));
    EXPECT_TRUE(near(pixel(52, 0), kRed)) << "the border over the bottom edge";

    // Opacity acts on shapes already recorded, with no need to draw them again; only `clear` drops
    // their vertices.
    d->setOpacity(0);
    drawFrame();
    EXPECT_TRUE(near(pixel(8, 8), kBlack)) << "opacity fades the shapes";
    d->clear();
    EXPECT_EQ(d->getVertexCount(), 0u);
}

} // namespace
