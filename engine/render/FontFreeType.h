#pragma once
// One outline font file opened at one pixel size, rasterising single glyphs into coverage bitmaps on the CPU.
//
// The file is read once per process and shared by every size opened from it. A synthetic bold thickens the outline
// before rasterising; an outline is the glyph dilated by FreeType's stroker with round joins, drawn under the fill.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class FontFreeType {
public:
    // One rasterised glyph: coverage bytes, rows from the top; left and top are from the pen on the baseline (y up).
    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<uint8_t> coverage;
    };

    // Null (with a reason) when the file is missing or not a font. `path` is a full path.
    static std::unique_ptr<FontFreeType> open(const std::string& path, int pixelSize, std::string& error);
    ~FontFreeType();
    FontFreeType(const FontFreeType&) = delete;
    FontFreeType& operator=(const FontFreeType&) = delete;

    bool hasGlyph(char32_t codePoint) const;
    // Renders the glyph's fill and, when `outline` is above 0, its dilated outline. False when the font has no
    // such glyph or FreeType refuses it.
    bool render(char32_t codePoint, float outline, bool bold, Bitmap& fill, Bitmap* stroke, float& advance) const;
    // Horizontal kerning in pixels, 0 when the font has no kerning table.
    float kerning(char32_t left, char32_t right) const;

    int pixelSize() const { return pixelSize_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; } // negative below the baseline
    float lineHeight() const { return lineHeight_; }

private:
    FontFreeType() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int pixelSize_ = 0;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
};

} // namespace eng
