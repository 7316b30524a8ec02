// Rich text: the markup's styles taken from the innermost tag that gives them, colours by the length of their text,
// the inserted elements, and lines broken at words within the wrap width.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/widget/MyXMLVisitor.h"
#include "Classes/zormCore/component/ui/widget/RichText.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"
#include "engine/render/Label.h"

namespace {

using zq::MyXMLVisitor;
using zq::RichElement;
using zq::RichElementText;

// The parse tests turn markup into a flat list of elements and check each one's type and style;
// the layout tests let a RichText node or widget break such markup into rows and look at the runs.
// This helper casts without checking the type, so the caller must know that element i is text; an
// index past the end throws.
const RichElementText& textAt(const zq::RichElementList& list, std::size_t i) {
    return static_cast<const RichElementText&>(*list.at(i));
}

TEST(RichTextParse, StylesComeFromTheInnermostTagThatGivesThem) {
    MyXMLVisitor visitor;
    // Each property is looked up on its own: "title " takes its face from the inner font tag but
    // size and colour from the outer one. The relative sizes scale what surrounds them: small
    // gives 30 * 0.8 = 24, big gives 12 * 1.25 = 15. Both kinds of quotes are accepted, and
    // entities are decoded.
    auto list = visitor.parse("plain<font color='#ff0000' size=\"30\">red <font face=\"fonts/title.ttf\">title "
                              "<b>bold</b></font><small>small</small></font><big>big</big> &lt;end&gt;");
    // Must stop the test on a mismatch, because the loop uses the list's length to index the seven
    // expected entries.
    ASSERT_EQ(list.size(), 7u);
    struct Expect {
        const char* text;
        const char* face;
        float size;
        eng::Rgb colour;
        bool bold;
    };
    const eng::Rgb white{255, 255, 255}, red{255, 0, 0};
    const Expect expected[] = {
        {"plain", "fonts/san.ttf", 12, white, false},  {"red ", "fonts/san.ttf", 30, red, false},
        {"title ", "fonts/title.ttf", 30, red, false}, {"bold", "fonts/title.ttf", 30, red, true},
        {"small", "fonts/san.ttf", 24, red, false},    {"big", "fonts/san.ttf", 15, white, false},
        {" <end>", "fonts/san.ttf", 12, white, false},
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& t = textAt(list, i);
        EXPECT_EQ(t.text, expected[i].text);
        EXPECT_EQ(t.face, expected[i].face);
        EXPECT_FLOAT_EQ(t.size, expected[i].size);
        EXPECT_EQ(t.colour, expected[i].colour);
        EXPECT_EQ(t.bold, expected[i].bold);
    }
}

TEST(RichTextParse, TagsInsertElementsAndStyleRuns) {
    MyXMLVisitor visitor;
    // Both spellings of the line break give a NewLine element. An unknown tag is dropped while its
    // text stays, and style tags add no element of their own.
    auto list = visitor.parse("a<br/>b<br><img src=\"x.png\" width=\"20\" height='10'/><a href=\"http://q\">link</a>"
                              "<outline color=\"#000\" size=\"3\"><shadow offsetWidth=\"1\">o</shadow></outline>"
                              "<u><del>s</del></u><unknown>kept</unknown>");
    std::vector<RichElement::Type> kinds;
    for (const auto& e : list)
        kinds.push_back(e->getType());
    using T = RichElement::Type;
    EXPECT_EQ(kinds,
              (std::vector<T>{T::Text, T::NewLine, T::Text, T::NewLine, T::Image, T::Text, T::Text, T::Text, T::Text}));
    const auto& image = static_cast<const zq::RichElementImage&>(*list[4]);
    EXPECT_EQ(image.file, "x.png");
    EXPECT_FLOAT_EQ(image.width, 20);
    EXPECT_FLOAT_EQ(image.height, 10);
    EXPECT_EQ(textAt(list, 5).url, "http://q");
    // A link is underlined without any u tag around it.
    EXPECT_TRUE(textAt(list, 5).underline);
    // Nested style tags add up on the one run they enclose.
    const auto& o = textAt(list, 6);
    EXPECT_TRUE(o.outline && o.shadow);
    EXPECT_EQ(o.outlineSize, 3);
    EXPECT_FLOAT_EQ(o.shadowOffset.width, 1);
    EXPECT_TRUE(textAt(list, 7).underline && textAt(list, 7).strikethrough);
    EXPECT_EQ(textAt(list, 8).text, "kept");
}

TEST(RichTextParse, ColoursAreReadByTheLengthOfTheirText) {
    struct Case {
        const char* text;
        eng::Rgb colour;
    };
    // Three digits are doubled, so f80 becomes ff, 88, 00 or 255, 136, 0. With nine characters the
    // last pair is left out, and the leading character need not be '#'. A length that fits no
    // form, such as the six characters of "#12345", gives white.
    for (const Case& c : {Case{"#f80", {255, 136, 0}}, Case{"#102030", {16, 32, 48}}, Case{"x10203040", {16, 32, 48}},
                          Case{"#12345", {255, 255, 255}}, Case{"", {255, 255, 255}}})
        EXPECT_EQ(zq::color3BWithString(c.text), c.colour) << c.text;
    EXPECT_EQ(zq::stringWithColor3B({16, 32, 48}), "#102030");
    // Alpha is written last, as two more hex digits.
    EXPECT_EQ(zq::stringWithColor4B({16, 32, 48, 255}), "#102030ff");
}

class RichTextLayoutTest : public qbtest::WidgetFixture {};

TEST_F(RichTextLayoutTest, LinesBreakAtWordsWithinTheWrapWidth) {
    zq::RichText* text = zq::RichText::create();
    // A wrap width of 0 turns wrapping off, which gives the natural width of the whole line.
    text->setWrapWidth(0);
    text->initWithXML("one two three four five six seven");
    EXPECT_EQ(text->getRowCount(), 1);
    const float oneLine = text->getRealSize().width;
    // The line is 2.5 times as long as the new width, so it needs at least three rows. Setting the
    // width lays the existing text out again without a new initWithXML.
    text->setWrapWidth(oneLine / 2.5f);
    EXPECT_GE(text->getRowCount(), 3);
    EXPECT_LE(text->getRealSize().width, oneLine / 2.5f + 0.01f);
    // The space at a line break is dropped, and no empty run is left behind.
    for (eng::Label* run : text->getAllLetters()) {
        EXPECT_FALSE(run->getString().empty());
        EXPECT_NE(run->getString().back(), ' ');
    }
    // The wrap width is still set, but these letters are short enough that the rows come from the
    // two breaks alone.
    text->initWithXML("a<br/>b<br/>c");
    EXPECT_EQ(text->getRowCount(), 3);
}

TEST_F(RichTextLayoutTest, LetterEffectsReachEveryLetterAcrossRunsInReadingOrder) {
    zq::RichText* text = zq::RichText::create();
    text->setWrapWidth(0);
    text->initWithXML("ab<b>cd</b><br/>e");
    std::string seen;
    std::vector<int> orders;
    // `letter` is an index within its run and starts again with the next one, while `order` counts
    // on across runs and rows: c is letter 0 of its run but order 2. The line break takes no
    // number. Hiding a letter during the walk does not disturb the count.
    text->updateLetters([&](eng::Label* run, std::size_t letter, int order) {
        seen += run->getString()[letter];
        orders.push_back(order);
        run->setLetterVisible(letter, order != 2);
    });
    EXPECT_EQ(seen, "abcde");
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RichTextLayoutTest, TheRichTextWidgetTranslatesAndLaysOutItsMarkup) {
    zq::UIBase* form = build({{"tb1",
                               "",
                               zq::ui_schema::UIRichTextSimple::kType,
                               100,
                               100,
                               300,
                               200,
                               {{"text", std::string("<b>hi</b><br/>there")}, {"font_size", 20.0}}}});
    ASSERT_NE(form, nullptr);
    auto* rich = form->getChildByName<zq::UIRichTextSimple>("tb1");
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getRenderElementsRowCount(), 2);
    // Two rows at font size 20 must stand taller than a single font size.
    EXPECT_GT(rich->getRealSize().height, 20);
    // A number is accepted and turned into text. It replaces the markup, and the row count follows
    // at once.
    rich->setString(7);
    EXPECT_EQ(rich->getString(), "7");
    EXPECT_EQ(rich->getRenderElementsRowCount(), 1);
}

} // namespace
