/*
 * Checks the JSON helpers that read and write single values, lists and whole records over
 * rapidjson. Small record types supply their own read and write; the tests drive them through from
 * and to_string, or call the free readers and writers on a parsed Document. The checks look at the
 * answer and at what the output holds afterwards, since a refused value must leave earlier
 * contents in place. ERROR_TEXT is shared state, so the parse error test sets it before looking at
 * it.
 */
#include "Classes/data/JsonUtils.h"

#include <gtest/gtest.h>

namespace U = rapidjson::Utils;
using rapidjson::Document;
using rapidjson::Value;

namespace {

// read answers true even when n is absent or mistyped, so the refusal of a nested text further
// down comes from the helper and not from here.
struct Inner : U::Serialize {
    int n = -1;
    bool read(const Value& v) override {
        U::read(v, "n", n);
        return true;
    }
    bool write(Value& v, U::Allocator& a) const override { return U::write(v, "n", n, a); }
};

// A record of the usual shape: every member read on its own, written in a fixed order.
struct Offer : U::Serialize {
    float price = 1.f;
    int count = 2;
    unsigned int big = 0;
    std::string name = "none";
    std::vector<int> list;
    Inner inner;
    // The answers are dropped, so one mistyped member neither stops the ones after it nor fails
    // the record.
    bool read(const Value& v) override {
        U::read(v, "price", price);
        U::read(v, "count", count);
        U::read(v, "big", big);
        U::read(v, "name", name);
        U::read(v, "list", list);
        U::read(v, "inner", inner);
        return true;
    }
    // The call order is the key order of the text, which a test below compares whole. big is read
    // but not written, so that text has no such key.
    bool write(Value& v, U::Allocator& a) const override {
        U::write(v, "price", price, a);
        U::write(v, "count", count, a);
        U::write(v, "name", name, a);
        U::write(v, "list", list, a);
        U::write(v, "inner", inner, a);
        return true;
    }
};

// Written as a JSON array, as the board's cell location is.
struct Pair : U::Serialize {
    int x = 0, y = 0;
    // Writers append only to an array. On another kind of target the write of y would replace x.
    rapidjson::Type getSerializeType() const override { return rapidjson::kArrayType; }
    // The size is checked before indexing because rapidjson asserts on an index past the end. If x
    // is good and y is not, x has already changed although the answer is false.
    bool read(const Value& v) override {
        if (!v.IsArray() || v.Size() != 2)
            return false;
        return U::read(v[0], x) && U::read(v[1], y);
    }
    bool write(Value& v, U::Allocator& a) const override { return U::write(v, x, a) && U::write(v, y, a); }
};

struct ReadOnly : U::Serialize {
    bool read(const Value&) override { return true; }
};

// EXPECT is used because the fatal ASSERT macros need a function returning void; a bad text is
// reported and the test goes on.
Document parse(const char* text) {
    Document d;
    d.Parse(text);
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

} // namespace

TEST(JsonUtils, EachReaderTakesOneKindOfValueAndLeavesTheOutputOnARefusal) {
    // {text, int ok, unsigned ok, float ok, long long ok}
    struct Case {
        const char* json;
        bool asInt, asUnsigned, asFloat, asInt64;
    };
    // 3000000000 is above the int maximum of 2147483647 but below the unsigned maximum of
    // 4294967295, so int alone refuses it among the integers; 5000000000 fits only 64 bits. A
    // number with a point or exponent is a double to rapidjson even when its value is whole, so
    // 5.0 goes to float alone, and 1e39 is beyond the float range of about 3.4e38.
    const Case cases[] = {
        {"5", true, true, false, true},
        {"5.0", false, false, true, false},
        {"4.99", false, false, true, false},
        {"1e2", false, false, true, false},
        {"-3", true, false, false, true},
        {"3000000000", false, true, false, true},
        {"5000000000", false, false, false, true},
        {"1e39", false, false, false, false},
        {"\"5\"", false, false, false, false},
        {"true", false, false, false, false},
        {"null", false, false, false, false},
    };
    for (const auto& c : cases) {
        Document d = parse(c.json);
        // No row holds 77, so finding it afterwards shows that a refused read wrote nothing.
        int i = 77;
        unsigned u = 77;
        float f = 77;
        long long ll = 77;
        EXPECT_EQ(U::read(d, i), c.asInt) << c.json;
        EXPECT_EQ(U::read(d, u), c.asUnsigned) << c.json;
        EXPECT_EQ(U::read(d, f), c.asFloat) << c.json;
        EXPECT_EQ(U::read(d, ll), c.asInt64) << c.json;
        if (!c.asInt) {
            EXPECT_EQ(i, 77) << c.json;
        }
        if (!c.asFloat) {
            EXPECT_EQ(f, 77.f) << c.json;
        }
    }
    Document d = parse("3000000000");
    unsigned u = 0;
    ASSERT_TRUE(U::read(d, u));
    EXPECT_EQ(u, 3000000000u);
    // Narrow types take the 32-bit integer without a range check.
    Document wide = parse("300");
    signed char c = 0;
    ASSERT_TRUE(U::read(wide, c));
    // 300 is 256 + 44, so the 8-bit value kept is 44.
    EXPECT_EQ(c, static_cast<signed char>(300));
}

TEST(JsonUtils, ARecordKeepsTheDefaultsOfMissingAndMistypedMembers) {
    Offer o;
    ASSERT_TRUE(o.from(R"({"price":5,"count":"x","name":"gold","big":3000000000,"list":[1,2]})"));
    EXPECT_EQ(o.price, 1.f); // an integer is refused where a float is expected
    EXPECT_EQ(o.count, 2);
    EXPECT_EQ(o.name, "gold");
    EXPECT_EQ(o.big, 3000000000u);
    EXPECT_EQ(o.list, (std::vector<int>{1, 2}));
    // from does not reset the record: the list missing here still holds 1 and 2, which the next
    // read extends.
    ASSERT_TRUE(o.from(R"({"price":5.0})"));
    EXPECT_EQ(o.price, 5.f);
    // Lists append: reading again adds to what is held.
    ASSERT_TRUE(o.from(R"({"list":[3]})"));
    EXPECT_EQ(o.list, (std::vector<int>{1, 2, 3}));
}

TEST(JsonUtils, ListsAppendAndStopAtTheFirstBadElement) {
    struct Case {
        const char* json;
        std::vector<int> before, after;
        bool ok;
    };
    // Unlike a single value, a refused list may have changed: in the second row 1 is kept, "a"
    // stops the read and 3 is never reached. null counts as nothing to add and succeeds, while an
    // object is refused.
    const Case cases[] = {
        {"[1,2]", {7}, {7, 1, 2}, true}, {"[1,\"a\",3]", {}, {1}, false}, {"null", {4}, {4}, true},
        {"{}", {4}, {4}, false},         {"[]", {4}, {4}, true},
    };
    for (const auto& c : cases) {
        Document d = parse(c.json);
        std::vector<int> list = c.before;
        EXPECT_EQ(U::read(d, list), c.ok) << c.json;
        EXPECT_EQ(list, c.after) << c.json;
    }
}

TEST(JsonUtils, NestedRecordsTakeObjectsArraysOrNull) {
    Offer o;
    o.inner.n = 9;
    // from would answer true even if inner were refused, because Offer drops that result. The kept
    // 9 is what shows that null changes nothing.
    EXPECT_TRUE(o.from(R"({"inner":null})"));
    EXPECT_EQ(o.inner.n, 9);
    Document d = parse(R"({"inner":"text"})");
    // Read by key directly, so that the refusal is visible instead of being swallowed by Offer.
    EXPECT_FALSE(U::read(d, "inner", o.inner));
    EXPECT_TRUE(o.from(R"({"inner":{"n":4}})"));
    EXPECT_EQ(o.inner.n, 4);

    std::vector<Pair> cells;
    ASSERT_TRUE(U::read(std::string("[[1,2],[3,4]]"), cells));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].x, 3);
    EXPECT_EQ(cells[1].y, 4);
    const char* noKey = nullptr;
    int n = 0;
    EXPECT_FALSE(U::read(d, noKey, n));
}

