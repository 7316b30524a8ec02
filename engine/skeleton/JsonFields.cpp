/*
 * Looks up members of parsed JSON, checks their type and converts them to plain values, colours
 * and curves. Faults go through fail, which throws, so code after a failed check never runs and
 * the iterators used there are valid. Objects and arrays are returned as pointers into the parsed
 * document, which must outlive them.
 */
#include "engine/skeleton/JsonFields.h"

#include <fmt/format.h>

namespace eng::skel::jsonFields {

namespace {
constexpr std::size_t kRgbDigits = 6, kRgbaDigits = 8;
constexpr int kBezierNumbers = 4;

// Returns -1 for a character that is no hexadecimal digit, which color turns into an error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

void fail(const std::string& where, const std::string& what) {
    throw JsonFieldError{where.empty() ? what : fmt::format("{}: {}", where, what)};
}

// An explicit null is present but not a number, so it fails here, whereas text treats null as
// absent.
float number(const Value& o, const char* key, float fallback, const std::string& where) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd())
        return fallback;
    if (!it->value.IsNumber())
        fail(where, fmt::format("'{}' must be a number", key));
    return it->value.GetFloat();
}

std::string text(const Value& o, const char* key, const std::string& fallback, const std::string& where) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || it->value.IsNull())
        return fallback;
    if (!it->value.IsString())
        fail(where, fmt::format("'{}' must be a string", key));
    return it->value.GetString();
}

// An absent member, a null and a wrong type all give the same error; an empty string is accepted.
std::string requiredText(const Value& o, const char* key, const std::string& where) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsString())
        fail(where, fmt::format("needs the string '{}'", key));
    return it->value.GetString();
}

const Value* object(const Value& parent, const char* key, const std::string& where) {
    auto it = parent.FindMember(key);
    if (it == parent.MemberEnd())
        return nullptr;
    if (!it->value.IsObject())
        fail(where, fmt::format("'{}' must be an object", key));
    return &it->value;
}

const Value* array(const Value& parent, const char* key, const std::string& where) {
    auto it = parent.FindMember(key);
    if (it == parent.MemberEnd())
        return nullptr;
    if (!it->value.IsArray())
        fail(where, fmt::format("'{}' must be an array", key));
    return &it->value;
}

RgbaF color(const std::string& hex, const std::string& where) {
    // Checking the length first keeps the digit pairs below inside the string and at most four in
    // number.
    if (hex.size() != kRgbDigits && hex.size() != kRgbaDigits)
        fail(where, fmt::format("colour '{}' must be rrggbbaa", hex));
    // Alpha starts at 1, so six digits give an opaque colour.
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            fail(where, fmt::format("colour '{}' must be hexadecimal", hex));
        // For example "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channel[i] = float(hi * 16 + lo) / 255.f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

// Falls back to the default Curve, which is linear, when the member is absent. A null or any other
// unexpected type reaches the final fail.
Curve curve(const Value& frame, const std::string& where) {
    auto it = frame.FindMember("curve");
    if (it == frame.MemberEnd())
        return {};
    const Value& c = it->value;
    if (c.IsString()) {
        std::string s = c.GetString();
        if (s == "stepped")
            return {CurveKind::Stepped};
        if (s == "linear")
            return {};
        fail(where, fmt::format("unknown curve '{}'", s));
    }
    if (c.IsArray()) {
        // The count must match exactly, so a longer list holding curves for several channels is
        // refused rather than cut short.
        if (c.Size() != kBezierNumbers)
            fail(where, "a curve needs four numbers (only one channel's curve is read)");
        float v[kBezierNumbers];
        for (int i = 0; i < kBezierNumbers; ++i) {
            if (!c[i].IsNumber())
                fail(where, "curve numbers must be numbers");
            v[i] = c[i].GetFloat();
        }
        return Curve::bezier(v[0], v[1], v[2], v[3]);
    }
    // Missing companions default to 0, 1 and 1, so a lone "curve": 0.25 gives the control points
    // (0.25, 0) and (1, 1).
    if (c.IsNumber())
        return Curve::bezier(c.GetFloat(), number(frame, "c2", 0, where), number(frame, "c3", 1, where),
                             number(frame, "c4", 1, where));
    fail(where, "'curve' must be \"stepped\", four numbers or a number");
}

void refuse(const Value& parent, const char* key, const std::string& where, const char* what) {
    auto it = parent.FindMember(key);
    if (it == parent.MemberEnd())
        return;
    const Value& v = it->value;
    // Only empty containers pass; null, false and 0 count as content and are refused.
    bool empty = (v.IsArray() && v.Empty()) || (v.IsObject() && v.MemberCount() == 0);
    if (!empty)
        fail(where, fmt::format("{} are not supported", what));
}

} // namespace eng::skel::jsonFields
