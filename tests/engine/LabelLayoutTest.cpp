// Layout of outline-font labels, headless: line breaks, alignment, overflow modes, spacing and glyph fallback.
#include "engine/render/FontAtlas.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontUtf8.h"
#include "engine/render/Label.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

// Labels are handed to the autorelease pool; each test lets go of its own.
class LabelLayout : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

namespace {

constexpr float kSize = 24;

Ptr<Label> bodyLabel(const std::string& text) {
    Ptr<Label> label = Label::createWithSystemFont(text, fonts::kBodyName, kSize);
    EXPECT_TRUE(label);
    return label;
}

// Width of a text on one line, as the layout measures it.
float widthOf(const std::string& text, const std::string& font = fonts::kBodyName) {
    // Neither a box nor a maximum width is set, so the text is not wrapped and its first line is
    // the whole of it. A newline in the text would leave the rest unmeasured.
    Ptr<Label> label = Label::createWithSystemFont(text, font, kSize);
    return label->getLayout().lines.at(0).width;
}

// The text of each laid-out line, white space at its ends trimmed.
std::vector<std::string> lineTexts(const Label& label) {
    // One string is made per line up front, so a line without letters still shows up: "a\n\nb"
    // gives "a", "" and "b".
    std::vector<std::u32string> lines(label.getLayout().lines.size());
    for (const LaidLetter& l : label.getLayout().letters)
        lines.at(l.line).push_back(l.codePoint);
    std::vector<std::string> out;
    for (auto& line : lines) {
        // The emptiness test has to come first, since back() on an empty string is undefined. A
        // line of nothing but spaces ends up as an empty string.
        while (!line.empty() && line.back() == U' ')
            line.pop_back();
        while (!line.empty() && line.front() == U' ')
            line.erase(line.begin());
        out.push_back(utf8::encode(line));
    }
    return out;
}

bool inside(const Rect& r, const Size& box) {
    constexpr float kSlack = 0.5f;
    return r.getMinX() >= -kSlack && r.getMinY() >= -kSlack && r.getMaxX() <= box.width + kSlack &&
           r.getMaxY() <= box.height + kSlack;
}

} // namespace

// Wrap widths are measured from sample text instead of written as numbers, so the expected breaks
// do not depend on the metrics of the faces. "hedgehogs" at the width of "hedge" has no space to
// go back to, so it is cut inside the word and "hogs" goes to the second line.
TEST_F(LabelLayout, BreaksLinesAtSpacesIdeographsAndOverlongWords) {
    struct Case {
        std::string text;
        std::string font;
        std::string widthOfText; // wrap at the width of this text
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"berry jam pie", fonts::kBodyName, "berry jam", {"berry jam", "pie"}},
        {"berry jam pie", fonts::kBodyName, "berry jam p", {"berry jam", "pie"}}, // breaks back to the space
        {"acorns\nleaves", fonts::kBodyName, "", {"acorns", "leaves"}},
        {"a\n\nb", fonts::kBodyName, "", {"a", "", "b"}},
        {"hedgehogs", fonts::kBodyName, "hedge", {"hedge", "hogs"}},
        {"pie      ", fonts::kBodyName, "pie", {"pie"}}, // trailing spaces never wrap
        {"ありがとうござい", fonts::kHeadingName, "ありが", {"ありが", "とうご", "ざい"}},
        {"go ありがとう", fonts::kHeadingName, "go あり", {"go あり", "がとう"}},
    };
    for (const Case& c : cases) {
        Ptr<Label> label = Label::createWithSystemFont(c.text, c.font, kSize);
        if (!c.widthOfText.empty())
            label->setMaxLineWidth(widthOf(c.widthOfText, c.font));
        EXPECT_EQ(lineTexts(*label), c.lines) << c.text;
        EXPECT_EQ(label->getStringNumLines(), static_cast<int>(c.lines.size())) << c.text;
    }
}

