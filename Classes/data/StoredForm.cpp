/*
 * Turns stored numbers and texts back into typed values, and collections into single texts. The
 * number forms fetch a 64-bit integer and narrow it under a range check; the codecs cut their text
 * with Tools::split, directly or through Tools::praseString, and build a map or array from the
 * pieces. TextCoded calls decode only when the key exists, so a stored empty text gives an empty
 * collection or zero counts, not the field's default. Each encode must keep the separators its
 * decode cuts at.
 */
#include "Classes/data/StoredForm.h"

#include "Classes/data/ItemType.h"
#include "Classes/data/Tools.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace storedform {

namespace {

// A leading decimal integer, as the C library reads one: blanks and one sign allowed, 0 when there are no digits,
// and 0 for a number that does not fit 32 bits (rather than whatever wraps).
int leadingInt(const std::string& text) {
    // from_chars accepts a minus sign but neither blanks nor a plus, so those are stepped over
    // first. It stops at the first non-digit: "12abc" gives 12.
    std::size_t i = text.find_first_not_of(" \t\n\r\f\v");
    if (i == std::string::npos)
        return 0;
    if (text[i] == '+')
        ++i;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

// Compares in 64 bits before the cast, so a value too big for T gives def instead of wrapping. T
// must be narrower than 64 bits.
template <class T>
T inRange(int64_t v, T def) {
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return def;
    return static_cast<T>(v);
}

} // namespace

UInt::Value UInt::read(const Store& s, const char* key, Value def) {
    constexpr int64_t kAbsent = std::numeric_limits<int64_t>::min();
    int64_t v = s.getInt64ForKey(key, kAbsent);
    return v == kAbsent ? def : inRange<Value>(v, def);
}

// Reading 64 bits lets a stored 300 be seen as out of range and give def; cut straight to 8 bits
// it would become 44.
Int8::Value Int8::read(const Store& s, const char* key, Value def) {
    constexpr int64_t kAbsent = std::numeric_limits<int64_t>::min();
    int64_t v = s.getInt64ForKey(key, kAbsent);
    return v == kAbsent ? def : inRange<Value>(v, def);
}

// "3,-2,x" gives 3, 0, 0 and zeros for the other slots. Slots go by position and split drops empty
// pieces, so "3,,2" puts 2 in slot 1; encode therefore writes every zero.
BoosterCodec::Value BoosterCodec::decode(const std::string& text) {
    Value counts{};
    auto parts = Tools::split(text, ",");
    for (std::size_t i = 0; i < parts.size() && i < counts.size(); ++i)
        counts[i] = std::max(0, leadingInt(parts[i]));
    return counts;
}

std::string BoosterCodec::encode(const Value& v) {
    std::string text;
    for (int count : v)
        text += std::to_string(count) + ",";
    return text;
}

std::size_t BoosterCodec::pieces(const std::string& text) {
    return Tools::split(text, ",").size();
}

IntMapCodec::Value IntMapCodec::decode(const std::string& text) {
    Value map;
    Tools::praseString(text, map);
    return map;
}

std::string IntMapCodec::encode(const Value& v) {
    return Tools::toString(v);
}

// A name must not contain "_" or ",": "a_b_3" would read back as key "a" with the value of "b".
NameMapCodec::Value NameMapCodec::decode(const std::string& text) {
    Value map;
    Tools::praseString(text, map);
    return map;
}

std::string NameMapCodec::encode(const Value& v) {
    return Tools::toString(v);
}

VersionGiftCodec::Value VersionGiftCodec::decode(const std::string& text) {
    Value map;
    for (const auto& piece : Tools::split(text, ",")) {
        auto parts = Tools::split(piece, "-");
        if (parts.empty())
            continue;
        bool taken = parts.size() > 1 && leadingInt(parts[1]) != 0;
        // emplace leaves an existing entry alone, which is what makes the first entry of a version
        // win.
        map.emplace(parts[0], taken);
    }
    return map;
}

std::string VersionGiftCodec::encode(const Value& v) {
    std::string text;
    for (const auto& [version, taken] : v)
        text += version + "-" + (taken ? "1" : "0") + "-,";
    return text;
}

TimeLimitCodec::Value TimeLimitCodec::decode(const std::string& text) {
    Value copies;
    for (const auto& piece : Tools::split(text, ";")) {
        auto parts = Tools::split(piece, "-");
        if (parts.empty())
            continue;
        int kind = leadingInt(parts[0]);
        // The duplicate test must come before copies[kind] below, which inserts the kind. "4-"
        // still gives kind 4 with an empty list, and encode writes that back as "4-;".
        if (kind < 0 || kind >= kBoosterKinds || copies.count(kind))
            continue;
        auto& starts = copies[kind];
        for (std::size_t i = 1; i < parts.size(); ++i)
            for (const auto& number : Tools::split(parts[i], ","))
                starts.push_back(leadingInt(number));
    }
    return copies;
}

std::string TimeLimitCodec::encode(const Value& v) {
    std::string text;
    for (const auto& [kind, starts] : v) {
        text += std::to_string(kind) + "-";
        for (int start : starts)
            text += std::to_string(start) + ",";
        text += ";";
    }
    return text;
}

UnlimitedCodec::Value UnlimitedCodec::decode(const std::string& text) {
    Value items;
    for (const auto& piece : Tools::split(text, ",")) {
        auto parts = Tools::split(piece, "-");
        if (parts.size() < 3)
            continue;
        int kind = leadingInt(parts[0]);
        if (kind < ItemType_NoLimit1 || kind > ItemType_NoLimit3)
            continue;
        // Assignment lets the last entry of a kind win, unlike the version and time-limit forms.
        items[kind] = UnlimitedItem{leadingInt(parts[1]), leadingInt(parts[2]), false};
    }
    return items;
}

std::string UnlimitedCodec::encode(const Value& v) {
    std::string text;
    // Three ints of at most 11 characters, two dashes, the comma and the terminator need 37 bytes.
    char entry[64];
    for (const auto& [kind, item] : v) {
        std::snprintf(entry, sizeof entry, "%d-%d-%d,", kind, item.start, item.length);
        text += entry;
    }
    return text;
}

} // namespace storedform
