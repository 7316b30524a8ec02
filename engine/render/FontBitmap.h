#pragma once
// A bitmap font: glyph rectangles on prepared pages, described by a text ".fnt" file.
//
// The subset read: lines "info" (size), "common" (lineHeight, base, scaleW, scaleH), "page" (id, file), "char" (id, x,
// y, width, height, xoffset, yoffset, xadvance, page) and "kerning" (first, second, amount); values are key=value,
// strings in double quotes; other lines and keys are ignored. Page files are relative to the ".fnt" file. Only metrics
// are read up front; page pictures are opened when the font first draws. A character the font lacks shows its "?", else
// nothing.

#include "engine/render/Font.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FontBitmap : public Font {
public:
    // The shared font for a ".fnt" file; null (noted as missing) when the file is missing or holds no characters.
    static FontBitmap* get(const std::string& path);
    // Parses the text of a ".fnt" file; page files are taken relative to `folder` (empty or ending in "/").
    static FontBitmap* createFromText(std::string_view text, const std::string& folder);
    static void purgeUnused();

    const FontGlyph* getGlyph(char32_t codePoint) override;
    float getKerning(char32_t left, char32_t right) override;
    float getLineHeight() const override { return lineHeight_; }
    float getAscent() const override { return base_; }
    float getNativeSize() const override { return size_; }
    int getPageCount() const override { return static_cast<int>(pages_.size()); }
    Size getPageSize(int page) const override;
    Texture2D* getPageTexture(int page) override;

    const std::vector<std::string>& getPageFiles() const { return pages_; }
    std::size_t getGlyphCount() const { return glyphs_.size(); }

private:
    FontBitmap() = default;
    bool parse(std::string_view text, const std::string& folder);

    float size_ = 0, lineHeight_ = 0, base_ = 0;
    Size pageSize_;
    std::vector<std::string> pages_;
    std::map<char32_t, FontGlyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
    FontGlyph missing_;
};

} // namespace eng