TEST(JsonUtils, WritersAppendToArraysAndReplaceOtherTargets) {
    Document doc;
    auto& a = doc.GetAllocator();
    Value array(rapidjson::kArrayType);
    U::write(array, 3, a);
    U::write(array, std::string("s"), a);
    std::string text;
    U::write(text, array);
    EXPECT_EQ(text, R"([3,"s"])");

    Value object(rapidjson::kObjectType);
    object.AddMember("k", 1, a);
    U::write(object, 3, a);
    // text still holds the array from above and ends as just 3, so writing to a string replaces
    // its contents.
    U::write(text, object);
    EXPECT_EQ(text, "3");

    // Starts as null and becomes an object at the first keyed write. The second write does not
    // look for an existing key, so both members stay; writing a key again is not an update.
    Value twice;
    U::write(twice, "k", 1, a);
    U::write(twice, "k", 2, a);
    U::write(text, twice);
    EXPECT_EQ(text, R"({"k":1,"k":2})");

    Value v(7);
    const char* none = nullptr;
    EXPECT_FALSE(U::write(v, none, a));
    EXPECT_FALSE(U::write(v, none, 1, a));
    EXPECT_EQ(v.GetInt(), 7);

    enum class Kind { Coins = 0, Energy = 16 };
    Value e;
    U::write(e, Kind::Energy, a);
    // IsInt64 holds for any integer that fits 64 signed bits, 16 included, so this shows that the
    // enum is written as a number and not as a name.
    EXPECT_TRUE(e.IsInt64());
    Kind k = Kind::Coins;
    EXPECT_TRUE(U::read(e, k));
    EXPECT_EQ(k, Kind::Energy);
}

