#pragma once
// Glyphs of one outline font at one size, one outline width and one weight, packed into RGBA pages.
//
// Glyphs are rasterised on the CPU the first time a layout asks for them and kept in memory; a page texture is
// made (and later refreshed with just the rows that changed) only when something draws, so headless runs never
// touch GL. Pixels are white with premultiplied coverage, so a label tints them with its vertex colours. An outlined
// atlas stores each glyph twice, the stroked shape and the fill, so outline and fill share one texture. Code points
// the font lacks come from the fallback face at the same size; those neither has show the replacement mark.

#include "engine/render/Font.h"
#include "engine/render/FontFreeType.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FontAtlas : public Font {
public:
    static constexpr int kPageSize = 512;

    // The shared atlas for this font; null when the file cannot be opened. `path` is resolved through the search
    // paths.
    static FontAtlas* get(const std::string& path, int pixelSize, float outline = 0, bool bold = false);
    // Drops every atlas no label holds any more.
    static void purgeUnused();
    // Forgets all page textures (the GL context went away); they are made again on the next draw.
    static void releaseAllTextures();

    ~FontAtlas() override;

    const FontGlyph* getGlyph(char32_t codePoint) override;
    float getKerning(char32_t left, char32_t right) override;
    float getLineHeight() const override { return primary_->lineHeight(); }
    float getAscent() const override { return primary_->ascender(); }
    float getNativeSize() const override { return static_cast<float>(primary_->pixelSize()); }
    float getOutlineSize() const override { return outline_; }
    int getPageCount() const override { return static_cast<int>(pages_.size()); }
    Size getPageSize(int) const override { return {kPageSize, kPageSize}; }
    Texture2D* getPageTexture(int page) override;
    bool getSolidArea(Rect& uv) const override;

    const std::string& getPath() const { return path_; }
    // The page's pixels as they are now (tests and tools).
    const std::vector<uint8_t>& getPagePixels(int page) const { return pages_.at(page).rgba; }

private:
    struct Page {
        std::vector<uint8_t> rgba;
        int penX = 0, penY = 0, rowHeight = 0;
        Ptr<Texture2D> texture;
        int dirtyTop = 0, dirtyBottom = 0; // rows [top, bottom) not yet in the texture
    };

    FontAtlas() = default;
    Page& addPage();
    // Finds room for a w x h block; returns the page and the top-left corner.
    int allocate(int w, int h, int& x, int& y);
    Rect store(const FontFreeType::Bitmap& bitmap, int& page);
    FontGlyph rasterise(char32_t codePoint);

    std::string path_;
    float outline_ = 0;
    bool bold_ = false;
    std::unique_ptr<FontFreeType> primary_, fallback_;
    std::unordered_map<char32_t, FontGlyph> glyphs_; // looked up only, never walked
    std::vector<Page> pages_;
};

} // namespace eng
