/*
 * Checks two separate helper classes that are both called Tools: zq::Tools from the framework and
 * the global Tools from the game. Mostly, tables of inputs and exact expected texts or numbers go
 * through one helper at a time; the split test runs the same rows through both classes, because
 * they treat empty pieces differently. Output containers often start with an entry in them, which
 * shows that a parser adds to what it is given. Two tests touch process-wide state, the main queue
 * and the lrand48 sequence, so each sets that state up before relying on it.
 */
#include "Classes/data/Tools.h"
#include "Classes/zormCore/component/tools/Tools.h"

#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstring>

using Strings = std::vector<std::string>;

TEST(FrameworkTools, NumbersReadFromTheStartOfTheText) {
    EXPECT_EQ(zq::Tools::toInt("12abc"), 12);
    EXPECT_EQ(zq::Tools::toInt("abc"), 0);
    EXPECT_EQ(zq::Tools::toInt(" 7"), 7);
    EXPECT_EQ(zq::Tools::toInt(""), 0);
    // Both values lie beyond the signed range of their width (2147483647 for 32 bits), so a parser
    // going through a signed type would fail here.
    EXPECT_EQ(zq::Tools::toUInt("4000000000"), 4000000000u);
    EXPECT_EQ(zq::Tools::toUInt64("18000000000000000000"), 18000000000000000000ull);
    EXPECT_FLOAT_EQ(zq::Tools::toFloat("0.25x"), 0.25f);
    // Floats print with up to six significant digits and no trailing zeros, unlike the game's
    // vector form below, which writes 0.5 as "0.500000".
    EXPECT_EQ(zq::Tools::toString(0.5f), "0.5");
    EXPECT_EQ(zq::Tools::toString(1.0f / 3), "0.333333");
    EXPECT_EQ(zq::Tools::toString(-12), "-12");
}

TEST(FrameworkTools, OnlyTheFrameworkSplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separators;
        Strings kept, dropped;
    };
    // The separators are a set of characters, not one string: ",;" cuts "a;b,c" twice. The
    // framework's split yields one empty piece for an empty text and another after a trailing
    // separator, where the game's yields none.
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},           {"a||b", "|", {"a", "", "b"}, {"a", "b"}},
        {"a,b,", ",", {"a", "b", ""}, {"a", "b"}},           {"", ",", {""}, {}},
        {",a,,b,", ",", {"", "a", "", "b", ""}, {"a", "b"}}, {"a;b,c", ",;", {"a", "b", "c"}, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        Strings out{"before"};
        zq::Tools::split(c.text, c.separators, &out);
        Strings expected{"before"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(out, expected) << c.text;
        EXPECT_EQ(Tools::split(c.text, c.separators), c.dropped) << c.text;
    }
}

