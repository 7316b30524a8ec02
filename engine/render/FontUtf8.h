#pragma once
// UTF-8 to code points and back. Text reaches labels and edit boxes as UTF-8; layout works on code points.
//
// Malformed input never throws: each byte that does not start a valid sequence becomes U+FFFD, so a broken text
// shows replacement marks instead of vanishing.

#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
void append(std::string& out, char32_t codePoint);
// Number of code points.
std::size_t length(std::string_view text);
// Byte length of the first `codePoints` code points (the whole text when it has fewer).
std::size_t prefixBytes(std::string_view text, std::size_t codePoints);
// Removes the last code point; false when the text was empty.
bool popBack(std::string& text);

} // namespace eng::utf8
