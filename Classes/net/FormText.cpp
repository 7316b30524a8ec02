/*
 * Encodes texts for form bodies and builds the small JSON objects embedded in them. The two URL
 * encoders share one test for bytes that pass unchanged and one escape writer. The JSON functions
 * leave quoting and escaping to rapidjson's writer.
 */
#include "Classes/net/FormText.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>

namespace net {

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr unsigned kLowNibble = 0x0F;
constexpr unsigned kNibbleBits = 4;

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

// The high half of the byte picks the first digit and the low half the second: "&" is 0x26 and
// becomes "%26".
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHexDigits[c >> kNibbleBits];
    out += kHexDigits[c & kLowNibble];
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Passing the length keeps a text with an embedded zero byte whole.
void writeText(Writer& w, const std::string& text) {
    w.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// A null `extraData` leaves the member out, while an empty text still writes it.
std::string userInfo(const std::string& countryCode, const std::string& nick, const std::string* extraData) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("countryCode");
    writeText(w, countryCode);
    w.Key("nick");
    writeText(w, nick);
    if (extraData) {
        w.Key("extraData");
        rapidjson::Document value;
        // Text that is already JSON, such as the quoted profile from `extraInfoText`, is copied in
        // as that value and so is not quoted twice. Anything that fails to parse, an empty text
        // included, is written as a plain JSON string.
        value.Parse(extraData->c_str(), extraData->size());
        if (value.HasParseError())
            writeText(w, *extraData);
        else
            value.Accept(w);
    }
    w.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace

// Works byte by byte, so a two-byte UTF-8 letter becomes two escapes. The loop variable is
// unsigned because `std::isalnum` is undefined for negative values.
std::string urlEncode(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (const unsigned char c : raw) {
        if (isUnreserved(c))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string urlEncodeKeepingEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In "a%7Cb" the "%" is kept and the "7" and "C" then pass as ordinary characters. A "%"
        // without two hex digits after it, as in "5%", becomes "%25". The length test comes first
        // so that the look-ahead stays inside the text.
        const bool escape = c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                            std::isxdigit(static_cast<unsigned char>(text[i + 2]));
        if (isUnreserved(c) || escape)
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    writeText(w, text);
    return {buffer.GetString(), buffer.GetSize()};
}

std::string userInfoJson(const std::string& countryCode, const std::string& nick) {
    return userInfo(countryCode, nick, nullptr);
}

std::string userInfoJson(const std::string& countryCode, const std::string& nick, const std::string& extraData) {
    return userInfo(countryCode, nick, &extraData);
}

} // namespace net