TEST(JsonUtils, RecordsWriteCompactlyInTheirOwnOrderAndReadBack) {
    Offer o;
    o.price = 4.99f;
    o.count = 3;
    o.name = "gold";
    o.list = {1, 2};
    o.inner.n = 5;
    // A float is written as its double, which reads back to the same float.
    EXPECT_EQ(o.to_string(), R"({"price":4.989999771118164,"count":3,"name":"gold","list":[1,2],"inner":{"n":5}})");
    EXPECT_EQ(std::string(o), o.to_string());
    Offer back;
    // Reading appends to lists, so the comparison with o.list holds only if this one starts empty.
    back.list.clear();
    ASSERT_TRUE(back.from(o.to_string()));
    EXPECT_EQ(back.price, 4.99f);
    EXPECT_EQ(back.list, o.list);
    EXPECT_EQ(back.inner.n, 5);

    Pair p;
    p.x = 1;
    p.y = 2;
    EXPECT_EQ(p.to_string(), "[1,2]");
    std::vector<Pair> pairs{p, p};
    Document doc;
    // Starts as an object to show that writing a vector turns its target into an array.
    Value list(rapidjson::kObjectType);
    U::write(list, pairs, doc.GetAllocator());
    std::string text;
    U::write(text, list);
    EXPECT_EQ(text, "[[1,2],[1,2]]");

    // A record that only reads writes nothing: its text is empty and the out text is left alone.
    ReadOnly r;
    EXPECT_EQ(r.to_string(), "");
    std::string kept = "kept";
    EXPECT_FALSE(U::write(kept, r));
    EXPECT_EQ(kept, "kept");
}

TEST(JsonUtils, ParseErrorsAreDescribedAndAnEmptyTextParsesNothing) {
    // The marker survives the empty text: that failure answers false without describing itself.
    U::ERROR_TEXT = "before";
    Offer o;
    EXPECT_FALSE(o.from(""));
    EXPECT_EQ(U::ERROR_TEXT, "before");
    EXPECT_FALSE(o.from("{"));
    // 4 is rapidjson's code for a missing member name and 1 the offset where it was expected, just
    // past the brace.
    EXPECT_EQ(U::ERROR_TEXT, "(4:1) Missing a name for object member.");
    EXPECT_FALSE(o.from(R"({"a":1,})")); // strict: no trailing comma
    EXPECT_FALSE(o.from("{} // no comments"));
    // A successful parse does not clear the text, so it means something only after a failure.
    U::ERROR_TEXT = "kept";
    EXPECT_TRUE(o.from("{}"));
    EXPECT_EQ(U::ERROR_TEXT, "kept");
    // A record takes its own answer for a root of another kind.
    EXPECT_FALSE(o.from("12"));
}
