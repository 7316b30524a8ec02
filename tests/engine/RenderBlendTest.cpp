/*
 * Checks the colours that reach the frame when sprites are blended, flipped, turned, skewed,
 * wrapped past their texture or drawn through the blur and grey shaders. A test builds a small
 * texture, places a sprite of it under `scene_`, calls `drawFrame` and compares single pixels with
 * a colour worked out by hand. The nodes have to be set up before `drawFrame`, because `pixel`
 * looks at the frame already drawn. Texture rows count from the top, while `pixel` and node
 * positions count y from the bottom.
 */
#include "RenderTestSupport.h"

#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

using namespace eng;
using namespace rendertest;

namespace {

// Blend factors for raw pairs, source factor first. {kGlDstColor, kGlZero} gives source times
// background plus nothing, so 128 over 200 becomes 128 * 200 / 255 = 100.
constexpr uint32_t kGlZero = 0, kGlOne = 1, kGlSrcColor = 0x0300, kGlDstColor = 0x0306;

struct BlendCase {
    const char* name;
    Rgba background;
    Rgba texel;
    bool premultipliedTexture;
    uint8_t opacity;
    bool customBlend; // use `blend` instead of what the texture picks
    // Read only when `customBlend` is set; the other cases leave it as {}.
    BlendFunc blend;
    // Source times its factor plus background times its factor. For half white over red, red is
    // 128 + 255 * 127 / 255 = 255, while green and blue are 128 + 0.
    Rgba expected;
};

// googletest finds this overload by argument type, so it must stay in the namespace of BlendCase.
// A failure then prints the case name instead of the raw bytes of the struct.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderBlend : public RenderTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RenderBlend, SpriteOverBackground) {
    const BlendCase& c = GetParam();
    scene_->addChild(LayerColor::create(c.background, kFrame, kFrame));
    Sprite* s = Sprite::createWithTexture(solidTexture(c.texel), Rect(0, 0, 4, 4));
    // The 4-pixel rectangle grows to the whole frame, so the centre probe sees sprite and
    // background blended.
    s->setScale(kFrame / 4.f);
    s->setPosition(kFrame / 2.f, kFrame / 2.f);
    s->setOpacity(c.opacity);
    if (c.customBlend)
        s->setBlendFunc(c.blend);
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(kFrame / 2, kFrame / 2), c.expected));
}

// `solidTexture` makes premultiplied textures; a half-transparent white is stored as 128,128,128,128.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBlend,
    ::testing::Values(
        BlendCase{"premultipliedHalfWhiteOverRed", kRed, {128, 128, 128, 128}, true, 255, false, {}, {255, 128, 128}},
        // Opacity multiplies the colour too, as the texture is premultiplied.
        BlendCase{"premultipliedAtHalfOpacity", kBlack, kWhite, true, 128, false, {}, {128, 128, 128}},
        BlendCase{"additiveGreenOnRed", kRed, kGreen, true, 255, true, BlendFunc::kAdditive, {255, 255, 0}},
        BlendCase{"rawMultiply", {200, 100, 50}, {128, 255, 0}, true, 255, true, {kGlDstColor, kGlZero}, {100, 100, 0}},
        BlendCase{"rawSourceColourOnly", {10, 20, 30}, {0, 0, 255}, true, 255, true, {kGlOne, kGlZero}, kBlue},
        BlendCase{
            "rawSourceColourSquared", kBlack, {128, 255, 0}, true, 255, true, {kGlSrcColor, kGlZero}, {64, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, StraightAlphaTextureBlendsBySourceAlpha) {
    scene_->addChild(LayerColor::create(kRed, kFrame, kFrame));
    // The final `false` marks the colour as not yet multiplied by alpha, so the blend has to do
    // it: blue gives 255 * 128 / 255 = 128 and the red below keeps 255 * 127 / 255 = 127.
    Texture2D* t = makeTexture(
        4, 4, [](int, int) { return Rgba(0, 0, 255, 128); }, false);
    Sprite* s = Sprite::createWithTexture(t);
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::kAlphaNonPremultiplied);
    // Source alpha already scales the colour while blending; letting opacity scale RGB as well
    // would darken the sprite twice.
    EXPECT_FALSE(s->isOpacityModifyRGB());
    s->setScale(kFrame / 4.f);
    s->setPosition(kFrame / 2.f, kFrame / 2.f);
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), {127, 0, 128}));
}

// A picture with red on the left half and green on the right, blue in the bottom-right quarter.
Texture2D* quarters() {
    return makeTexture(8, 8, [](int x, int y) {
        // Tested first, because this corner also lies in the green half.
        if (x >= 4 && y >= 4)
            return kBlue;
        return x < 4 ? kRed : kGreen;
    });
}

struct OrientationCase {
    const char* name;
    bool flipX, flipY;
    float rotation;
    Rgba topLeft, bottomRight;
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderOrientation : public RenderTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(RenderOrientation, FlipsAndTurnsMovePixels) {
    const OrientationCase& c = GetParam();
    Sprite* s = Sprite::createWithTexture(quarters());
    s->getTexture()->setAliasTexParameters();
    s->setScale(kFrame / 8.f);
    s->setPosition(kFrame / 2.f, kFrame / 2.f);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    s->setRotation(c.rotation);
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(8, 56), c.topLeft)) << "top left";
    EXPECT_TRUE(near(pixel(56, 8), c.bottomRight)) << "bottom right";
}

