/*
 * Holds the shared helpers for delimited texts, number and time labels, angles and random picks.
 * The toString overloads end every entry with a comma, and the praseString overloads read such
 * texts back by way of split, which drops the empty pieces. The random helpers draw from the
 * engine's shared generator, except shuffle, which seeds one of its own on each call. The parsing
 * functions with an output parameter add to what the caller passes in and never clear it.
 */
#include "Classes/data/Tools.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <random>
#include <sstream>

namespace {

constexpr const char* kEntryEnd = ",";
constexpr const char* kKeyValue = "_";
constexpr int kThousand = 1000;
constexpr int kHundred = 100;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kDigitGroup = 3;
constexpr float kHalfTurn = 180.f;
constexpr float kQuarterTurn = 90.f;

// getline keeps empty pieces between separators but yields none after a final one: "a||b|" gives
// "a", "" and "b". Use this family where position matters, and split where blanks should vanish.
void parseLines(const std::string& text, char separator, std::vector<std::string>& out) {
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, separator))
        out.push_back(piece);
}

// Calls fn(key, value) for each "key_value" piece of the text.
template <class Fn>
void eachPair(const std::string& text, Fn fn) {
    for (const auto& piece : Tools::split(text, kEntryEnd)) {
        auto parts = Tools::split(piece, kKeyValue);
        if (parts.size() < 2)
            continue;
        fn(parts[0], parts[1]);
    }
}

} // namespace

std::vector<std::string> Tools::split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> out;
    for (auto& piece : zq::Tools::split(text, delimiters))
        if (!piece.empty())
            out.push_back(std::move(piece));
    return out;
}

std::vector<std::string> Tools::splitLines(const std::string& text, char separator) {
    std::vector<std::string> out;
    parseLines(text, separator, out);
    return out;
}

void Tools::parseStringWithComma(const std::string& text, std::vector<std::string>& out) {
    parseLines(text, '|', out);
}
void Tools::parseStringWithDouhao(const std::string& text, std::vector<std::string>& out) {
    parseLines(text, ',', out);
}
void Tools::parseStringWithMaohao(const std::string& text, std::vector<std::string>& out) {
    parseLines(text, ':', out);
}
void Tools::parseStringWithFenhao(const std::string& text, std::vector<std::string>& out) {
    parseLines(text, ';', out);
}

// Matches the separator as a whole string and drops empty pieces, so "a----b" cut at "--" gives
// "a" and "b".
std::vector<std::string> Tools::componentsSeparatedByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    // An empty separator would match at start without ever moving it, and the loop below would not
    // end.
    if (separator.empty()) {
        if (!text.empty())
            out.push_back(text);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty())
            out.push_back(std::move(piece));
        if (at == std::string::npos)
            return out;
        start = at + separator.size();
    }
}

std::string Tools::toString(const std::map<int, int>& values) {
    std::string out;
    for (const auto& [k, v] : values)
        out += std::to_string(k) + kKeyValue + std::to_string(v) + kEntryEnd;
    return out;
}

// Keys are written as they are, so one holding "_" or "," does not read back whole.
std::string Tools::toString(const std::map<std::string, int>& values) {
    std::string out;
    for (const auto& [k, v] : values)
        out += k + kKeyValue + std::to_string(v) + kEntryEnd;
    return out;
}

std::string Tools::toString(const std::map<int, std::string>& values) {
    std::string out;
    for (const auto& [k, v] : values)
        out += std::to_string(k) + kKeyValue + v + kEntryEnd;
    return out;
}

std::string Tools::toString(const std::vector<int>& values) {
    std::string out;
    for (int v : values)
        out += std::to_string(v) + kEntryEnd;
    return out;
}

std::string Tools::toString(const std::vector<float>& values) {
    std::string out;
    // The largest float takes 39 digits before the point, so with sign, point, six decimals, comma
    // and terminator it needs 49 bytes.
    char text[64];
    for (float v : values) {
        std::snprintf(text, sizeof text, "%f,", static_cast<double>(v));
        out += text;
    }
    return out;
}

// Entries are merged into values: a key already there, or repeated in the text, takes the later
// number. atoi reads text without leading digits as 0.
void Tools::praseString(const std::string& text, std::map<int, int>& values) {
    eachPair(text,
             [&](const std::string& k, const std::string& v) { values[std::atoi(k.c_str())] = std::atoi(v.c_str()); });
}

void Tools::praseString(const std::string& text, std::map<std::string, int>& values) {
    eachPair(text, [&](const std::string& k, const std::string& v) { values[k] = std::atoi(v.c_str()); });
}

void Tools::praseString(const std::string& text, std::map<int, std::string>& values) {
    eachPair(text, [&](const std::string& k, const std::string& v) { values[std::atoi(k.c_str())] = v; });
}

// Appends to values, so parsing twice into the same vector doubles the list.
void Tools::praseString(const std::string& text, std::vector<int>& values) {
    for (const auto& piece : split(text, kEntryEnd))
        values.push_back(zq::Tools::toInt(piece));
}

