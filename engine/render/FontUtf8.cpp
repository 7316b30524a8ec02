/*
 * Converts between UTF-8 and code points and edits UTF-8 text by whole characters. Decoding,
 * counting, prefix measuring and removing the last character all step through next(), so they
 * agree on where a character ends, even in malformed text. Encoding goes through append(), which
 * replaces values that UTF-8 cannot carry.
 */
#include "engine/render/FontUtf8.h"

namespace eng::utf8 {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800, kSurrogateLast = 0xDFFF;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Reads one code point at `i`, advancing it; malformed sequences consume one byte and give the replacement mark.
char32_t next(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    // min is the smallest value that needs this many bytes; it exposes overlong forms.
    char32_t cp = 0, min = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The last byte needed sits at i + extra, so that index must lie inside the text.
    if (i + extra >= s.size()) { // truncated sequence
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if (!isContinuation(c)) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 * 64 + 0x29 gives 0xE9.
        cp = (cp << 6) | (c & 0x3F);
    }
    // C0 80 would decode to 0, below its minimum of 0x80. Only the lead is consumed, so the stray
    // 80 gives a second mark.
    if (cp < min || cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point consumes at least one byte.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next(text, i));
    return out;
}

void append(std::string& out, char32_t cp) {
    // The replacement mark takes three bytes, so malformed text can grow when decoded and encoded
    // again.
    if (cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast))
        cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        append(out, cp);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        next(text, i);
    return n;
}

// Stops between characters, so cutting the text at the result does not split a valid sequence.
std::size_t prefixBytes(std::string_view text, std::size_t codePoints) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < codePoints && i < text.size(); ++n)
        next(text, i);
    return i;
}

bool popBack(std::string& text) {
    if (text.empty())
        return false;
    // Step back over continuation bytes, then check that what starts there decodes to exactly the tail.
    std::size_t start = text.size() - 1;
    // Goes back at most to the fourth byte from the end, the longest sequence next() accepts.
    while (start > 0 && isContinuation(static_cast<unsigned char>(text[start])) && text.size() - start < 4)
        --start;
    std::size_t i = start;
    next(text, i);
    // For the letter a followed by a stray 80, the step back reaches a, which decodes to one byte
    // and not two; only the 80 is removed.
    if (i != text.size())
        start = text.size() - 1; // a broken tail goes one byte at a time
    text.erase(start);
    return true;
}

} // namespace eng::utf8