// The corners are red and green on top, red and blue below. flipX swaps the columns, so green
// comes to the top left and red to the bottom right. flipY swaps the rows, so the top left is red
// again, but the bottom right turns from blue to green.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOrientation,
    ::testing::Values(
        OrientationCase{"plain", false, false, 0, kRed, kBlue}, OrientationCase{"flipX", true, false, 0, kGreen, kRed},
        OrientationCase{"flipY", false, true, 0, kRed, kGreen}, OrientationCase{"both", true, true, 0, kBlue, kRed},
        // Clockwise on screen: the bottom-left red quarter comes to the top left, the green one to the bottom right.
        OrientationCase{"turnedClockwise", false, false, 90, kRed, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, SkewAndTurnAboutYChangeTheShape) {
    Sprite* s = Sprite::createWithTexture(solidTexture(kWhite), Rect(0, 0, 4, 4));
    s->setScale(8);
    s->setPosition(32, 32);
    s->setSkewX(45); // the top edge shifts right by its height
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(44, 44), kWhite));
    // The square is 32 wide and skews about its centre. Row 44 is 12 above that, so it moves from
    // 16..48 to 28..60 and leaves x = 20 bare.
    EXPECT_TRUE(near(pixel(20, 44), kBlack));

    s->setSkewX(0);
    s->setRotation3D({0, 60, 0}); // cos 60 = half as wide
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 32), kWhite));
    // Half of 32 is 16, so the square now spans 24..40; 23 and 41 lie just outside it.
    EXPECT_TRUE(near(pixel(23, 32), kBlack));
    EXPECT_TRUE(near(pixel(41, 32), kBlack));
}

struct WrapCase {
    const char* name;
    Texture2D::Wrap wrap;
    Rgba secondCopy; // what shows where the rectangle runs past the picture
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderWrap : public RenderTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(RenderWrap, RectanglesPastThePictureFollowTheWrapMode) {
    // Red then green, left to right; the sprite shows twice the picture's width.
    Texture2D* t = makeTexture(4, 4, [](int x, int) { return x < 2 ? kRed : kGreen; });
    t->setTexParameters(Texture2D::kNearest, Texture2D::kNearest, GetParam().wrap, GetParam().wrap);
    Sprite* s = Sprite::createWithTexture(t, Rect(0, 0, 8, 4));
    s->setAnchorPoint({0, 0});
    // One texel becomes 8 x 16 pixels, so the first copy of the picture ends at x = 32.
    s->setScale(8, 16);
    scene_->addChild(s);
    drawFrame();
    EXPECT_TRUE(near(pixel(4, 32), kRed));
    // x = 36 is texel 4, the first one past the picture. Repeating starts again at red texel 0;
    // mirroring and clamping both show green texel 3.
    EXPECT_TRUE(near(pixel(36, 32), GetParam().secondCopy));
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderWrap,
                         ::testing::Values(WrapCase{"repeat", Texture2D::kRepeat, kRed},
                                           WrapCase{"mirrored", Texture2D::kMirroredRepeat, kGreen},
                                           WrapCase{"clamp", Texture2D::kClampToEdge, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, BlurSpreadsALineAndRadiusZeroKeepsIt) {
    Texture2D* t = makeTexture(kFrame, kFrame, [](int x, int) { return x == kFrame / 2 ? kWhite : kBlack; });
    t->setAliasTexParameters();
    Sprite* s = Sprite::createWithTexture(t);
    s->setAnchorPoint({0, 0});
    // A state of its own, because the test changes its uniforms between frames.
    ShaderState* blur = ShaderState::create(Shader::blur());
    blur->setUniform("u_resolution", Vec2(kFrame, kFrame));
    blur->setUniform("u_blurRadius", 16.f);
    blur->setUniform("u_sampleNum", 4.f);
    s->setShaderState(blur);
    scene_->addChild(s);
    drawFrame();
    Rgba centre = pixel(kFrame / 2, 32), near4 = pixel(kFrame / 2 + 4, 32), far = pixel(kFrame / 2 + 20, 32);
    EXPECT_GT(centre.r, 0);
    // The white line is averaged with black neighbours, so it must be dimmer than 255 but not
    // gone.
    EXPECT_LT(centre.r, 255);
    EXPECT_GT(near4.r, 0) << "taps 4 texels away pick the line up";
    EXPECT_EQ(far.r, 0) << "nothing reaches beyond the radius";

    // The sprite still uses this state, so the next frame picks the new value up. At radius 0 the
    // taps fall on one texel and the picture comes back unblurred.
    blur->setUniform("u_blurRadius", 0.f);
    drawFrame();
    EXPECT_TRUE(near(pixel(kFrame / 2, 32), kWhite));
    EXPECT_TRUE(near(pixel(kFrame / 2 + 4, 32), kBlack));
}

TEST_F(RenderTest, GreyShaderKeepsBrightness) {
    Sprite* s = Sprite::createWithTexture(solidTexture(kGreen), Rect(0, 0, 4, 4));
    s->setScale(16);
    s->setAnchorPoint({0, 0});
    s->setShaderState(ShaderState::shared(Shader::grayscale()));
    scene_->addChild(s);
    drawFrame();
    // Green weighs about 0.59 in the usual brightness sum, and 0.587 * 255 is about 150; a plain
    // average of the channels would give 85.
    EXPECT_TRUE(near(pixel(32, 32), {150, 150, 150}));
}

} // namespace
