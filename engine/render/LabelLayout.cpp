/*
 * Turns a string into placed letters in two stages: the text is first cut into spans, one per
 * line, and each span is then walked to give every letter a pen position. Both stages work from
 * the same scaled advances, kerning and letter spacing, so a line wraps at the width it is drawn
 * with. The shrink mode runs the whole layout again at trial scales until it has narrowed down the
 * largest one that fits. Prefix fitting uses only the line breaker, stopped after its first line.
 */
#include "engine/render/LabelLayout.h"

#include "engine/render/Font.h"

#include <algorithm>

namespace eng {
namespace {

constexpr float kMinShrink = 0.1f;
// Each step halves the range between 0.1 and 1, so twelve leave the result within 0.9 / 4096,
// about 0.0002, of the largest scale that fits.
constexpr int kShrinkSteps = 12;
// Rounding slack so that text measured to exactly the box width still fits it.
constexpr float kFitSlack = 0.01f;

// Half-open range of code points: `end` is one past the last, so an empty line has both equal.
struct Span {
    std::size_t begin = 0, end = 0;
};

// Newline is not listed because breakLines handles it by itself. A no-break space is not listed
// either, so it is measured and wrapped like a letter.
bool isBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces may break next to any of their characters.
bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Measure {
    Font& font;
    float scale;
    float spacing;

    // A `prev` of 0 marks the start of a line, where there is nothing to kern against.
    float advance(char32_t prev, char32_t c) const {
        float a = font.getGlyph(c)->advance * scale;
        if (prev)
            a += font.getKerning(prev, c) * scale;
        return a;
    }
    // Width of the letters, white space at the end excluded.
    float width(std::u32string_view text, Span s) const {
        // `pen` runs over everything while `width` moves only on visible characters, which also
        // leaves out the spacing after the last letter. With advances of 10 and spacing 2, "ab "
        // gives widths 10, then 22, and the space leaves it at 22.
        float pen = 0, width = 0;
        char32_t prev = 0;
        for (std::size_t i = s.begin; i < s.end; ++i) {
            const float a = advance(prev, text[i]);
            if (!isBreakSpace(text[i]))
                width = pen + a;
            pen += a + spacing;
            prev = text[i];
        }
        return width;
    }
};

// Lines as spans of the text, newlines excluded. With `maxWidth` 0 only newlines break.
std::vector<Span> breakLines(const Measure& m, std::u32string_view text, float maxWidth, bool byWord,
                             std::size_t stopAfterLines = SIZE_MAX) {
    std::vector<Span> lines;
    const std::size_t n = text.size();
    // `lastBreak` is the index where the next line could begin, with SIZE_MAX meaning that this
    // line has no such place yet.
    std::size_t start = 0, i = 0, lastBreak = SIZE_MAX;
    float pen = 0;
    char32_t prev = 0;
    // Ends the line at `end` and restarts at `next`. A newline passes `i + 1` to skip itself; a
    // wrap passes the same index twice, so no character is lost.
    auto closeLine = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end});
        start = i = next;
        pen = 0;
        prev = 0;
        lastBreak = SIZE_MAX;
    };
    while (i < n && lines.size() < stopAfterLines) {
        const char32_t c = text[i];
        if (c == U'\n') {
            closeLine(i, i + 1);
            continue;
        }
        const float a = m.advance(prev, c);
        const bool space = isBreakSpace(c);
        // A space never starts a wrap, however far it reaches. Requiring `i > start` keeps at
        // least one character on each wrapped line, so the loop moves on even when a single letter
        // is wider than the line.
        if (maxWidth > 0 && !space && i > start && pen + a > maxWidth + kFitSlack) {
            // Breaking at `lastBreak` moves `i` back, and the characters after it are measured
            // again as the start of the new line, the first one without kerning.
            const std::size_t at = (byWord && lastBreak != SIZE_MAX && lastBreak > start) ? lastBreak : i;
            closeLine(at, at);
            continue;
        }
        if (isIdeographic(c) && i > start)
            lastBreak = i;
        pen += a + m.spacing;
        prev = c;
        if (space || isIdeographic(c))
            lastBreak = i + 1;
        ++i;
    }
    // The rest of the text is the last line, possibly an empty one: "a\n" gives the spans 0..1 and
    // 2..2. Empty text gives no line at all.
    if (lines.size() < stopAfterLines && (n > 0 || !lines.empty()))
        lines.push_back({start, n});
    return lines;
}

float alignFraction(TextHAlignment a) {
    return a == TextHAlignment::Left ? 0.f : a == TextHAlignment::Center ? 0.5f : 1.f;
}
float alignFraction(TextVAlignment a) {
    return a == TextVAlignment::Top ? 0.f : a == TextVAlignment::Center ? 0.5f : 1.f;
}

struct Block {
    LabelLayoutResult result;
    float maxWidth = 0, height = 0;
    float availWidth = 0, availHeight = 0;
};

