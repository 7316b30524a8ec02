// Bitmap fonts: reading the ".fnt" subset and laying text out with it.
#include "RenderTestSupport.h"
#include "engine/core/Missing.h"
#include "engine/render/FontBitmap.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace eng;

// Labels are handed to the autorelease pool; each test lets go of its own.
class LabelBitmapFont : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

namespace {
// The test data directory is put in front as a string. Page files are looked up beside the font
// file, so the first test expects the same prefix on the ".png".
const std::string kDigits = std::string(QB_TEST_DATA) + "/fonts/digits.fnt";
}

TEST_F(LabelBitmapFont, ReadsMetricsGlyphsKerningAndPages) {
    FontBitmap* font = FontBitmap::get(kDigits);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getNativeSize(), 32); // written negative in the file
    EXPECT_EQ(font->getLineHeight(), 40);
    EXPECT_EQ(font->getAscent(), 30);
    EXPECT_EQ(font->getGlyphCount(), 5u);
    EXPECT_EQ(font->getPageSize(0), Size(128, 64));
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], std::string(QB_TEST_DATA) + "/fonts/digits.png");

    const FontGlyph* one = font->getGlyph(U'1');
    EXPECT_EQ(one->uv, Rect(21, 0, 12, 28));
    // 30 is the ascent checked above, and 2 less gives 28. That is also the glyph's height, so the
    // digit stands on the baseline.
    EXPECT_EQ(one->offset, Vec2(3, 30 - 2)); // from the baseline up
    EXPECT_EQ(one->advance, 16);
    EXPECT_FALSE(one->replaced);
    EXPECT_EQ(font->getKerning(U'1', U'1'), -2);
    EXPECT_EQ(font->getKerning(U'1', U'2'), 0);

    // The font has no "7". The lookup still returns a glyph, marked as replaced, so callers need
    // no null check for an unknown character.
    const FontGlyph* missing = font->getGlyph(U'7');
    EXPECT_TRUE(missing->replaced);
    EXPECT_EQ(missing->advance, 18); // its "?"
}

TEST_F(LabelBitmapFont, ParsesQuotedValuesAndIgnoresWhatItDoesNotKnow) {
    // One text with several oddities: Windows line ends, spaces inside quotes, an unknown line
    // ("future") and an unknown key ("later"). None may disturb the values around it. The last
    // argument is put before the page's file name.
    Ptr<FontBitmap> font = FontBitmap::createFromText("info face=\"Two words\" size=20\r\n"
                                                      "common lineHeight=24 base=18\r\n"
                                                      "page id=0 file=\"sheet one.png\"\r\n"
                                                      "future thing=1\r\n"
                                                      "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 "
                                                      "xadvance=5 page=0 later=9\r\n",
                                                      "ui/");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getPageFiles().at(0), "ui/sheet one.png");
    EXPECT_EQ(font->getGlyph(U'A')->advance, 5);
    EXPECT_EQ(font->getLineHeight(), 24);
    // Metrics alone, with neither a page nor a glyph, give no font.
    EXPECT_FALSE(FontBitmap::createFromText("info size=20\ncommon lineHeight=24 base=18\n", ""));
}

TEST_F(LabelBitmapFont, LaysOutWithKerningAndScalesToAFontSize) {
    Ptr<Label> label = Label::createWithBMFont(kDigits, "101");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getLabelType(), Label::Type::BMFont);
    // 1, 0, 1: no kerning pair between different digits.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 16 + 22 + 16);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 40);

    label->setString("11");
    // The second "1" starts after the first one's advance of 16, pulled back by the kerning of -2
    // for this pair, at 14.
    EXPECT_EQ(label->getLayout().letters.at(1).pen.x, 16 - 2);

    label->setString("20 1");
    label->setBMFontSize(16); // half its own size
    EXPECT_FLOAT_EQ(label->getContentSize().height, 20);
    // The scale is 16 / 32 = 0.5. The advances of "2", "0" and the space add up to 54, so the "1"
    // starts at 27.
    EXPECT_FLOAT_EQ(label->getLayout().letters.at(3).pen.x, (22 + 22 + 10) / 2.f);

    // The limit applies to scaled widths. The line is 27 + 8 = 35 wide, over 30, and breaks at the
    // space: "20" takes 22 and "1" goes below.
    label->setMaxLineWidth(30);
    EXPECT_EQ(label->getStringNumLines(), 2);
}

TEST_F(LabelBitmapFont, MissingFileGivesNoLabelAndIsNoted) {
    // The list of missing files outlives a single test, so it is emptied first: the entry found
    // below must come from this call.
    missing::clear();
    EXPECT_FALSE(Label::createWithBMFont("fonts/none.fnt", "1"));
    const auto noted = missing::all();
    EXPECT_NE(std::find(noted.begin(), noted.end(), "fonts/none.fnt"), noted.end());
}

