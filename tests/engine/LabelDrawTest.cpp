// What a label draws: its quads headless, and its pixels when a GL context can be made.
#include "RenderTestSupport.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/FontFiles.h"
#include "engine/render/GLContext.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/scene/View.h"

#include <gtest/gtest.h>

using namespace eng;

// Labels are handed to the autorelease pool; each test lets go of its own.
class LabelDraw : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

namespace {

constexpr float kSize = 32;

float minX(const Quad& q) {
    return std::min(q.bl.pos.x, q.tl.pos.x);
}

} // namespace

TEST_F(LabelDraw, EffectsAreExtraQuadsOfTheSamePageUnderTheFill) {
    Ptr<Label> label = Label::createWithSystemFont("Go go", fonts::kHeadingName, kSize);
    label->enableOutline(Rgba(0x6B, 0x3E, 0x1E), 3);
    label->enableShadow(Rgba(0, 0, 0, 128), {2, -2}, 0);
    label->enableUnderline();
    const std::size_t glyphs = 4; // the space has no quad

    const auto& batches = label->getBatches();
    ASSERT_EQ(batches.size(), 4u); // shadow, outline, fill, underline
    for (const auto& b : batches)
        EXPECT_EQ(b.page, 0); // one texture: the renderer can draw it all in one call
    EXPECT_EQ(batches[0].quads.size(), glyphs);
    EXPECT_EQ(batches[1].quads.size(), glyphs);
    EXPECT_EQ(batches[2].quads.size(), glyphs);
    EXPECT_EQ(batches[3].quads.size(), 1u);

    // The outline is wider than the fill and the shadow sits down and to the right of the outline.
    const Quad& shadow = batches[0].quads[0];
    const Quad& outline = batches[1].quads[0];
    const Quad& fill = batches[2].quads[0];
    EXPECT_LT(outline.bl.pos.x, fill.bl.pos.x);
    EXPECT_GT(outline.tr.pos.x, fill.tr.pos.x);
    EXPECT_FLOAT_EQ(shadow.bl.pos.x, outline.bl.pos.x + 2);
    EXPECT_FLOAT_EQ(shadow.bl.pos.y, outline.bl.pos.y - 2);
    EXPECT_EQ(outline.bl.color, Rgba(0x6B, 0x3E, 0x1E, 255));

    label->disableEffect();
    EXPECT_EQ(label->getBatches().size(), 1u);
}

float width(const Quad& q) {
    return q.br.pos.x - q.bl.pos.x;
}

// The box that holds every quad of a batch.
Rect bounds(const std::vector<Quad>& quads) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Quad& q : quads)
        for (const Vertex& v : {q.bl, q.br, q.tl, q.tr}) {
            x0 = std::min(x0, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            x1 = std::max(x1, v.pos.x);
            y1 = std::max(y1, v.pos.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(LabelDraw, GlowBoldStrikeAndABlurredShadowEachLeaveTheirMark) {
    auto make = [] { return Ptr<Label>(Label::createWithSystemFont("Hi", fonts::kBodyName, kSize)); };
    Ptr<Label> plain = make();
    ASSERT_EQ(plain->getBatches().size(), 1u);
    const std::vector<Quad> fill = plain->getBatches()[0].quads;
    ASSERT_EQ(fill.size(), 2u);
    const Rect fillBox = bounds(fill);
    const float baseline = plain->getLayout().lines.at(0).origin.y;

    // Glow: soft copies of each glyph, in its hue, spread past the fill on every side and drawn under it.
    Ptr<Label> glow = make();
    glow->enableGlow(Rgba(255, 255, 0, 255));
    ASSERT_EQ(glow->getBatches().size(), 2u);
    const auto& halo = glow->getBatches()[0].quads;
    EXPECT_GT(halo.size(), fill.size());
    EXPECT_EQ(halo.size() % fill.size(), 0u);
    const Rgba haloColour = halo[0].bl.color;
    EXPECT_GT(haloColour.r, 0);
    EXPECT_EQ(haloColour.r, haloColour.g);
    EXPECT_EQ(haloColour.b, 0);
    const Rect haloBox = bounds(halo);
    EXPECT_LT(haloBox.getMinX(), fillBox.getMinX());
    EXPECT_GT(haloBox.getMaxX(), fillBox.getMaxX());
    EXPECT_LT(haloBox.getMinY(), fillBox.getMinY());
    EXPECT_GT(haloBox.getMaxY(), fillBox.getMaxY());

    // Bold: the glyphs themselves are rasterised wider.
    Ptr<Label> bold = make();
    bold->enableBold();
    ASSERT_EQ(bold->getBatches().size(), 1u);
    EXPECT_GT(width(bold->getBatches()[0].quads[0]), width(fill[0]));

    // Strike-through: one bar across the line, between the baseline and the tops of the letters.
    Ptr<Label> strike = make();
    strike->enableStrikethrough();
    ASSERT_EQ(strike->getBatches().size(), 2u);
    ASSERT_EQ(strike->getBatches()[1].quads.size(), 1u);
    const Rect bar = bounds(strike->getBatches()[1].quads);
    EXPECT_GT(bar.getMinY(), baseline);
    EXPECT_LT(bar.getMaxY(), fillBox.getMaxY());
    EXPECT_NEAR(bar.size.width, strike->getLayout().lines[0].width, 0.01f);

    // With an underline too, the underline wins: one bar, below the baseline.
    Ptr<Label> both = make();
    both->enableStrikethrough();
    both->enableUnderline();
    EXPECT_FALSE(both->isEffectEnabled(Label::Effect::Strikethrough));
    ASSERT_EQ(both->getBatches().size(), 2u);
    ASSERT_EQ(both->getBatches()[1].quads.size(), 1u);
    EXPECT_LT(bounds(both->getBatches()[1].quads).getMaxY(), baseline);

    // A shadow's blur spreads soft copies around the one a sharp shadow has.
    Ptr<Label> sharp = make();
    sharp->enableShadow(Rgba(0, 0, 0, 255), {2, -2}, 0);
    Ptr<Label> blurred = make();
    blurred->enableShadow(Rgba(0, 0, 0, 255), {2, -2}, 6);
    const auto& hard = sharp->getBatches().at(0).quads;
    const auto& soft = blurred->getBatches().at(0).quads;
    EXPECT_EQ(hard.size(), fill.size());
    EXPECT_GT(soft.size(), hard.size());
    EXPECT_GT(bounds(soft).size.width, bounds(hard).size.width + 4);
    EXPECT_LT(soft[0].bl.color.a, hard[0].bl.color.a) << "each soft copy is fainter";
}

TEST_F(LabelDraw, ColoursArePremultipliedAndFollowNodeTintAndLetters) {
    Ptr<Label> label = Label::createWithSystemFont("ab", fonts::kBodyName, kSize);
    label->setTextColor(Rgba(255, 200, 0, 255));
    label->setOpacity(128);
    label->setColor(Rgb{255, 0, 255});
    const Rgba c = label->getBatches().at(0).quads.at(0).bl.color;
    EXPECT_EQ(c.a, 128);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 0); // green tinted away by the node colour
    EXPECT_EQ(c.b, 0);

    label->setLetterVisible(0, false);
    label->setLetterColor(1, Rgba(0, 0, 255, 255));
    const auto& quads = label->getBatches().at(0).quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].bl.color, Rgba(0, 0, 128, 128));
}

