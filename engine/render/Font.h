#pragma once
// What a label needs from a font, whether its glyphs are rasterised from an outline font at run time or read from a
// bitmap font's pages: per-glyph metrics for layout (no GL involved) and, only when drawing, the page textures.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Texture2D;

// One glyph. Offsets are in pixels of the font's own size, from the pen on the baseline: x to the right, y up to the
// top edge of the bitmap. Texture rectangles are in page pixels from the top left.
struct FontGlyph {
    float advance = 0;
    Vec2 offset{0, 0};
    Size size;
    Rect uv;
    int page = 0;
    // The stroked rendition of an outlined font, drawn under the fill; empty size when there is none.
    Vec2 outlineOffset{0, 0};
    Size outlineSize;
    Rect outlineUv;
    // The font had no glyph and this is the replacement mark.
    bool replaced = false;
};

class Font : public Ref {
public:
    // Never null: a code point the font cannot show gives a replacement glyph.
    virtual const FontGlyph* getGlyph(char32_t codePoint) = 0;
    virtual float getKerning(char32_t left, char32_t right) = 0;
    // Baseline to baseline, and line top to baseline, in pixels of the font's own size.
    virtual float getLineHeight() const = 0;
    virtual float getAscent() const = 0;
    // The em size the metrics are for (the pixel size, or a bitmap font's "size").
    virtual float getNativeSize() const = 0;
    // Width of the stroke around each glyph (0 without outline).
    virtual float getOutlineSize() const { return 0; }

    virtual int getPageCount() const = 0;
    // Page size in pixels, for texture coordinates; known without loading the page.
    virtual Size getPageSize(int page) const = 0;
    // Creates or refreshes the page texture when needed; null when the page cannot be had. Drawing only.
    virtual Texture2D* getPageTexture(int page) = 0;
    // A small fully opaque white area of page 0, for underlines drawn in the same batch; false when there is none.
    virtual bool getSolidArea(Rect& uv) const { return false; }
};

} // namespace eng
