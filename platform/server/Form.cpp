/*
 * Decodes the URL-encoded fields of a query and a body into one map and hands them out checked.
 * get() tells an absent field from an empty one and applies no limits. text(), integer() and
 * jsonObject() treat both as missing, and throw BadRequest for that as for a value that is too
 * long or malformed.
 */
#include "platform/server/Form.h"

#include "platform/server/Json.h"

#include <charconv>

namespace qbserver {

namespace {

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

Form::Form(std::string_view query, std::string_view body) {
    add(query);
    add(body);
}

void Form::add(std::string_view encoded) {
    while (!encoded.empty()) {
        // "a=1&&b" gives a field "a" with "1", skips the empty piece and gives a field "b" with an
        // empty value.
        const size_t amp = encoded.find('&');
        const std::string_view piece = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
        if (piece.empty())
            continue;
        const size_t eq = piece.find('=');
        std::string name = decode(piece.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : decode(piece.substr(eq + 1));
        fields_.emplace(std::move(name), std::move(value));
    }
}

std::string Form::decode(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        // "%41" becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after
        // it is kept as it stands, so "100%" stays the same.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexDigit(encoded[i + 1]) >= 0 &&
                   hexDigit(encoded[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(encoded[i + 1]) * 16 + hexDigit(encoded[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Form::get(const std::string& name) const {
    const auto it = fields_.find(name);
    if (it == fields_.end())
        return std::nullopt;
    return it->second;
}

std::string Form::text(const std::string& name, size_t maxBytes) const {
    const auto value = get(name);
    if (!value || value->empty())
        throw BadRequest("missing " + name);
    if (value->size() > maxBytes)
        throw BadRequest(name + " is too long");
    // The cast keeps UTF-8 bytes from 0x80 up, which would be negative in a signed char and fall
    // below 0x20.
    for (const char c : *value)
        if (static_cast<unsigned char>(c) < 0x20)
            throw BadRequest(name + " holds a control character");
    return *value;
}

int64_t Form::integer(const std::string& name, int64_t min, int64_t max) const {
    const std::string value = text(name, kMaxTagBytes);
    int64_t out = 0;
    // from_chars() stops at the first character that does not fit, so comparing the end refuses
    // "12x". A leading plus or space is refused as well, and a number beyond 64 bits sets the
    // error code.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (ec != std::errc() || end != value.data() + value.size())
        throw BadRequest(name + " is not a whole number");
    if (out < min || out > max)
        throw BadRequest(name + " is out of range");
    return out;
}

std::string Form::jsonObject(const std::string& name, size_t maxBytes) const {
    const auto value = get(name);
    if (!value || value->empty())
        throw BadRequest("missing " + name);
    if (value->size() > maxBytes)
        throw BadRequest(name + " is too long");
    rapidjson::Document doc;
    doc.Parse(value->data(), value->size());
    if (doc.HasParseError() || !doc.IsObject())
        throw BadRequest(name + " is not a JSON object");
    // The parsed document is written out anew, so callers store that text and not the bytes
    // received.
    return json::write(doc);
}

} // namespace qbserver
