/*
 * Checks pictures on their way between files, textures and drawn frames. The RenderImage tests set
 * up no GL context: they write small files with SDL_image, then look at the header, the decoded
 * bytes and the handling of absent files. The RenderTest ones draw layers into a RenderTexture or
 * the running scene and read the result back as bytes, through a saved PNG or from the frame. Row
 * order matters throughout: node positions and pixel() count y from the bottom, while the byte
 * arrays begin with the top row.
 */
#include "RenderTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

using namespace eng;
using namespace rendertest;

namespace {

// Writes a small picture with SDL_image: 6 x 4, red on the left half, blue on the right.
bool writePicture(const std::string& path, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    // Columns 3 to 5 over the full height, painted over the red fill.
    SDL_Rect right{3, 0, 3, 4};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    constexpr int kQuality = 100;
    // Both SDL_image savers return 0 on success. JPEG is lossy even at this quality, so its
    // colours should not be compared exactly.
    bool ok = (jpeg ? IMG_SaveJPG(s, path.c_str(), kQuality) : IMG_SavePNG(s, path.c_str())) == 0;
    SDL_FreeSurface(s);
    return ok;
}

TEST(RenderImage, SizeComesFromTheHeaderAndKindFromTheContent) {
    TempDir dir;
    // Names lie on purpose: the content decides.
    ASSERT_TRUE(writePicture(dir.file("really-a-jpeg.png"), true));
    ASSERT_TRUE(writePicture(dir.file("really-a-png.jpg"), false));
    std::string notPicture = dir.file("notes.png");
    FILE* f = std::fopen(notPicture.c_str(), "w");
    std::fputs("hello", f);
    std::fclose(f);

    ImageInfo jpeg = readImageInfo(dir.file("really-a-jpeg.png"));
    ImageInfo png = readImageInfo(dir.file("really-a-png.jpg"));
    EXPECT_EQ(jpeg.kind, ImageKind::Jpeg);
    EXPECT_EQ(png.kind, ImageKind::Png);
    for (const ImageInfo& i : {jpeg, png}) {
        EXPECT_EQ(i.width, 6);
        EXPECT_EQ(i.height, 4);
    }
    // Text under a picture's name gives Unknown, and the loader then answers null instead of an
    // empty texture.
    EXPECT_EQ(readImageInfo(notPicture).kind, ImageKind::Unknown);
    EXPECT_EQ(Texture2D::createWithFile(notPicture), nullptr);
}

TEST(RenderImage, LoadingDecodesNothingUntilAskedAndPremultiplies) {
    TempDir dir;
    std::string path = dir.file("half.png");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL surfaces hold straight alpha, so the file stores 200, 100, 50 as they are and any
        // scaling seen later comes from the loader.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 128));
        ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    Ptr<Texture2D> t = Texture2D::createWithFile(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    EXPECT_FALSE(t->isUploaded());
    // A sprite made and placed in a tree, as headless play does, uploads nothing.
    Ptr<Sprite> s = Sprite::createWithTexture(t);
    s->setPosition(3, 3);
    EXPECT_FALSE(t->isUploaded());
    const auto& px = t->pixels();
    ASSERT_EQ(px.size(), 8u);
    // Each channel is scaled by 128 / 255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1. The
    // margin of 1 allows rounding either way; alpha itself must stay exact.
    EXPECT_NEAR(px[0], 100, 1);
    EXPECT_NEAR(px[1], 50, 1);
    EXPECT_NEAR(px[2], 25, 1);
    EXPECT_EQ(px[3], 128);
    // This test has no fixture whose TearDown would drain the pool.
    AutoreleasePool::drain();
}

TEST(RenderImage, MissingPicturesAreNotedAndLoggedOnce) {
    // The list of missing names outlives a test, so it is emptied before and after.
    missing::clear();
    int warnings = 0;
    // The sink holds a reference to the local counter, so it has to be taken out before the test
    // returns. Matching on the name keeps unrelated warnings out of the count.
    log::setSink([&](log::Level level, std::string_view text) {
        if (level == log::Level::Warn && text.find("no/such/picture.png") != std::string_view::npos)
            ++warnings;
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextureCache::getInstance().addImage("no/such/picture.png"), nullptr);
        EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    }
    log::setSink(nullptr);
    // Three rounds through two entry points make six requests, yet one warning and one entry.
    EXPECT_EQ(warnings, 1);
    auto names = missing::all();
    EXPECT_EQ(std::count(names.begin(), names.end(), "no/such/picture.png"), 1);
    missing::clear();
}

TEST_F(RenderTest, RenderTextureSavesAPngThatLoadsBackTheSame) {
    TempDir dir;
    Ptr<RenderTexture> rt = RenderTexture::create(16, 8);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 1));
    Ptr<LayerColor> left = LayerColor::create(kRed, 8, 8);
    Ptr<LayerColor> top = LayerColor::create(kGreen, 16, 2);
    // Rows 6 and 7 from the bottom, which are rows 0 and 1 of the saved picture.
    top->setPosition(0, 6);
    rt->drawNode(left);
    rt->drawNode(top);
    rt->end();