TEST_F(LabelLayout, ContentSizeFollowsTextLinesSpacingAndOutline) {
    Ptr<Label> one = bodyLabel("Quill");
    const float lineHeight = one->getLineHeight();
    const float width = widthOf("Quill");
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(one->getContentSize().width, width);
    EXPECT_FLOAT_EQ(one->getContentSize().height, lineHeight);

    Ptr<Label> two = bodyLabel("Quill\nQuill");
    two->setLineSpacing(10);
    // Spacing goes between lines, not after the last, so two lines take a single gap of 10.
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * lineHeight + 10);
    two->setLineHeight(50);
    EXPECT_FLOAT_EQ(two->getContentSize().height, 2 * 50 + 10);

    Ptr<Label> spaced = bodyLabel("Quill");
    spaced->setAdditionalKerning(3);
    // Five letters have four gaps, so kerning of 3 adds 12 and nothing after the last letter.
    EXPECT_NEAR(spaced->getContentSize().width, width + 4 * 3, 0.01);

    Ptr<Label> outlined = bodyLabel("Quill");
    outlined->enableOutline(Rgba(0, 0, 0), 3);
    // The outline grows the text on both sides, so a thickness of 3 adds 6 to the width and 6 to
    // the height.
    EXPECT_NEAR(outlined->getContentSize().width, width + 2 * 3, 0.01);
    EXPECT_NEAR(outlined->getContentSize().height, lineHeight + 2 * 3, 0.01);

    Ptr<Label> empty = bodyLabel("");
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    empty->setDimensions(80, 30);
    EXPECT_EQ(empty->getContentSize(), Size(80, 30));
}

TEST_F(LabelLayout, AlignsLinesInTheBox) {
    const Size box{300, 120};
    const float width = widthOf("Nut");
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;      // left end of the line
        float topGap; // from the box's top to the line's top
    };
    Ptr<Label> probe = bodyLabel("Nut");
    const float lineHeight = probe->getLineHeight();
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, (box.width - width) / 2, (box.height - lineHeight) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, box.width - width, box.height - lineHeight},
    };
    const float ascent = FontAtlas::get(fonts::kBodyFile, static_cast<int>(kSize))->getAscent();
    for (const Case& c : cases) {
        Ptr<Label> label = Label::createWithSystemFont("Nut", fonts::kBodyName, kSize, box, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), box);
        const LaidLine& line = label->getLayout().lines.at(0);
        EXPECT_NEAR(line.origin.x, c.x, 0.01);
        // origin.y is the baseline, measured upwards from the bottom of the box. Adding the ascent
        // gives the line's top, and taking that from the height of 120 gives the gap above it.
        EXPECT_NEAR(box.height - (line.origin.y + ascent), c.topGap, 0.01);
    }

    // Each line of a centred block is centred on its own.
    Ptr<Label> block =
        Label::createWithSystemFont("Nut\nHazelnut", fonts::kBodyName, kSize, box, TextHAlignment::Center);
    const auto& lines = block->getLayout().lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].origin.x + lines[0].width / 2, box.width / 2, 0.01);
    EXPECT_NEAR(lines[1].origin.x + lines[1].width / 2, box.width / 2, 0.01);
}

TEST_F(LabelLayout, OverflowModesHandleTextTooBigForTheBox) {
    const std::string text = "The hedgehog carries berries home on her quills";
    const Size box{120, 60};

    Ptr<Label> spill = Label::createWithSystemFont(text, fonts::kBodyName, kSize, box);
    // The line count at width 120 without an overflow mode, used again below for the expected
    // height of the resized label.
    const int lines = spill->getStringNumLines();
    ASSERT_GT(lines * spill->getLineHeight(), box.height); // the case only means something if it spills

    Ptr<Label> shrink = Label::createWithSystemFont(text, fonts::kBodyName, kSize, box);
    shrink->setOverflow(LabelOverflow::Shrink);
    EXPECT_LT(shrink->getRenderingScale(), 1.f);
    // The lower bound keeps a scale that has collapsed towards zero from passing: such tiny
    // letters would also lie inside the box.
    EXPECT_GT(shrink->getRenderingScale(), 0.3f);
    EXPECT_EQ(shrink->getContentSize(), box);
    for (std::size_t i = 0; i < shrink->getLetterCount(); ++i)
        EXPECT_TRUE(inside(shrink->getLetterRect(i), box)) << i;

    Ptr<Label> resize = Label::createWithSystemFont(text, fonts::kBodyName, kSize, box);
    resize->setOverflow(LabelOverflow::ResizeHeight);
    EXPECT_FLOAT_EQ(resize->getContentSize().width, box.width);
    // The width stays at 120, so the text wraps as it did in spill and the height grows to hold
    // the same number of lines.
    EXPECT_FLOAT_EQ(resize->getContentSize().height, lines * resize->getLineHeight());

    Ptr<Label> clamp = Label::createWithSystemFont(text, fonts::kBodyName, kSize, box);
    clamp->setOverflow(LabelOverflow::Clamp);
    std::size_t shown = 0;
    // Clamping keeps letters that do not fit in the layout, marked as clipped, so they still count
    // in getLetterCount().
    for (const LaidLetter& l : clamp->getLayout().letters)
        shown += l.clipped ? 0 : 1;
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, clamp->getLetterCount());

    // Text that already fits is never scaled up.
    Ptr<Label> small = Label::createWithSystemFont("Hi", fonts::kBodyName, kSize, box);
    small->setOverflow(LabelOverflow::Shrink);
    EXPECT_EQ(small->getRenderingScale(), 1.f);
}

