/*
 * Opens outline fonts through FreeType and turns single glyphs into 8-bit coverage bitmaps.
 * Opening takes the file's bytes from a shared cache, makes a face over them and converts its
 * metrics to pixels. Rendering loads a glyph into the face's slot, optionally thickens it, then
 * rasterises separate copies for the fill and the outline. Slot and stroker are reused between
 * calls, so one font object must not render on two threads at once.
 */
#include "engine/render/FontFreeType.h"

#include "engine/io/FileUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <cmath>
#include <map>
#include <mutex>

namespace eng {
namespace {

// FreeType's 26.6 fixed point counts 64 units to the pixel: a line height of 1216 is 19 pixels.
constexpr float kFixed26_6 = 64.f;
// Synthetic bold thickens strokes by this fraction of the em.
constexpr float kBoldStrength = 1.f / 24.f;

FT_Library library() {
    // Lives for the whole process; faces may be closed during static destruction.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

// File bytes by path, shared by all sizes; FreeType reads from them for as long as a face is open.
std::shared_ptr<const std::vector<uint8_t>> fileBytes(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> cache;
    std::lock_guard lock(mutex);
    // Creates an empty slot for a new path. A failed read leaves it empty, so the next call tries
    // again.
    auto& slot = cache[path];
    if (!slot) {
        auto data = files::getDataFromFile(path);
        if (data.empty())
            return nullptr;
        slot = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    }
    return slot;
}

void copyBitmap(const FT_Bitmap& src, int left, int top, FontFreeType::Bitmap& out) {
    out.width = static_cast<int>(src.width);
    out.height = static_cast<int>(src.rows);
    out.left = left;
    out.top = top;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        // Source rows are pitch bytes apart, which may be more than the width; the output is
        // packed without padding.
        const uint8_t* row = src.buffer + static_cast<std::ptrdiff_t>(y) * src.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
}

// Rasterises a copy of `glyph` (optionally stroked) into `out`.
bool rasterise(FT_Glyph glyph, FT_Stroker stroker, FontFreeType::Bitmap& out) {
    // Stroking and conversion both replace the glyph they are given, so they work on a copy and
    // the caller's glyph stays usable for a second pass.
    FT_Glyph copy = nullptr;
    if (FT_Glyph_Copy(glyph, &copy))
        return false;
    // The false asks for the outside border, which grows the shape; the true frees the unstroked
    // glyph once it is replaced.
    if (stroker && FT_Glyph_StrokeBorder(&copy, stroker, false, true)) {
        FT_Done_Glyph(copy);
        return false;
    }
    if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, true)) {
        FT_Done_Glyph(copy);
        return false;
    }
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(copy);
    copyBitmap(bitmap->bitmap, bitmap->left, bitmap->top, out);
    FT_Done_Glyph(copy);
    return true;
}

} // namespace

struct FontFreeType::Impl {
    // FreeType does not copy memory it opens a face from, so these bytes must live as long as the
    // face.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    FT_Face face = nullptr;
    mutable FT_Stroker stroker = nullptr;
    // No outline above 0 equals -1, so the first stroked glyph sets up the stroker.
    mutable float strokerWidth = -1;
};

std::unique_ptr<FontFreeType> FontFreeType::open(const std::string& path, int pixelSize, std::string& error) {
    auto bytes = fileBytes(path);
    if (!bytes) {
        error = "cannot read " + path;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face)) {
        error = path + " is not a font";
        return nullptr;
    }
    // A width of 0 means the same as the height. Until the font object below owns the face, each
    // failure has to close it by hand.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) || FT_Set_Pixel_Sizes(face, 0, pixelSize)) {
        FT_Done_Face(face);
        error = path + " has no Unicode map or cannot be sized";
        return nullptr;
    }
    std::unique_ptr<FontFreeType> font(new FontFreeType);
    font->impl_ = std::make_unique<Impl>();
    font->impl_->bytes = std::move(bytes);
    font->impl_->face = face;
    font->pixelSize_ = pixelSize;
    const auto& metrics = face->size->metrics;
    font->ascender_ = static_cast<float>(metrics.ascender) / kFixed26_6;
    font->descender_ = static_cast<float>(metrics.descender) / kFixed26_6;
    font->lineHeight_ = static_cast<float>(metrics.height) / kFixed26_6;
    return font;
}

FontFreeType::~FontFreeType() {
    if (!impl_)
        return;
    if (impl_->stroker)
        FT_Stroker_Done(impl_->stroker);
    // Runs before impl_ is destroyed, so the bytes are still there while the face closes.
    FT_Done_Face(impl_->face);
}

bool FontFreeType::hasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

// The advance is written before rasterising, so it may be set even when the result is false. The
// stroke bitmap is left untouched when no outline is drawn.
bool FontFreeType::render(char32_t codePoint, float outline, bool bold, Bitmap& fill, Bitmap* stroke,
                          float& advance) const {
    FT_Face face = impl_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Index 0 is the font's missing-glyph box, treated here as not found. Embedded bitmaps are
    // skipped because bold and stroke need an outline.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP))
        return false;
    FT_GlyphSlot slot = face->glyph;
    float extra = 0;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // At 48 pixels the strength is 48 / 24 = 2 pixels, or 128 units.
        const auto strength = static_cast<FT_Pos>(std::lround(pixelSize_ * kBoldStrength * kFixed26_6));
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        extra = static_cast<float>(strength) / kFixed26_6;
    }
    // The bold glyph is wider by the strength, so the pen moves that much further.
    advance = static_cast<float>(slot->advance.x) / kFixed26_6 + extra;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(slot, &glyph))
        return false;
    bool ok = rasterise(glyph, nullptr, fill);
    if (ok && stroke && outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (!impl_->stroker)
            FT_Stroker_New(library(), &impl_->stroker);
        // Setting the stroker up again is skipped while the width stays the same. The radius is in
        // 26.6 units: 2.5 pixels become 160.
        if (impl_->strokerWidth != outline) {
            FT_Stroker_Set(impl_->stroker, static_cast<FT_Fixed>(std::lround(outline * kFixed26_6)),
                           FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            impl_->strokerWidth = outline;
        }
        ok = rasterise(glyph, impl_->stroker, *stroke);
    }
    FT_Done_Glyph(glyph);
    return ok;
}

float FontFreeType::kerning(char32_t left, char32_t right) const {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta))
        return 0;
    // Negative values pull the pair together: -128 units are -2 pixels.
    return static_cast<float>(delta.x) / kFixed26_6;
}

} // namespace eng