// Drawn for real: a font whose page is made here, "0" a white block and "1" a red one.
class LabelBitmapFontPixels : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp() returns from that function only. Without this check the rest
        // would run without a drawing context.
        if (IsSkipped())
            return;
        // Zero in all four channels, so everything outside the two blocks is transparent.
        std::vector<uint8_t> page(kPageW * kPageH * 4, 0);
        for (int y = 0; y < kGlyphH; ++y)
            for (int x = 0; x < kGlyphW; ++x) {
                for (int c : {0, 1, 2, 3})
                    page[(y * kPageW + x) * 4 + c] = 255; // "0" at x 0
                // The same pixel of the second block, 16 columns further right: its first one
                // starts at byte 64 of the row. Only red and alpha are set.
                uint8_t* red = &page[(y * kPageW + x + kSecondX) * 4];
                red[0] = red[3] = 255; // "1" at x 16
            }
        ASSERT_TRUE(writePng(dir_.file("blocks.png"), kPageW, kPageH, page));
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a label reads it. An advance of 10 for glyphs 8 wide leaves a gap of 2
        // between letters.
        std::ofstream(dir_.file("blocks.fnt"))
            << "info face=\"Blocks\" size=12\ncommon lineHeight=16 base=12 scaleW=32 scaleH=16 pages=1\n"
               "page id=0 file=\"blocks.png\"\nchars count=2\n"
               "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0\n"
               "char id=49 x=16 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    }

    Label* label(const std::string& text) {
        Label* l = Label::createWithBMFont(dir_.file("blocks.fnt"), text);
        // With the anchor at the bottom left, the label's own origin lies at kAt. inLetter()
        // relies on this when it adds letter rectangles to kAt.
        l->setAnchorPoint({0, 0});
        l->setPosition(kAt.x, kAt.y);
        scene_->addChild(l);
        return l;
    }
    // A point of a letter's box in frame pixels: (0, 0) its bottom left, (1, 1) its top right.
    Vec2 inLetter(Label* l, std::size_t i, float fx, float fy) {
        // Fractions beyond 0 to 1 are allowed and point outside the box: 1.1 of a width of 8 is
        // 8.8, inside the gap before the next letter.
        Rect r = l->getLetterRect(i);
        return kAt + Vec2(r.origin.x + r.size.width * fx, r.origin.y + r.size.height * fy);
    }
    Rgba at(Vec2 p) { return pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }

    static constexpr int kPageW = 32, kPageH = 16, kGlyphW = 8, kGlyphH = 12, kSecondX = 16;
    // Away from the frame's edges, so that shadow, slant and underline have room to show.
    const Vec2 kAt{8, 24};
    rendertest::TempDir dir_;
};

TEST_F(LabelBitmapFontPixels, GlyphsComeFromTheirPlaceOnThePageTintedByTheNode) {
    using namespace rendertest;
    Label* l = label("01");
    ASSERT_TRUE(l);
    ASSERT_EQ(l->getLetterCount(), 2u);
    drawFrame();
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.5f, 0.5f)), kWhite));
    EXPECT_TRUE(near(at(inLetter(l, 1, 0.5f, 0.5f)), kRed));
    EXPECT_TRUE(near(at(inLetter(l, 0, 1.1f, 0.5f)), kBlack)) << "the gap between the letters";
    // Both letters use the same page, so they have to go out together in one call.
    EXPECT_EQ(stats().drawCalls, 1);

    l->setColor(Rgb{0, 255, 0});
    drawFrame();
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.5f, 0.5f)), kGreen));
    EXPECT_TRUE(near(at(inLetter(l, 1, 0.5f, 0.5f)), kBlack)) << "red tinted by green is nothing";
}

TEST_F(LabelBitmapFontPixels, ShadowUnderlineAndItalicsWorkOnBitmapFonts) {
    using namespace rendertest;
    Label* l = label("0");
    ASSERT_TRUE(l);
    // The offset is 3 right and 3 down, without blur. The letter covers 0 to 8 by 0 to 12 and its
    // shadow 3 to 11 by -3 to 9, so the points below pick spots that only one of them covers,
    // apart from the centre, where both lie.
    l->enableShadow(Rgba(0, 0, 255, 255), {3, -3}, 0);
    drawFrame();
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.5f, 0.5f)), kWhite)) << "the fill is over its shadow";
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.5f, 0.f) + Vec2(0, -1.5f)), kBlue)) << "below the letter";
    EXPECT_TRUE(near(at(inLetter(l, 0, 1.f, 0.5f) + Vec2(1.5f, 0)), kBlue)) << "right of the letter";
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.f, 1.f) + Vec2(0.5f, -1.5f)), kWhite)) << "the top left is the letter's";

    // Without an argument it removes the effects set so far, so each part of this test sees one
    // effect by itself.
    l->disableEffect();
    l->enableItalics();
    drawFrame();
    // The slant moves the top to the right and keeps the bottom in place.
    EXPECT_TRUE(near(at(inLetter(l, 0, 1.f, 0.95f) + Vec2(1, 0)), kWhite)) << "top right, slanted out";
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.f, 0.95f) + Vec2(0.5f, 0)), kBlack)) << "top left, slanted away";
    EXPECT_TRUE(near(at(inLetter(l, 0, 0.5f, 0.05f)), kWhite)) << "the bottom stays";

    l->disableEffect();
    l->enableUnderline();
    drawFrame();
    int lined = 0;
    // Goes up the pixel column through the letter's middle, from the bottom of the frame to just
    // under the letter. Counting white pixels shows that a line is there without fixing its
    // thickness or exact height.
    for (int y = 0; y < static_cast<int>(kAt.y + l->getLetterRect(0).origin.y); ++y)
        lined += near(pixel(static_cast<int>(inLetter(l, 0, 0.5f, 0).x), y), kWhite);
    EXPECT_GT(lined, 0) << "an underline below the letter";
}
