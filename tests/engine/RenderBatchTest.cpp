#include "RenderTestSupport.h"

#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

enum class Mix {
    OneTexture,       // all sprites share a texture
    AtlasFrames,      // different rectangles of one atlas
    Alternating,      // two textures, one after the other
    NinePictures,     // nine textures in turn: one more than a batch has units
    OwnProgram,       // two textures alternating under a program of their own
    AlternatingBlend, // one texture, blending alternates
    LayersAndShapes,  // untextured colour layers and draw nodes share the white texture
};

struct BatchCase {
    const char* name;
    Mix mix;
    int count;
    int drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderBatch : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RenderBatch, DrawCallsFollowSharedState) {
    const BatchCase& c = GetParam();
    Ptr<Texture2D> a = solidTexture(kRed, 16), b = solidTexture(kGreen, 16);
    std::vector<Ptr<Texture2D>> nine;
    for (int k = 0; k < 9; ++k)
        nine.emplace_back(solidTexture(Rgba(static_cast<uint8_t>(k * 20), 0, 0), 4));
    for (int i = 0; i < c.count; ++i) {
        Node* n = nullptr;
        switch (c.mix) {
        case Mix::OneTexture: n = Sprite::createWithTexture(a); break;
        case Mix::AtlasFrames: n = Sprite::createWithTexture(a, Rect(static_cast<float>(i % 4) * 4, 0, 4, 4)); break;
        case Mix::Alternating: n = Sprite::createWithTexture(i % 2 ? b : a); break;
        case Mix::NinePictures: n = Sprite::createWithTexture(nine[static_cast<std::size_t>(i % 9)]); break;
        case Mix::OwnProgram: {
            Sprite* s = Sprite::createWithTexture(i % 2 ? b : a);
            s->setShaderState(ShaderState::shared(Shader::grayscale()));
            n = s;
            break;
        }
        case Mix::AlternatingBlend: {
            Sprite* s = Sprite::createWithTexture(a);
            if (i % 2)
                s->setBlendFunc(BlendFunc::kAdditive);
            n = s;
            break;
        }
        case Mix::LayersAndShapes:
            if (i % 2) {
                n = LayerColor::create(kBlue, 4, 4);
            } else {
                DrawNode* d = DrawNode::create();
                d->drawSolidRect({0, 0}, {3, 3}, RgbaF(1, 1, 1, 1));
                d->setBlendFunc(BlendFunc::kAlphaNonPremultiplied);
                n = d;
            }
            break;
        }
        // Different places and turns: transforms never break a batch.
        n->setPosition(static_cast<float>(i % kFrame), static_cast<float>(i / kFrame));
        n->setRotation(static_cast<float>(i));
        scene_->addChild(n);
    }
    drawFrame();
    EXPECT_EQ(stats().drawCalls, c.drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderBatch,
                         ::testing::Values(BatchCase{"oneTexture", Mix::OneTexture, 500, 1},
                                           BatchCase{"atlasFrames", Mix::AtlasFrames, 500, 1},
                                           // The plain program takes up to eight pictures into one call.
                                           BatchCase{"alternatingTextures", Mix::Alternating, 6, 1},
                                           BatchCase{"ninePictures", Mix::NinePictures, 9, 2},
                                           BatchCase{"ownProgram", Mix::OwnProgram, 6, 6},
                                           BatchCase{"alternatingBlend", Mix::AlternatingBlend, 6, 6},
                                           BatchCase{"layersAndShapes", Mix::LayersAndShapes, 10, 1},
                                           // 16-bit indices: past 16383 quads a second call starts.
                                           BatchCase{"overflow", Mix::OneTexture, 20000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, StatsCountQuadsOfTheLastFrame) {
    Ptr<Texture2D> t = solidTexture(kRed);
    for (int i = 0; i < 3; ++i)
        scene_->addChild(Sprite::createWithTexture(t));
    scene_->addChild(LayerColor::create(kBlue, 4, 4));
    drawFrame();
    EXPECT_EQ(stats().quads, 4);
    EXPECT_EQ(stats().drawCalls, 2); // the colour layer blends unpremultiplied
}

// One call over several pictures: each quad still shows its own picture, in drawing order, with its colour.
TEST_F(RenderTest, EachQuadOfAManyPictureBatchShowsItsOwnPicture) {
    const Rgba colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int k = 0; k < 4; ++k) {
        Sprite* s = Sprite::createWithTexture(solidTexture(colours[k], 8));
        s->setPosition(8.f + 16.f * static_cast<float>(k), 8.f);
        scene_->addChild(s);
    }
    Sprite* tinted = Sprite::createWithTexture(solidTexture(kWhite, 8));
    tinted->setColor({0, 255, 0});
    tinted->setPosition(8, 40);
    scene_->addChild(tinted);
    Sprite* over = Sprite::createWithTexture(solidTexture(kBlue, 8));
    over->setPosition(10, 40); // drawn later, so it covers most of the tinted one
    scene_->addChild(over);
    drawFrame();
    EXPECT_EQ(stats().drawCalls, 1);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(near(pixel(8 + 16 * k, 8), colours[k])) << k;
    EXPECT_TRUE(near(pixel(5, 40), kGreen));
    EXPECT_TRUE(near(pixel(12, 40), kBlue));
}

} // namespace