    std::string path = dir.file("shot.png");
    ASSERT_TRUE(rt->saveToFile(path));
    Ptr<Texture2D> back = Texture2D::createWithFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->getPixelsWide(), 16);
    ASSERT_EQ(back->getPixelsHigh(), 8);
    auto at = [&](int x, int y) { // y from the top, as pictures go
        const auto& p = back->pixels();
        // Four bytes a pixel, 16 pixels a row: (12, 5) starts at (5 * 16 + 12) * 4 = 368.
        std::size_t i = (static_cast<std::size_t>(y) * 16 + static_cast<std::size_t>(x)) * 4;
        return Rgba(p[i], p[i + 1], p[i + 2], p[i + 3]);
    };
    EXPECT_EQ(at(0, 0), kGreen) << "the top rows are the ones drawn highest";
    EXPECT_EQ(at(3, 5), kRed);
    EXPECT_EQ(at(12, 5), kBlack);
    // The direct read-back has the same row order and bytes as the file that was saved and loaded.
    EXPECT_EQ(rt->readPixels(), back->pixels());
}

TEST_F(RenderTest, RenderTextureSpriteShowsItUpright) {
    Ptr<RenderTexture> rt = RenderTexture::create(kFrame, kFrame);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 1));
    Ptr<LayerColor> top = LayerColor::create(kRed, kFrame, kFrame / 2);
    top->setPosition(0, kFrame / 2);
    rt->drawNode(top);
    rt->end();
    // Centred on the frame, the texture covers it exactly, so frame and texture coordinates agree.
    // Row 56 falls in the red upper half, row 8 in the black lower one.
    rt->setPosition(kFrame / 2, kFrame / 2);
    scene_->addChild(rt);
    drawFrame();
    EXPECT_TRUE(near(pixel(32, 56), kRed));
    EXPECT_TRUE(near(pixel(32, 8), kBlack));
}

TEST_F(RenderTest, DrawingARenderTextureIntoItselfReadsWhatItHeld) {
    // Shifting the texture's own picture right by half: defined, because the batch samples a copy.
    Ptr<RenderTexture> rt = RenderTexture::create(kFrame, kFrame);
    ASSERT_TRUE(rt->beginWithClear(0, 0, 0, 1));
    Ptr<LayerColor> left = LayerColor::create(kRed, kFrame / 2, kFrame);
    rt->drawNode(left);
    rt->end();
    Ptr<Sprite> self = Sprite::createWithTexture(rt->getTexture());
    self->setFlippedY(true);
    // Centred on the right edge, the sprite covers x from 32 to 96, so its red left half lands on
    // 32 to 63.
    self->setPosition(kFrame, kFrame / 2);
    // Plain begin() keeps the earlier picture; a clear here would wipe the red that the sprite is
    // to sample.
    ASSERT_TRUE(rt->begin());
    rt->drawNode(self);
    rt->end();
    auto px = rt->readPixels();
    // Reads the first row alone, which is enough because the picture does not vary with y. Column
    // 10 keeps its old red; column 40 shows what was at column 8.
    auto at = [&](int x) { return Rgba(px[x * 4], px[x * 4 + 1], px[x * 4 + 2]); };
    EXPECT_EQ(at(10), kRed);
    EXPECT_EQ(at(40), kRed);
}

TEST_F(RenderTest, ScreenshotDrawsTheRunningSceneAtTheFrameSize) {
    TempDir dir;
    scene_->addChild(LayerColor::create(kBlue, kFrame, kFrame / 4));
    std::string path = dir.file("frame.png");
    // No frame has been drawn before this call, so the picture has to come from a drawing of its
    // own.
    ASSERT_TRUE(renderSceneToPng(path));
    Ptr<Texture2D> shot = Texture2D::createWithFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPixelsWide(), kFrame);
    EXPECT_EQ(shot->getPixelsHigh(), kFrame);
    const auto& p = shot->pixels();
    // The last of 64 rows starts at byte 63 * 64 * 4 = 16128; the blue strip fills the lowest 16
    // rows.
    std::size_t bottomRow = static_cast<std::size_t>(kFrame - 1) * kFrame * 4;
    EXPECT_EQ(Rgba(p[bottomRow], p[bottomRow + 1], p[bottomRow + 2]), kBlue);
    EXPECT_EQ(Rgba(p[0], p[1], p[2]), kBlack);
}

} // namespace
