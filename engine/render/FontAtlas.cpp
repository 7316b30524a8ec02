/*
 * Keeps one shared list of atlases and fills each with glyphs on demand. getGlyph looks in the
 * glyph map and on a miss calls rasterise, which picks a face, renders the bitmaps, gets room from
 * allocate and copies the pixels into a page in memory. allocate marks the rows as dirty, and
 * getPageTexture later uploads them. Layout therefore has to come before the texture is fetched,
 * or new glyphs are not in it yet.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontFiles.h"
#include "engine/render/FontUtf8.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kBytesPerPixel = 4;
// Empty pixels around each glyph keep linear filtering from bleeding neighbours into it.
constexpr int kPadding = 2;
// The solid block at the top left of page 0; underlines sample its centre.
constexpr int kSolidBlock = 4;
constexpr char32_t kQuestionMark = U'?';

struct Entry {
    std::string path;
    int size;
    float outline;
    bool bold;
    Ptr<FontAtlas> atlas;
};

std::vector<Entry>& atlases() {
    static std::vector<Entry> list;
    return list;
}

} // namespace

// Size and outline are clamped before the search, so sizes 0 and 1 share an entry. The caller is
// given no reference of its own: unless it takes one, purgeUnused can delete the atlas under it. A
// failed open adds no entry, so the next call tries again.
FontAtlas* FontAtlas::get(const std::string& path, int pixelSize, float outline, bool bold) {
    pixelSize = std::max(1, pixelSize);
    outline = std::max(0.f, outline);
    for (auto& e : atlases())
        if (e.path == path && e.size == pixelSize && e.outline == outline && e.bold == bold)
            return e.atlas.get();

    const std::string full = files::fullPathForFilename(path);
    std::string error;
    auto primary = full.empty() ? nullptr : FontFreeType::open(full, pixelSize, error);
    if (!primary) {
        if (missing::note(path))
            log::warn("font {}: {}", path, full.empty() ? "not found" : error);
        return nullptr;
    }
    auto* atlas = new FontAtlas;
    atlas->path_ = path;
    atlas->outline_ = outline;
    atlas->bold_ = bold;
    atlas->primary_ = std::move(primary);
    // The fallback face is not opened a second time when it is the main font; fallback_ then stays
    // null and rasterise uses the main face alone.
    if (full != fonts::kFallbackFile) {
        atlas->fallback_ = FontFreeType::open(fonts::kFallbackFile, pixelSize, error);
        if (!atlas->fallback_ && missing::note(fonts::kFallbackFile))
            log::warn("fallback font: {}", error);
    }
    // allocate reads pages_.back(), so a page must exist before the first glyph.
    atlas->addPage();
    atlases().push_back({path, pixelSize, outline, bold, Ptr<FontAtlas>(atlas)});
    atlas->release(); // the list holds it
    return atlas;
}

void FontAtlas::purgeUnused() {
    auto& list = atlases();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.atlas->refCount() == 1; }),
               list.end());
}

void FontAtlas::releaseAllTextures() {
    for (auto& e : atlases())
        for (auto& page : e.atlas->pages_) {
            // Pixels and glyph rectangles stay, so existing layouts remain valid; the null texture
            // makes getPageTexture upload the whole page again.
            page.texture = nullptr;
            page.dirtyTop = 0;
            page.dirtyBottom = kPageSize;
        }
}

FontAtlas::~FontAtlas() = default;

FontAtlas::Page& FontAtlas::addPage() {
    Page& page = pages_.emplace_back();
    page.rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * kBytesPerPixel, 0);
    page.penX = kPadding;
    page.penY = kPadding;
    page.dirtyBottom = kPageSize;
    if (pages_.size() == 1) {
        for (int y = 0; y < kSolidBlock; ++y)
            std::fill_n(page.rgba.begin() + static_cast<std::ptrdiff_t>(y) * kPageSize * kBytesPerPixel,
                        kSolidBlock * kBytesPerPixel, uint8_t{255});
        page.penX = kSolidBlock + kPadding;
    }
    return page;
}

// Fills rows from left to right. With the pen at 500, a block 20 wide needs 500 + 20 + 2 = 522 of
// 512 pixels, so it starts a new row below the tallest block of the last one; a row that does not
// fit the height begins a new page. Only the last page is tried, so earlier ones get no more
// glyphs.
int FontAtlas::allocate(int w, int h, int& x, int& y) {
    w = std::min(w, kPageSize - 2 * kPadding);
    h = std::min(h, kPageSize - 2 * kPadding);
    Page* page = &pages_.back();
    if (page->penX + w + kPadding > kPageSize) {
        page->penX = kPadding;
        page->penY += page->rowHeight + kPadding;
        page->rowHeight = 0;
    }
    if (page->penY + h + kPadding > kPageSize)
        page = &addPage();
    x = page->penX;
    y = page->penY;
    page->penX += w + kPadding;
    page->rowHeight = std::max(page->rowHeight, h);
    page->dirtyTop = std::min(page->dirtyTop, y);
    page->dirtyBottom = std::max(page->dirtyBottom, y + h);
    return static_cast<int>(pages_.size()) - 1;
}

FontGlyph FontAtlas::rasterise(char32_t codePoint) {
    FontGlyph glyph;
    const FontFreeType* face = primary_.get();
    if (!face->hasGlyph(codePoint)) {
        face = nullptr;
        if (fallback_ && fallback_->hasGlyph(codePoint))
            face = fallback_.get();
    }
    if (!face) {
        glyph.replaced = true;
        // Both faces are tried for the replacement character before either is tried for the
        // question mark. With neither mark, the glyph has no size and no advance.
        for (char32_t mark : {utf8::kReplacement, kQuestionMark}) {
            if (primary_->hasGlyph(mark)) {
                face = primary_.get();
                codePoint = mark;
                break;
            }
            if (fallback_ && fallback_->hasGlyph(mark)) {
                face = fallback_.get();
                codePoint = mark;
                break;
            }
        }
        if (!face)
            return glyph;
    }

    FontFreeType::Bitmap fill, stroke;
    float advance = 0;
    if (!face->render(codePoint, outline_, bold_, fill, outline_ > 0 ? &stroke : nullptr, advance))
        return glyph;
    glyph.advance = advance;

    // Fill and stroke sit side by side in one block so that they always share a page.
    const int blockW = fill.width + (stroke.width > 0 ? stroke.width + kPadding : 0);
    const int blockH = std::max(fill.height, stroke.height);
    // A glyph without pixels, such as a space, keeps its advance and takes no room.
    if (blockW <= 0 || blockH <= 0)
        return glyph;
    int x = 0, y = 0;
    glyph.page = allocate(blockW, blockH, x, y);
    // Taken after allocate, which may have added a page and moved the others.
    Page& page = pages_[glyph.page];
    auto blit = [&](const FontFreeType::Bitmap& b, int bx, Vec2& offset, Size& size, Rect& uv) {
        const int w = std::min(b.width, kPageSize - bx - kPadding);
        const int h = std::min(b.height, kPageSize - y - kPadding);
        for (int row = 0; row < h; ++row) {
            uint8_t* dst = &page.rgba[(static_cast<std::size_t>(y + row) * kPageSize + bx) * kBytesPerPixel];
            // Source rows are b.width apart even when w was cut to fit.
            const uint8_t* src = &b.coverage[static_cast<std::size_t>(row) * b.width];
            for (int col = 0; col < w; ++col, dst += kBytesPerPixel)
                std::fill_n(dst, kBytesPerPixel, src[col]); // white, premultiplied by coverage
        }
        offset = {static_cast<float>(b.left), static_cast<float>(b.top)};
        size = {static_cast<float>(w), static_cast<float>(h)};
        uv = {static_cast<float>(bx), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    };
    blit(fill, x, glyph.offset, glyph.size, glyph.uv);
    if (stroke.width > 0)
        blit(stroke, x + fill.width + kPadding, glyph.outlineOffset, glyph.outlineSize, glyph.outlineUv);
    return glyph;
}

// Map elements stay in place when the map grows, so the pointer lasts as long as the atlas.
// Replacement glyphs are kept too, so a missing code point is looked up in the faces once.
const FontGlyph* FontAtlas::getGlyph(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end())
        it = glyphs_.emplace(codePoint, rasterise(codePoint)).first;
    return &it->second;
}

float FontAtlas::getKerning(char32_t left, char32_t right) {
    // Kerning pairs only mean something within one face.
    if (!primary_->hasGlyph(left) || !primary_->hasGlyph(right))
        return 0;
    return primary_->kerning(left, right);
}

Texture2D* FontAtlas::getPageTexture(int index) {
    if (index < 0 || index >= getPageCount())
        return nullptr;
    Page& page = pages_[index];
    if (!page.texture) {
        page.texture = Texture2D::createWithPixels(kPageSize, kPageSize, page.rgba, true);
    } else if (page.dirtyBottom > page.dirtyTop) {
        const auto offset = static_cast<std::size_t>(page.dirtyTop) * kPageSize * kBytesPerPixel;
        page.texture->updateRegion(0, page.dirtyTop, kPageSize, page.dirtyBottom - page.dirtyTop,
                                   page.rgba.data() + offset);
    }
    // Top beyond bottom means nothing is dirty, and lets min and max in allocate take over the
    // next block's rows: y 40 with height 20 gives rows 40 up to 60.
    page.dirtyTop = kPageSize;
    page.dirtyBottom = 0;
    return page.texture.get();
}

bool FontAtlas::getSolidArea(Rect& uv) const {
    // The centre texels of the block, so filtering never reaches its transparent border.
    uv = {1, 1, kSolidBlock - 2, kSolidBlock - 2};
    return true;
}

} // namespace eng
