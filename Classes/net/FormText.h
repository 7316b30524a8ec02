#pragma once
// The text pieces of a request to the game's servers: form values, user-info JSON and printf-style bodies.
//
// Every value that goes into a form body or a query is URL-encoded on the way in, and every text that goes inside an
// embedded JSON object is JSON-escaped, so that no nickname, user id or extra data can add a field, change one or
// break the JSON around it.

#include <cstdio>
#include <string>

namespace net {

// Percent-encodes every byte but letters, digits and "-_.~".
std::string urlEncode(const std::string& raw);

// As urlEncode, but a "%" already followed by two hex digits is kept as it stands: for values that arrive partly
// encoded, such as the activity tags joined by "%7C".
std::string urlEncodeKeepingEscapes(const std::string& text);

// The text as a JSON string, quotes included.
std::string jsonString(const std::string& text);

// {"countryCode":"..","nick":".."}, and with a third member "extraData" when `extraData` is given: its value is the
// JSON value that text holds, or the text as a JSON string when it holds none.
std::string userInfoJson(const std::string& countryCode, const std::string& nick);
std::string userInfoJson(const std::string& countryCode, const std::string& nick, const std::string& extraData);

// printf into a std::string. Only for the request formats of the servers, whose texts are given as format strings.
template <class... Args>
std::string printfText(const char* format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0)
        return {};
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

} // namespace net