// Lays the whole text out at one trial scale. Padding follows the font scale and the shrink, while
// letter spacing, line height and line gap follow the shrink alone. The box and the wrap width do
// not scale, so smaller text gets more letters on a line.
Block layoutAt(Font& font, std::u32string_view text, const LabelLayoutOptions& o, float shrink) {
    Block b;
    LabelLayoutResult& r = b.result;
    const float scale = o.fontScale * shrink;
    const float pad = o.padding * scale;
    const Measure m{font, scale, o.letterSpacing * shrink};
    // Padding may use up the whole wrap width. The lower bound keeps the value above 0, which
    // breakLines would take as "do not wrap".
    const float wrap = o.wrapWidth > 0 ? std::max(kFitSlack, o.wrapWidth - 2 * pad) : 0;
    const std::vector<Span> spans = breakLines(m, text, wrap, true);

    const float fontLine = font.getLineHeight() * scale;
    const float lineHeight = o.lineHeight > 0 ? o.lineHeight * shrink : fontLine;
    const float gap = o.lineSpacing * shrink;
    const auto count = static_cast<float>(spans.size());
    // Gaps lie between lines only: three lines of 20 with a gap of 4 are 68 high.
    b.height = spans.empty() ? 0 : count * lineHeight + (count - 1) * gap;
    std::vector<float> widths;
    for (const Span& s : spans) {
        widths.push_back(m.width(text, s));
        b.maxWidth = std::max(b.maxWidth, widths.back());
    }

    const bool fixedHeight = o.dimensions.height > 0 && o.overflow != LabelOverflow::ResizeHeight;
    r.contentSize.width = o.dimensions.width > 0 ? o.dimensions.width : b.maxWidth + 2 * pad;
    r.contentSize.height = fixedHeight ? o.dimensions.height : (spans.empty() ? 0 : b.height + 2 * pad);
    b.availWidth = r.contentSize.width - 2 * pad;
    b.availHeight = r.contentSize.height - 2 * pad;
    r.glyphScale = scale;
    r.shrink = shrink;

    // A taller custom line keeps the font's line centred in it.
    const float baselineBelowTop = font.getAscent() * scale + (lineHeight - fontLine) / 2;
    // Aligning shares out the height left over: a block of 68 in a box of 100 without padding
    // starts at 84 when centred. A block taller than its box makes the difference negative, so top
    // alignment spills downwards and bottom alignment upwards.
    const float top = r.contentSize.height - pad - (b.availHeight - b.height) * alignFraction(o.vAlign);
    const float hFraction = alignFraction(o.hAlign);
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const float lineTop = top - static_cast<float>(k) * (lineHeight + gap);
        LaidLine line;
        line.width = widths[k];
        line.origin = {pad + (b.availWidth - widths[k]) * hFraction, lineTop - baselineBelowTop};
        // A line that crosses the top or bottom edge of the box is clipped as a whole.
        const bool lineClipped = lineTop > r.contentSize.height + kFitSlack || lineTop - lineHeight < -kFitSlack;
        float pen = 0;
        char32_t prev = 0;
        // This walk has to add up kerning, advance and spacing just as Measure does, or letters
        // would drift from the widths used for wrapping and alignment.
        for (std::size_t i = spans[k].begin; i < spans[k].end; ++i) {
            LaidLetter letter;
            letter.codePoint = text[i];
            letter.glyph = font.getGlyph(text[i]);
            if (prev)
                pen += font.getKerning(prev, text[i]) * scale;
            letter.pen = {line.origin.x + pen, line.origin.y};
            letter.line = static_cast<int>(k);
            const float right = letter.pen.x + letter.glyph->advance * scale;
            // Letters that cross a side edge are dropped whole. White space past the right edge is
            // not marked, as it shows nothing.
            letter.clipped = o.overflow == LabelOverflow::Clamp &&
                             (lineClipped || letter.pen.x < -kFitSlack ||
                              (!isBreakSpace(text[i]) && right > r.contentSize.width + kFitSlack));
            pen += letter.glyph->advance * scale + m.spacing;
            prev = text[i];
            r.letters.push_back(letter);
        }
        r.lines.push_back(line);
    }
    return b;
}

// An axis without a set dimension counts as fitting. The available size already has the padding of
// this trial scale taken off.
bool fits(const Block& b, const LabelLayoutOptions& o) {
    return (o.dimensions.width <= 0 || b.maxWidth <= b.availWidth + kFitSlack) &&
           (o.dimensions.height <= 0 || b.height <= b.availHeight + kFitSlack);
}

} // namespace

LabelLayoutResult layoutText(Font& font, std::u32string_view text, const LabelLayoutOptions& options) {
    Block full = layoutAt(font, text, options, 1.f);
    const bool boxed = options.dimensions.width > 0 || options.dimensions.height > 0;
    if (options.overflow != LabelOverflow::Shrink || !boxed || fits(full, options))
        return std::move(full.result);
    // The largest shrink that fits: wrapping changes with the scale, so each step lays out again.
    float lo = kMinShrink, hi = 1.f;
    for (int step = 0; step < kShrinkSteps; ++step) {
        const float mid = (lo + hi) / 2;
        if (fits(layoutAt(font, text, options, mid), options))
            lo = mid;
        else
            hi = mid;
    }
    return std::move(layoutAt(font, text, options, lo).result);
}

std::size_t fitPrefix(Font& font, std::u32string_view text, float width, const LabelLayoutOptions& options,
                      bool byWord) {
    if (text.empty())
        return 0;
    const Measure m{font, options.fontScale, options.letterSpacing};
    // A width of 0 or less would switch wrapping off and return the whole text, so it is raised to
    // a tiny positive one. Box, padding and shrink play no part here.
    const auto lines = breakLines(m, text, std::max(kFitSlack, width), byWord, 1);
    return lines.empty() ? text.size() : lines.front().end;
}

} // namespace eng
