/*
 * Reads RapidJSON values by checking their type first, so that a value of the wrong kind gives an
 * empty text or 0 instead of failing RapidJSON's type assertions. Texts are copied with their
 * stored length, which keeps embedded zero characters.
 */
#include "Classes/net/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fmt/format.h>

namespace net {

std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string textMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject())
        return {};
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return {};
    return {it->value.GetString(), it->value.GetStringLength()};
}

std::string idText(const rapidjson::Value& value) {
    if (value.IsString())
        return {value.GetString(), value.GetStringLength()};
    if (value.IsInt64())
        return std::to_string(value.GetInt64());
    if (value.IsUint64())
        return std::to_string(value.GetUint64());
    // Reached by numbers written with a fraction or exponent and by those beyond 64 bits: 12.0
    // gives "12".
    if (value.IsNumber())
        return fmt::format("{:.0f}", value.GetDouble());
    return {};
}

uint64_t scoreOf(const rapidjson::Value& value) {
    if (!value.IsNumber())
        return 0;
    // A double holds 53 bits exactly, so larger scores may round: 9007199254740993 becomes
    // 9007199254740992.
    const double d = value.GetDouble();
    // A negative or non-finite score has no unsigned value; such rows count as 0.
    if (!(d >= 0) || d >= 18446744073709551616.0)
        return 0;
    return static_cast<uint64_t>(d);
}

bool isEmptyValue(const rapidjson::Value& value) {
    return value.IsNull() || (value.IsString() && value.GetStringLength() == 0) || (value.IsArray() && value.Empty());
}

} // namespace net