TEST(FrameworkTools, ReplaceAllEndsForEveryPairOfTexts) {
    struct Case {
        std::string text, from, to, expected;
    };
    // Where `to` is no longer than `from`, a replacement can form a new match with the text before
    // it: "aab" with "ab" to "ba" becomes "aba", then "baa". A single forward pass would stop at
    // "aba".
    const Case cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aaa", "a", "aa", "aaaaaa"},       // a longer `to` that contains `from`: one pass
        {"abab", "ab", "bbaa", "bbaabbaa"}, // a longer `to` that re-forms `from` with what follows
        {"abc", "", "x", "abc"},
        {"abc", "b", "b", "abc"},
        {"aab", "ab", "b", "b"}, // a shorter `to` keeps searching from the front
        {"aab", "ab", "ba", "baa"},
        {"xyz", "q", "", "xyz"},
        {"a.b.c", ".", "", "abc"},
    };
    for (auto c : cases) {
        // replace_all changes its argument in place as well as returning the result, so it works
        // on a copy and both are compared.
        std::string text = c.text;
        EXPECT_EQ(zq::Tools::replace_all(text, c.from, c.to), c.expected) << c.text << " " << c.from << " " << c.to;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(FrameworkTools, ColoursBearingsAndTheMainThread) {
    EXPECT_EQ(zq::Tools::getColor3BFromInt32(0x123456), (eng::Rgb{0x12, 0x34, 0x56}));
    EXPECT_EQ(zq::Tools::getColor4BFromInt32(0x80123456u), (eng::Rgba{0x12, 0x34, 0x56, 0x80}));
    // The bearing runs clockwise from straight up, as seen from the second point: up is 0, right
    // about 90, left about 270.
    EXPECT_FLOAT_EQ(zq::Tools::getPointsDegree({0, 1}, {0, 0}), 0.f);
    EXPECT_NEAR(zq::Tools::getPointsDegree({1, 0}, {0, 0}), 90.0457f, 1e-3); // 3.14, not pi
    EXPECT_NEAR(zq::Tools::getPointsDegree({-1, 0}, {0, 0}), 360 - 90.0457f, 1e-3);

    int ran = 0;
    // Empties the queue of anything queued earlier, so the drain below has just this test's
    // function to run.
    eng::mainQueue::drain();
    // The function is queued even when pushed from the thread that drains. It holds `ran` by
    // reference, so it has to run before the test returns.
    zq::Tools::pushFunctionToPlimoThread([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    eng::mainQueue::drain();
    EXPECT_EQ(ran, 1);
}

TEST(GameTools, SavedCollectionsKeepTheirTextForms) {
    EXPECT_EQ(Tools::toString(std::map<int, int>{{3, 7}, {1, 5}}), "1_5,3_7,");
    EXPECT_EQ(Tools::toString(std::map<std::string, int>{{"star", 0}, {"gold", 3}}), "gold_3,star_0,");
    EXPECT_EQ(Tools::toString(std::map<int, std::string>{{2, "abc"}}), "2_abc,");
    EXPECT_EQ(Tools::toString(std::vector<int>{4, 5, 6}), "4,5,6,");
    EXPECT_EQ(Tools::toString(std::vector<float>{0.5f, 1.25f}), "0.500000,1.250000,");

    std::map<int, int> ints{{1, 0}, {9, 9}};
    // Parsing merges into the map: key 1 is overwritten, 3 is added, 9 stays, and the empty piece
    // between the commas is skipped.
    Tools::praseString("1_5,,3_7", ints);
    EXPECT_EQ(ints, (std::map<int, int>{{1, 5}, {3, 7}, {9, 9}}));
    Tools::praseString("bad,4_x,", ints); // no "_": skipped; a value that is no number reads as 0
    EXPECT_EQ(ints.at(4), 0);
    EXPECT_EQ(ints.size(), 4u);

    std::map<std::string, int> named;
    Tools::praseString(Tools::toString(std::map<std::string, int>{{"gold", 3}}), named);
    EXPECT_EQ(named.at("gold"), 3);
    std::map<int, std::string> texts;
    Tools::praseString("2_abc,", texts);
    EXPECT_EQ(texts.at(2), "abc");
    std::vector<int> list{1};
    Tools::praseString("4,,5,", list);
    EXPECT_EQ(list, (std::vector<int>{1, 4, 5}));
    std::vector<float> floats;
    Tools::praseString("0.500000,1.250000,", floats);
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 1.25f}));
}

