/*
 * Converts between JSON values and plain C++ values, and between whole documents and text. Each
 * value reader tests the JSON kind before it assigns, which is why a failed read leaves the output
 * untouched; the integer overloads share four templates, chosen by width and sign. The value
 * writers build a temporary value and pass it to detail::place, which settles whether it joins an
 * array or replaces the target. Whole texts go through the strict parser on the way in and the
 * compact writer on the way out.
 */
#include "Classes/data/JsonUtils.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

namespace rapidjson::Utils {

// Replaced only when a parse fails. A later successful parse does not empty it, so test the answer
// of the read and not this text.
std::string ERROR_TEXT;

namespace {

// IsInt holds for whole numbers that fit a signed 32-bit integer: 7 and -7 pass, while 3000000000
// and 7.0 are refused.
template <class T>
bool readSigned32(const Value& value, T& out) {
    if (!value.IsInt())
        return false;
    out = static_cast<T>(value.GetInt());
    return true;
}

// IsUint refuses negative numbers but reaches further up than the signed reader: 3000000000
// passes, -1 does not.
template <class T>
bool readUnsigned32(const Value& value, T& out) {
    if (!value.IsUint())
        return false;
    out = static_cast<T>(value.GetUint());
    return true;
}

// IsInt64 also holds for small whole numbers, so 7 reads into a 64-bit member as well as
// 3000000000 does.
template <class T>
bool readSigned64(const Value& value, T& out) {
    if (!value.IsInt64())
        return false;
    out = static_cast<T>(value.GetInt64());
    return true;
}

template <class T>
bool readUnsigned64(const Value& value, T& out) {
    if (!value.IsUint64())
        return false;
    out = static_cast<T>(value.GetUint64());
    return true;
}

// T picks the constructor of Value, so the overloads below first widen short, long and float to a
// type it has a constructor for. Numbers own no memory; the allocator matters only when an array
// target has to grow.
template <class T>
bool writeNumber(Value& target, T x, Allocator& allocator) {
    Value value(x);
    return detail::place(target, value, allocator);
}

} // namespace

// Both branches move the value, as RapidJSON does for PushBack and for assignment. The caller's
// temporary is null afterwards and must not be used again.
bool detail::place(Value& target, Value& value, Allocator& allocator) {
    if (target.IsArray())
        target.PushBack(value, allocator);
    else
        target = value;
    return true;
}

bool read(const Value& value, bool& out) {
    if (!value.IsBool())
        return false;
    out = value.GetBool();
    return true;
}

bool read(const Value& value, signed char& out) {
    return readSigned32(value, out);
}
bool read(const Value& value, unsigned char& out) {
    return readSigned32(value, out);
}
bool read(const Value& value, short& out) {
    return readSigned32(value, out);
}
bool read(const Value& value, int& out) {
    return readSigned32(value, out);
}
bool read(const Value& value, unsigned short& out) {
    return readUnsigned32(value, out);
}
bool read(const Value& value, unsigned int& out) {
    return readUnsigned32(value, out);
}
bool read(const Value& value, long& out) {
    return readSigned64(value, out);
}
bool read(const Value& value, long long& out) {
    return readSigned64(value, out);
}
bool read(const Value& value, unsigned long& out) {
    return readUnsigned64(value, out);
}
bool read(const Value& value, unsigned long long& out) {
    return readUnsigned64(value, out);
}

// The limit is tested before the cast because converting a double outside the range of float is
// undefined: 1e39 is refused, and 0.1 is rounded to the nearest float.
bool read(const Value& value, float& out) {
    // IsDouble is true only for numbers written with a fraction or an exponent.
    if (!value.IsDouble() || std::fabs(value.GetDouble()) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value.GetDouble());
    return true;
}

bool read(const Value& value, double& out) {
    if (!value.IsDouble())
        return false;
    out = value.GetDouble();
    return true;
}

bool read(const Value& value, std::string& out) {
    if (!value.IsString())
        return false;
    // The explicit length keeps text after an embedded zero character, where copying from the
    // pointer alone would stop at it.
    out.assign(value.GetString(), value.GetStringLength());
    return true;
}

bool write(Value& target, bool x, Allocator& allocator) {
    return writeNumber(target, x, allocator);
}
bool write(Value& target, short x, Allocator& allocator) {
    return writeNumber(target, int(x), allocator);
}
bool write(Value& target, unsigned short x, Allocator& allocator) {
    return writeNumber(target, unsigned(x), allocator);
}
bool write(Value& target, int x, Allocator& allocator) {
    return writeNumber(target, x, allocator);
}
bool write(Value& target, unsigned int x, Allocator& allocator) {
    return writeNumber(target, x, allocator);
}
bool write(Value& target, long x, Allocator& allocator) {
    return writeNumber(target, int64_t(x), allocator);
}
bool write(Value& target, long long x, Allocator& allocator) {
    return writeNumber(target, int64_t(x), allocator);
}
bool write(Value& target, unsigned long x, Allocator& allocator) {
    return writeNumber(target, uint64_t(x), allocator);
}
bool write(Value& target, unsigned long long x, Allocator& allocator) {
    return writeNumber(target, uint64_t(x), allocator);
}
// The widened value is written with the digits of the double, so 0.1f appears as
// 0.10000000149011612.
bool write(Value& target, float x, Allocator& allocator) {
    return writeNumber(target, double(x), allocator);
}
bool write(Value& target, double x, Allocator& allocator) {
    return writeNumber(target, x, allocator);
}

// A null pointer leaves the target as it was. The keyed writer ignores the answer, so there the
// member is still added, with the value null.
bool write(Value& target, const char* x, Allocator& allocator) {
    if (!x)
        return false;
    // Passing the allocator makes the value own a copy of the characters, so x may be freed before
    // the document is.
    Value value(x, allocator);
    return detail::place(target, value, allocator);
}

bool write(Value& target, const std::string& x, Allocator& allocator) {
    Value value(x.data(), static_cast<SizeType>(x.size()), allocator);
    return detail::place(target, value, allocator);
}

// The entire text must be one JSON value: "{} x" fails with code 2 at offset 3, so its description
// begins with "(2:3)".
bool read(const std::string& text, Document& document) {
    document.Parse<kParseDefaultFlags>(text.data(), text.size());
    if (!document.HasParseError())
        return true;
    ERROR_TEXT = "(" + std::to_string(static_cast<int>(document.GetParseError())) + ":" +
                 std::to_string(document.GetErrorOffset()) + ") " + GetParseError_En(document.GetParseError());
    return false;
}

bool write(std::string& out, const Value& value) {
    StringBuffer buffer;
    Writer<StringBuffer> writer(buffer);
    value.Accept(writer);
    // The characters belong to the local buffer, so they are copied out before it is destroyed.
    // Whatever out held is replaced.
    out.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

} // namespace rapidjson::Utils
