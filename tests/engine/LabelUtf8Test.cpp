/*
 * Checks that UTF-8 decoding puts U+FFFD in place of broken bytes, that encoding followed by
 * decoding gives the text back, and that strings are cut at whole code points.
 */
#include "engine/render/FontUtf8.h"

#include <gtest/gtest.h>

namespace utf8 = eng::utf8;

TEST(LabelUtf8, DecodesWellFormedAndReplacesBrokenSequences) {
    struct Case {
        std::string bytes;
        std::u32string codePoints;
    };
    // Broken input gets one mark per bad byte, not one per sequence: a three-byte surrogate gives
    // three marks, and an ASCII byte after a cut sequence survives.
    const Case cases[] = {
        {"abc", U"abc"},
        {"h\xC3\xA9llo", U"h\u00E9llo"},               // two-byte
        {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"}, // three-byte
        {"\xF0\x9F\x8D\x93!", U"\U0001F353!"},         // four-byte
        {"a\xFF"
         "b",
         U"a\uFFFDb"},       // invalid lead byte
        {"\xC3", U"\uFFFD"}, // cut short at the end
        {"\xE4\xB8"
         "x",
         U"\uFFFD\uFFFDx"},                      // cut short before ASCII
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::decode(c.bytes), c.codePoints) << c.bytes;
        EXPECT_EQ(utf8::length(c.bytes), c.codePoints.size()) << c.bytes;
    }
    const std::u32string mixed = U"Grüße, 世界 \U0001F353";
    EXPECT_EQ(utf8::decode(utf8::encode(mixed)), mixed);
}

TEST(LabelUtf8, PrefixAndPopBackStepWholeCodePoints) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x8D\x93"; // a é 中 🍓
    EXPECT_EQ(utf8::prefixBytes(text, 0), 0u);
    // The characters take 1, 2, 3 and 4 bytes, so two of them end at 1 + 2 = 3 and three at 6; a
    // count past the end gives the whole text.
    EXPECT_EQ(utf8::prefixBytes(text, 2), 3u);
    EXPECT_EQ(utf8::prefixBytes(text, 3), 6u);
    EXPECT_EQ(utf8::prefixBytes(text, 99), text.size());

    std::string s = text;
    const std::size_t sizes[] = {6, 3, 1, 0};
    for (std::size_t expected : sizes) {
        ASSERT_TRUE(utf8::popBack(s));
        EXPECT_EQ(s.size(), expected);
    }
    EXPECT_FALSE(utf8::popBack(s));

    std::string broken = "ab\x80\x80";
    ASSERT_TRUE(utf8::popBack(broken)); // stray continuation bytes go one at a time
    EXPECT_EQ(broken, "ab\x80");
}