TEST_F(LabelLayout, MissingGlyphsComeFromTheFallbackFaceOrShowAMark) {
    // The body face has no Cyrillic; the fallback face has; neither has this ideograph.
    FontAtlas* atlas = FontAtlas::get(fonts::kBodyFile, static_cast<int>(kSize));
    ASSERT_TRUE(atlas);
    for (char32_t c : {U'Q', U'\u00E9', U'\u0416', U'\u03A9'}) {
        const FontGlyph* g = atlas->getGlyph(c);
        // A glyph taken from the fallback face is not a replacement; the flag is for characters
        // that neither face has, such as the ideograph below.
        EXPECT_FALSE(g->replaced) << static_cast<uint32_t>(c);
        EXPECT_GT(g->advance, 0) << static_cast<uint32_t>(c);
        ASSERT_FALSE(g->size.empty());
        // The glyph's pixels were rasterised into the page.
        const auto& pixels = atlas->getPagePixels(g->page);
        // A pixel takes four bytes, stored row by row, and uv is in page pixels here. The first
        // pixel of a glyph at x 2, y 1 has its fourth byte at (1 * kPageSize + 2) * 4 + 3. One
        // non-zero value is enough to show that something was drawn.
        int lit = 0;
        for (int y = 0; y < static_cast<int>(g->uv.size.height); ++y)
            for (int x = 0; x < static_cast<int>(g->uv.size.width); ++x)
                lit += pixels[((static_cast<int>(g->uv.origin.y) + y) * FontAtlas::kPageSize +
                               static_cast<int>(g->uv.origin.x) + x) *
                                  4 +
                              3] > 0;
        EXPECT_GT(lit, 0) << static_cast<uint32_t>(c);
    }
    const FontGlyph* none = atlas->getGlyph(U'\u4E2D');
    EXPECT_TRUE(none->replaced);
    EXPECT_GT(none->advance, 0);

    Ptr<Label> mixed = bodyLabel("Ёж, ёлка!");
    // Letters are counted by code point, the space included: the text has nine, though its UTF-8
    // form takes 15 bytes.
    EXPECT_EQ(mixed->getLetterCount(), 9u);
    EXPECT_GT(mixed->getContentSize().width, 0);
}

TEST_F(LabelLayout, MissingFontFileFallsBackToTheBodyFace) {
    Ptr<Label> label = Label::createWithTTF("Hi", "fonts/not-there.ttf", kSize);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontFile(), fonts::kBodyFile);
    // On an existing label the missing file is reported as false, and the width below shows that
    // the label can still be laid out.
    EXPECT_FALSE(label->setTTF("fonts/still-not-there.ttf", kSize));
    EXPECT_GT(label->getContentSize().width, 0);

    EXPECT_EQ(fonts::systemFontFile("Arial"), fonts::kBodyFile);
    EXPECT_EQ(fonts::systemFontFile("cherry bomb"), fonts::kHeadingFile);
}

TEST_F(LabelLayout, FitPrefixSplitsARunForTheRestOfALine) {
    Ptr<Label> label = bodyLabel("");
    const std::string run = "ripe berries fall";
    const float room = widthOf("ripe berr");
    // With the flag set the cut goes back to the last word start: "berries" does not fit, so the
    // result is 5 bytes, the space included. Without it the cut falls inside the word, after 9
    // bytes.
    EXPECT_EQ(label->fitPrefixBytes(run, room, true), std::string("ripe ").size());
    EXPECT_EQ(label->fitPrefixBytes(run, room, false), std::string("ripe berr").size());
    EXPECT_EQ(label->fitPrefixBytes(run, 1, true), 1u); // always moves on
    // The result is in bytes, not letters: two letters of two bytes each give 4.
    EXPECT_EQ(label->fitPrefixBytes("ééé", widthOf("éé"), false), std::string("éé").size());
}