TEST(GameTools, LinePiecesCutAtTheirOwnCharacter) {
    struct Case {
        void (*parse)(const std::string&, std::vector<std::string>&);
        const char* text;
        Strings expected;
    };
    // These parsers keep empty pieces at the front and in the middle but add none after a trailing
    // separator, and an empty text adds nothing.
    const Case cases[] = {
        {Tools::parseStringWithDouhao, "a,,b,", {"a", "", "b"}},
        {Tools::parseStringWithComma, "a|b", {"a", "b"}},
        {Tools::parseStringWithComma, "a,b", {"a,b"}}, // "Comma" cuts at "|"
        {Tools::parseStringWithMaohao, "1:2", {"1", "2"}},
        {Tools::parseStringWithFenhao, ";x", {"", "x"}},
        {Tools::parseStringWithFenhao, "", {}},
    };
    for (const auto& c : cases) {
        Strings out{"kept"};
        c.parse(c.text, out);
        Strings expected{"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected) << c.text;
    }
    // Here the separator is matched as a whole string, and empty pieces are dropped.
    EXPECT_EQ(Tools::componentsSeparatedByString("a::b::::c::", "::"), (Strings{"a", "b", "c"}));
}

TEST(GameTools, NumberAndTimeTexts) {
    // Shortening starts above 1000 in magnitude, so 1000 and -1000 stay whole. The decimal is cut,
    // not rounded (12399 gives 12.3K), and left out for exact thousands (2000 gives 2K).
    const std::pair<int, const char*> kTexts[] = {{-1500, "-1.5K"}, {999, "999"},     {1000, "1000"},
                                                  {1001, "1.0K"},   {2000, "2K"},     {1050, "1.0K"},
                                                  {12399, "12.3K"}, {-1000, "-1000"}, {0, "0"}};
    for (auto [n, text] : kTexts)
        EXPECT_EQ(Tools::toKString(n), text) << n;
    EXPECT_EQ(Tools::converterTime(59), "00:59");
    EXPECT_EQ(Tools::converterTime(3599), "59:59");
    EXPECT_EQ(Tools::converterTime(3600), "1:00:00");
    EXPECT_EQ(Tools::converterString(1, 2, 3), "1_2_3");

    const std::pair<const char*, const char*> kGroups[] = {
        {"1234567", "1:234:567"}, {"123", "123"}, {"1234", "1:234"}, {"123456", "123:456"}, {"", ""}};
    for (auto [in, out] : kGroups) {
        // changeNum inserts the colons in place, so the buffer needs room beyond the digits:
        // "1234567" grows from 7 to 9 characters plus the terminator.
        char digits[Tools::kChangeNumCapacity] = {};
        std::strcpy(digits, in);
        Tools::changeNum(digits);
        EXPECT_STREQ(digits, out);
    }
}

TEST(GameTools, AnglesAndDraws) {
    EXPECT_FLOAT_EQ(Tools::getAngle({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(Tools::getAngle({0, 0}, {1, 0}), 0);
    // Two equal points give -90, the same as straight up, not 0. Angles come out negative for a
    // positive y difference.
    EXPECT_FLOAT_EQ(Tools::getAngle({0, 0}, {0, 0}), -90);
    EXPECT_FLOAT_EQ(Tools::getAngle({0, 0}, {0, 1}), -90);
    EXPECT_FLOAT_EQ(Tools::getAngle({0, 0}, {0, -1}), 90);
    EXPECT_NEAR(Tools::getAngle({0, 0}, {1, 1}), -45, 1e-4);

    // The draws follow the process-wide lrand48 sequence.
    eng::random::srand48(7);
    // Takes the first two draws of seed 7, then seeds again so that the helpers below replay them.
    // RandNum must use the first and nextValue the second, so the order of the calls matters.
    long a = eng::random::lrand48(), b = eng::random::lrand48();
    eng::random::srand48(7);
    // The upper bound is exclusive: 10 + a % 10 lies between 10 and 19.
    EXPECT_EQ(Tools::RandNum(10, 20), 10 + a % 10);
    EXPECT_EQ(Tools::nextValue(6), b % 6);
    EXPECT_EQ(Tools::nextValue(0), 0);
    EXPECT_TRUE(Tools::canHappen(5, 5));
    EXPECT_FALSE(Tools::canHappen(0, 5));

    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Tools::randomVec(v);
    // The shuffled order itself is not checked, only that no element was lost or duplicated.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