TEST_F(LabelDraw, ItalicsSlantTheTopsOfTheQuads) {
    Ptr<Label> label = Label::createWithSystemFont("l", fonts::kBodyName, kSize);
    const Quad upright = label->getBatches().at(0).quads.at(0);
    label->enableItalics();
    const Quad slanted = label->getBatches().at(0).quads.at(0);
    EXPECT_GT(slanted.tl.pos.x - slanted.bl.pos.x, 2.f);
    EXPECT_FLOAT_EQ(upright.tl.pos.x, upright.bl.pos.x);
    EXPECT_GE(minX(slanted), minX(upright) - 2.f); // the slant pivots on the baseline
}

TEST_F(LabelDraw, WhiteTextWithDarkOutlineReachesThePixels) {
    // Small enough to fit the drawing tests' shared context.
    constexpr int kFrame = 64;
    std::string error;
    GLContext* context = rendertest::sharedContext(error);
    if (!context)
        GTEST_SKIP() << "no GL context: " << error;

    View view;
    view.setFrameSize({kFrame, kFrame});
    view.setDesignResolutionSize(kFrame, kFrame, ResolutionPolicy::ExactFit);
    Renderer renderer;
    Ptr<Label> label = Label::createWithSystemFont("88", fonts::kHeadingName, 26);
    label->enableOutline(Rgba(0x20, 0x10, 0x40), 3);
    label->setPosition(kFrame / 2.f, kFrame / 2.f);
    renderer.beginFrame(view);
    label->visit(renderer, renderer.projection(), kTransformDirty);
    renderer.endFrame();
    EXPECT_EQ(renderer.lastFrame().drawCalls, 1); // outline and fill in one batch

    std::vector<unsigned char> pixels(static_cast<std::size_t>(kFrame) * kFrame * 4);
    context->readPixels(0, 0, kFrame, kFrame, pixels.data());
    const unsigned char* corner = pixels.data();
    int white = 0, dark = 0;
    const Rect box = label->getBoundingBox();
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kFrame + x) * 4];
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
            dark += p[0] < 0x30 && p[1] < 0x20 && p[2] > 0x30 && p[2] < 0x50;
            // Rows come from the top; nothing lands outside the label's box.
            const Vec2 design{x + 0.5f, kFrame - y - 0.5f};
            if (!box.containsPoint(design)) {
                ASSERT_TRUE(std::equal(p, p + 3, corner)) << x << "," << y;
            }
        }
    EXPECT_GT(white, 40) << "the fill";
    EXPECT_GT(dark, 40) << "the outline";
    FontAtlas::releaseAllTextures(); // their GL names die with this context
}
