/*
 * Loads a sprite sheet from a PNG and a plist written to a temporary directory, then checks the
 * frames' data and how they look when drawn. Both tests run once for each of two plist key styles,
 * which describe the same frames, so one set of expectations serves both. `SetUp` fills the shared
 * `SpriteFrameCache`, from which the tests fetch frames by name, and `TearDown` empties it again
 * along with the texture cache.
 */
#include "RenderTestSupport.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

#include <fstream>

using namespace eng;
using namespace rendertest;

namespace {

// A 16 x 8 sheet: "upright" is the left 8 x 8 (red over green, halves top and bottom); "turned" is the same picture
// stored a quarter turn clockwise in the right 8 x 8 (so red on the right, green on the left).
std::vector<uint8_t> sheetPixels() {
    // Rows run from the top, four bytes a pixel, giving 16 * 8 * 4 = 512 bytes. A clockwise turn
    // takes the top of the picture to the right, hence red from x = 12 on.
    std::vector<uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgba c = x < 8 ? (y < 4 ? kRed : kGreen) : (x >= 12 ? kRed : kGreen);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return px;
}

constexpr const char* kSheetFrameKeys = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>upright.png</key><dict>
      <key>frame</key><string>{{0,0},{8,8}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{8,8}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{8,0},{8,8}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{12,10}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>art.png</string></dict>
</dict></plist>)";

// Same values as `kSheetFrameKeys` under other key names; change both together, or one run of the
// tests will fail.
constexpr const char* kSheetTextureKeys = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>upright.png</key><dict>
      <key>textureRect</key><string>{{0,0},{8,8}}</string>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>textureRotated</key><false/>
      <key>spriteSourceSize</key><string>{8,8}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>textureRect</key><string>{{8,0},{8,8}}</string>
      <key>spriteOffset</key><string>{2,-1}</string>
      <key>textureRotated</key><true/>
      <key>spriteSourceSize</key><string>{12,10}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>art.png</string></dict>
</dict></plist>)";

class RenderSheet : public RenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip inside the base `SetUp` only returns from that function, so it has to be checked
        // before going on.
        if (IsSkipped())
            return;
        // The cache outlives a test, and both key styles use the same frame names.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        ASSERT_TRUE(writePng(dir_.file("art.png"), 16, 8, sheetPixels()));
        // The temporary stream closes at the end of this statement, so the plist is fully written
        // before it is loaded below. The PNG has to exist by then too, as the plist names it as
        // its texture.
        std::ofstream(dir_.file("art.plist")) << GetParam();
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir_.file("art.plist")));
    }
    // Runs even when `SetUp` skipped or failed, so it must cope with empty caches.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        RenderTest::TearDown();
    }
    TempDir dir_;
};

TEST_P(RenderSheet, FramesReadTheirRectangleTurnAndTrim) {
    SpriteFrame* turned = SpriteFrameCache::getInstance().getSpriteFrameByName("turned.png");
    // Stops the test here on null, as the lines below dereference the frame.
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->getRect(), Rect(8, 0, 8, 8));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(2, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(12, 10));
    EXPECT_EQ(turned->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_TRUE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(dir_.file("art.plist")));
}

TEST_P(RenderSheet, ATurnedTrimmedFrameDrawsUprightAtItsOffset) {
    for (const char* name : {"upright.png", "turned.png"}) {
        Sprite* s = Sprite::createWithSpriteFrameName(name);
        ASSERT_TRUE(s) << name;
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint({0, 0});
        s->setScale(4);
        // Removes the sprite of the previous round, which would otherwise still show beside the
        // new one.
        scene_->removeAllChildren();
        scene_->addChild(s);
        drawFrame();
        // Untrimmed 12 x 10 at scale 4; the 8 x 8 picture sits at (2, -1) from the centre, so it covers x 16..48
        // and y 0..32. The upright frame covers 0..32 both ways.
        bool trimmed = std::string(name) == "turned.png";
        // The centre of 12 x 10 is (6, 5); the offset moves the picture's centre to (8, 4), so it
        // spans 4..12 by 0..8 before the scale of 4.
        int x0 = trimmed ? 16 : 0, y0 = 0;
        EXPECT_TRUE(near(pixel(x0 + 16, y0 + 24), kRed)) << name << ": top half red";
        EXPECT_TRUE(near(pixel(x0 + 16, y0 + 8), kGreen)) << name << ": bottom half green";
        // Row 40 is above both pictures, which end at 32. The probe is at x = 14 for the trimmed
        // frame and x = 38 for the upright one, where -2 alone would fall outside the frame.
        EXPECT_TRUE(near(pixel(x0 - 2 + (trimmed ? 0 : 40), 40), kBlack)) << name << ": nothing outside";
    }
}

// Named by index, because the parameter is a whole plist and test names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(KeyStyles, RenderSheet, ::testing::Values(kSheetFrameKeys, kSheetTextureKeys),
                         [](const auto& info) { return info.index == 0 ? "frameKeys" : "textureKeys"; });

} // namespace