void Tools::praseString(const std::string& text, std::vector<float>& values) {
    for (const auto& piece : split(text, kEntryEnd))
        values.push_back(zq::Tools::toFloat(piece));
}

// Up to and including 1000 the number is written in full. Above that, one decimal is kept by
// cutting, not rounding: 1999 gives "1.9K", 1050 gives "1.0K" and 2000 gives "2K". The sign is put
// back at the end.
std::string Tools::toKString(int n) {
    // Widened so that the smallest int has a magnitude.
    long long m = std::llabs(static_cast<long long>(n));
    std::string text;
    if (m <= kThousand)
        text = std::to_string(m);
    else if (m % kThousand == 0)
        text = std::to_string(m / kThousand) + "K";
    else
        text = std::to_string(m / kThousand) + "." + std::to_string(m % kThousand / kHundred) + "K";
    return n < 0 ? "-" + text : text;
}

// The hour appears only once it is reached, without a leading zero: 3599 gives "59:59" and 3725
// gives "1:02:05".
std::string Tools::converterTime(int seconds) {
    char text[32];
    if (seconds < kSecondsPerHour)
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / kSecondsPerHour,
                      seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
    return text;
}

std::string Tools::converterString(int a, int b, int c) {
    char text[48];
    std::snprintf(text, sizeof text, "%d_%d_%d", a, b, c);
    return text;
}

// Rewrites the digits in place with ":" between groups of three counted from the right: "1234567"
// becomes "1:234:567". The text grows, so the caller's buffer needs room for the colons as well as
// the terminator.
void Tools::changeNum(char* digits) {
    std::string in(digits);
    std::string out;
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        // n - i is the number of digits still to write; a multiple of three starts a new group.
        // The i > 0 test stops "123" from getting a leading colon.
        if (i > 0 && (n - i) % kDigitGroup == 0)
            out += ':';
        out += in[i];
    }
    // Cuts the end off so that text and terminator together stay within kChangeNumCapacity bytes.
    if (out.size() >= static_cast<std::size_t>(kChangeNumCapacity))
        out.resize(kChangeNumCapacity - 1);
    std::memcpy(digits, out.c_str(), out.size() + 1);
}

// Returns degrees, 0 along positive x and falling as the direction turns towards positive y: an
// offset of (1, 1) gives 45 - 90 = -45. Results are not normalised to one half turn: (-1, -1)
// gives -135 - 90 = -225, the same direction as 135. Two equal points give -90.
float Tools::getAngle(const eng::Vec2& from, const eng::Vec2& to) {
    float dx = to.x - from.x, dy = to.y - from.y;
    if (dy == 0) {
        if (dx < 0)
            return kHalfTurn;
        return dx > 0 ? 0.f : -kQuarterTurn;
    }
    if (dx == 0)
        return dy > 0 ? -kQuarterTurn : kQuarterTurn;
    return std::atan2(dx, dy) * kHalfTurn / std::numbers::pi_v<float> - kQuarterTurn;
}

// high itself is excluded and must be greater than low, since their difference is the divisor.
// RandNum(5, 8) with a draw of 10 gives 5 + 10 % 3 = 6.
int Tools::RandNum(int low, int high) {
    return low + static_cast<int>(eng::random::lrand48() % (high - low));
}

// The zero test avoids a division by zero, so picking from an empty range gives 0.
int Tools::nextValue(int n) {
    return n == 0 ? 0 : static_cast<int>(eng::random::lrand48() % n);
}

// Succeeds chance times in outOf on average. A chance that reaches outOf returns early without
// using up a draw.
bool Tools::canHappen(int chance, int outOf) {
    if (chance >= outOf)
        return true;
    return nextValue(outOf) < chance;
}

void Tools::shuffle(std::vector<int>::iterator first, std::vector<int>::iterator last) {
    constexpr int64_t kModulus = 2147483647;
    // The modulus is that of minstd_rand, whose state must not be 0, so a zero remainder becomes
    // 1. Two calls within the same millisecond use the same seed and so permute ranges of equal
    // length alike.
    auto seed = static_cast<uint32_t>(eng::clock::nowMillis()) % kModulus;
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(seed == 0 ? 1 : seed));
    std::shuffle(first, last, generator);
}

// Reseeds the shared generator from the clock in seconds, so later RandNum and nextValue draws
// follow from that seed too. Calls within one second reorder vectors of equal size the same way.
void Tools::randomVec(std::vector<int>& values) {
    eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));
    const long n = static_cast<long>(values.size());
    for (long i = 0; i < n; ++i) {
        // Picks among the n - i elements not yet placed, position i included, so the slots before
        // i stay final. A j of 0 leaves the element where it is.
        long j = eng::random::lrand48() % (n - i);
        if (j != 0)
            std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(i + j)]);
    }
}
