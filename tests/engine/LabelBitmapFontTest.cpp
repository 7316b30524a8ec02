// Bitmap fonts: reading the ".fnt" subset and laying text out with it.
#include "engine/core/Missing.h"
#include "engine/render/FontBitmap.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

using namespace eng;

// Labels are handed to the autorelease pool; each test lets go of its own.
class LabelBitmapFont : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

namespace {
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
    EXPECT_EQ(one->offset, Vec2(3, 30 - 2)); // from the baseline up
    EXPECT_EQ(one->advance, 16);
    EXPECT_FALSE(one->replaced);
    EXPECT_EQ(font->getKerning(U'1', U'1'), -2);
    EXPECT_EQ(font->getKerning(U'1', U'2'), 0);

    const FontGlyph* missing = font->getGlyph(U'7');
    EXPECT_TRUE(missing->replaced);
    EXPECT_EQ(missing->advance, 18); // its "?"
}

TEST_F(LabelBitmapFont, ParsesQuotedValuesAndIgnoresWhatItDoesNotKnow) {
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
    EXPECT_EQ(label->getLayout().letters.at(1).pen.x, 16 - 2);

    label->setString("20 1");
    label->setBMFontSize(16); // half its own size
    EXPECT_FLOAT_EQ(label->getContentSize().height, 20);
    EXPECT_FLOAT_EQ(label->getLayout().letters.at(3).pen.x, (22 + 22 + 10) / 2.f);

    label->setMaxLineWidth(30);
    EXPECT_EQ(label->getStringNumLines(), 2);
}

TEST_F(LabelBitmapFont, MissingFileGivesNoLabelAndIsNoted) {
    missing::clear();
    EXPECT_FALSE(Label::createWithBMFont("fonts/none.fnt", "1"));
    const auto noted = missing::all();
    EXPECT_NE(std::find(noted.begin(), noted.end(), "fonts/none.fnt"), noted.end());
}
