#pragma once
// Lays text out in lines: wrapping, alignment, line height and spacing, letter spacing and the shrink and clamp
// overflow modes. Pure arithmetic over a font's metrics, so a label knows its size without any GL.
//
// Wrapping breaks after white space, and before and after each ideograph or kana (those scripts have no spaces);
// a word longer than the line is broken between letters. A newline always breaks. White space at the end of a line
// takes no width, so it neither wraps nor shifts centred and right-aligned lines.

#include "engine/core/Types.h"

#include <string_view>
#include <vector>

namespace eng {

class Font;
struct FontGlyph;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };
// How text that does not fit the label's dimensions is handled.
enum class LabelOverflow {
    None,         // it spills out of the box
    Clamp,        // letters outside the box are not drawn
    Shrink,       // the text is scaled down until it fits (never up)
    ResizeHeight, // the box takes the height of the text
};

struct LabelLayoutOptions {
    // Scale of the font's own metrics (a bitmap font drawn at another size); the shrink factor multiplies it.
    float fontScale = 1;
    // The box; 0 means "as wide" or "as tall" as the text.
    Size dimensions;
    // Wrap at this width when above 0 (a label with a width wraps at it when wrapping is on).
    float wrapWidth = 0;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    LabelOverflow overflow = LabelOverflow::None;
    // Baseline to baseline; 0 uses the font's. Extra space between lines, and after each letter.
    float lineHeight = 0;
    float lineSpacing = 0;
    float letterSpacing = 0;
    // Room kept around the text for outlines and the like, at font scale 1.
    float padding = 0;
};

struct LaidLetter {
    char32_t codePoint = 0;
    const FontGlyph* glyph = nullptr;
    // The pen on the baseline, in node space (y up, origin at the bottom left of the content).
    Vec2 pen{0, 0};
    int line = 0;
    bool clipped = false; // outside the box under the clamp mode
};

struct LaidLine {
    float width = 0;
    Vec2 origin{0, 0}; // left end of the baseline
};

struct LabelLayoutResult {
    std::vector<LaidLetter> letters; // every code point but newlines, in text order
    std::vector<LaidLine> lines;
    Size contentSize;
    // Metrics scale actually used: the font scale times the shrink factor.
    float glyphScale = 1;
    float shrink = 1;
};

LabelLayoutResult layoutText(Font& font, std::u32string_view text, const LabelLayoutOptions& options);

// How many code points of `text` fit on a line of `width` at the options' scale and spacing: up to the last break
// opportunity when `byWord` and there is one, else up to the last letter that fits. At least one when the text is
// not empty, so a caller filling lines always moves on.
std::size_t fitPrefix(Font& font, std::u32string_view text, float width, const LabelLayoutOptions& options,
                      bool byWord);

} // namespace eng
