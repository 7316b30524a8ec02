// Screen shots of the framework's tools: what they draw, what they are named, and when the caller hears of them.

#include "PictureFixture.h"

#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <filesystem>

namespace {

// Points the writable path at a new temporary folder for each test, so that shots are numbered
// from one whatever earlier runs saved, and nothing is left on disk. The scene and the GL check
// come from the base fixture.
class ScreenShotTest : public qbtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-shot-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the folder's real name can be read from
        // the pattern only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        previous_ = eng::files::getWritablePath();
        eng::files::setWritablePath(dir_);
    }
    void TearDown() override {
        // The earlier path comes back before the folder it was replaced by is deleted.
        eng::files::setWritablePath(previous_);
        std::filesystem::remove_all(dir_);
        PictureTest::TearDown();
    }
    // The colour at the middle of a shot, top row first as read back.
    static eng::Rgba middle(eng::RenderTexture* texture) {
        std::vector<uint8_t> rgba = texture->readPixels();
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        // Four bytes per pixel in packed rows: for a 160 x 160 shot this is (80 * 160 + 80) * 4 =
        // 51520.
        std::size_t i =
            (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w / 2)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    std::string dir_, previous_;
};

} // namespace

TEST_F(ScreenShotTest, ShotsDrawTheSceneOrANodeAndSavedOnesAreNumberedFromOne) {
    scene_->addChild(eng::LayerColor::create({200, 0, 0, 255}));
    // A first draw finds out whether there is a GL context at all; the shots below need one.
    if (!draw())
        GTEST_SKIP() << "no GL context";

    std::vector<std::string> heard;
    // Records every call, so both the number of calls and the paths can be checked. The callback
    // has run by the time screenShot returns, and it runs for unsaved shots too.
    auto done = [&](eng::RenderTexture*, const std::string& path) { heard.push_back(path); };
    eng::Ptr<eng::RenderTexture> plain = zq::Tools::screenShot(false, done);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getPixelsWide(), kFrame);
    EXPECT_EQ(middle(plain.get()), (eng::Rgba{200, 0, 0, 255}));
    ASSERT_EQ(heard, std::vector<std::string>{""});

    // A node of its own: an empty one leaves the cleared texture, transparent black.
    eng::Ptr<eng::Node> empty = eng::Node::create();
    eng::Ptr<eng::RenderTexture> blank = zq::Tools::screenShot(true, done, empty.get());
    EXPECT_EQ(middle(blank.get()), (eng::Rgba{0, 0, 0, 0}));
    // This is the third shot but the second saved one, so it gets number 2: the unsaved shot used
    // up no number.
    zq::Tools::screenShot(true, done);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], dir_ + "ScreenShot_0001.png");
    EXPECT_EQ(heard[2], dir_ + "ScreenShot_0002.png");
    EXPECT_TRUE(std::filesystem::exists(heard[2]));

    // A given texture counts its own files.
    eng::Ptr<eng::RenderTexture> given = eng::RenderTexture::create(8, 8);
    // The caller's own texture is drawn into and handed back, and no new one is made.
    EXPECT_EQ(zq::Tools::screenShot(given.get(), true, done), given.get());
    EXPECT_EQ(heard.back(), dir_ + "ScreenShot_0001.png");
}

TEST(FrameworkToolsPoints, FlippingUsesTheConfiguredDesignHeight) {
    zq::GlobleConfig& config = zq::GlobleConfig::getInstance();
    eng::Size before = config.getDesignResolutionSize();
    config.setDesignResolutionSize({100, 300});
    // y is measured from the other edge: 300 - 10 = 290, while x stays as it is.
    EXPECT_EQ(zq::Tools::ConvertPointFromGL({5, 10}), (eng::Vec2{5, 290}));
    // The configuration is shared by the whole process, so the old size is put back for later
    // tests.
    config.setDesignResolutionSize(before);
}
