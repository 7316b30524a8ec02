// Turning a laid-out label into quads, and drawing them.

#include "engine/render/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

// Italic slant: horizontal shift per unit of height above the baseline.
constexpr float kItalicSlant = 0.2f;
// Underline and strike-through, as fractions of the font size.
constexpr float kUnderlineDrop = 0.12f;
constexpr float kStrikeRise = 0.28f;
constexpr float kLineThickness = 0.07f;
// Keeps lines visible on small text: at an em size of 10 the fraction gives 0.7, so 1 is used.
constexpr float kMinLineThickness = 1.f;
// Glow: copies spread this fraction of the font size around the glyph, at this share of the glow colour's alpha.
constexpr float kGlowSpread = 0.08f;
constexpr float kMinGlowSpread = 1.f;
constexpr float kGlowStrength = 0.6f;
// Soft copies: the centre one and eight around it.
constexpr float kDiagonal = 0.7071f;
// The centre comes first, so a shadow without blur, which takes one copy, lands exactly at its
// offset. The diagonals are scaled to length 1 like the others, which puts the copies on a circle.
constexpr std::array<Vec2, 9> kSoftDirections = {
    Vec2{0, 0},
    Vec2{1, 0},
    Vec2{-1, 0},
    Vec2{0, 1},
    Vec2{0, -1},
    Vec2{kDiagonal, kDiagonal},
    Vec2{-kDiagonal, kDiagonal},
    Vec2{kDiagonal, -kDiagonal},
    Vec2{-kDiagonal, -kDiagonal},
};
constexpr float kMaxChannel = 255.f;

// Per-copy alpha so that `copies` overlapping copies add up to `alpha` where they all cover.
uint8_t shareOfAlpha(uint8_t alpha, std::size_t copies) {
    constexpr float kAlmostOpaque = 0.999f;
    // Full alpha would make every copy opaque and lose the soft edge, so it is capped just below
    // 1.
    const float a = std::min(alpha / kMaxChannel, kAlmostOpaque);
    // Stacked copies let through the product of what each lets through, hence the root. Alpha 128
    // over 9 copies gives about 19 each, where plain division would give 14 and come out too
    // faint.
    const float each = 1.f - std::pow(1.f - a, 1.f / static_cast<float>(copies));
    return static_cast<uint8_t>(std::lround(each * kMaxChannel));
}

// The order is the drawing order, from back to front. As the batches are built layer by layer, one
// letter's shadow cannot cover the fill of its neighbour.
enum Layer { kShadowLayer, kGlowLayer, kOutlineLayer, kFillLayer, kLineLayer, kLayerCount };

// Turns boxes in node space and pixel areas of a page into quads. pageSize must not be zero, since
// the texture coordinates are divided by it.
struct QuadBuilder {
    Size pageSize;
    bool italics;

    // A box whose top-left corner is at `topLeft`, slanted about `baseline` when italic.
    Quad make(Vec2 topLeft, Size size, const Rect& uv, Rgba color, float baseline) const {
        const float x0 = topLeft.x, x1 = topLeft.x + size.width;
        const float y1 = topLeft.y, y0 = topLeft.y - size.height;
        const float u0 = uv.origin.x / pageSize.width, u1 = (uv.origin.x + uv.size.width) / pageSize.width;
        const float v0 = uv.origin.y / pageSize.height, v1 = (uv.origin.y + uv.size.height) / pageSize.height;
        // The edges move in proportion to their distance from the baseline: 10 above goes 2 to the
        // right, 4 below goes 0.8 to the left, and points on the baseline stay put.
        const float slant0 = italics ? (y0 - baseline) * kItalicSlant : 0;
        const float slant1 = italics ? (y1 - baseline) * kItalicSlant : 0;
        Quad q;
        // Node space has y up, while v grows downwards on the page, so the bottom corners take the
        // larger v1.
        q.bl = {{x0 + slant0, y0, 0}, color, {u0, v1}};
        q.br = {{x1 + slant0, y0, 0}, color, {u1, v1}};
        q.tl = {{x0 + slant1, y1, 0}, color, {u0, v0}};
        q.tr = {{x1 + slant1, y1, 0}, color, {u1, v0}};
        return q;
    }
};

} // namespace

void Label::buildBatches() const {
    batches_.clear();
    // Cleared before the early return, so an empty label also counts as built and is not tried
    // again on each request.
    quadsDirty_ = false;
    if (!font_ || layout_.letters.empty())
        return;
    Font& font = *font_;
    const int pages = font.getPageCount();
    const float s = layout_.glyphScale;
    const float emSize = font.getNativeSize() * s;
    const bool outlined = font.getOutlineSize() > 0;

    const uint8_t opacity = displayedOpacity_;
    // Tint is for text and its lines; effects pass false to keep their hue.
    auto finish = [&](Rgba c, bool tint) {
        Rgba out = c;
        if (tint) {
            out.r = static_cast<uint8_t>(c.r * displayedColor_.r / kMaxChannel);
            out.g = static_cast<uint8_t>(c.g * displayedColor_.g / kMaxChannel);
            out.b = static_cast<uint8_t>(c.b * displayedColor_.b / kMaxChannel);
        }
        // Opacity must go into the alpha before the colour is multiplied by it. White at opacity
        // 128 becomes 128 in all four channels when premultiplied.
        out.a = static_cast<uint8_t>(c.a * opacity / kMaxChannel);
        if (premultiplied_) {
            out.r = static_cast<uint8_t>(out.r * out.a / kMaxChannel);
            out.g = static_cast<uint8_t>(out.g * out.a / kMaxChannel);
            out.b = static_cast<uint8_t>(out.b * out.a / kMaxChannel);
        }
        return out;
    };

    // layers[layer][page + 1]; slot 0 holds untextured quads.
    std::vector<std::vector<std::vector<Quad>>> layers(kLayerCount, std::vector<std::vector<Quad>>(pages + 1));
    // Page -1 has no size of its own, so the lookup is held at page 0 or above.
    auto pageBuilder = [&](int page) { return QuadBuilder{font.getPageSize(std::max(0, page)), italics_}; };

    const std::size_t glowCopies = kSoftDirections.size();
    const float glowRadius = std::max(kMinGlowSpread, emSize * kGlowSpread);
    // The same count divides the alpha and runs the drawing loop, so the copies add up to the
    // colour asked for.
    const std::size_t shadowCopies = shadowBlur_ > 0 ? kSoftDirections.size() : 1;
    const Rgba shadowColor = finish({shadowColor_.rgb(), shareOfAlpha(shadowColor_.a, shadowCopies)}, false);
    const Rgba glowColor =
        finish({glowColor_.rgb(), shareOfAlpha(static_cast<uint8_t>(glowColor_.a * kGlowStrength), glowCopies)}, false);
    const Rgba outlineColor = finish(outlineColor_, false);

    for (std::size_t i = 0; i < layout_.letters.size(); ++i) {
        const LaidLetter& l = layout_.letters[i];
        const FontGlyph& g = *l.glyph;
        const LetterOverride* over = i < letters_.size() ? &letters_[i] : nullptr;
        // The page test also guards the slot index below, which would otherwise run outside the
        // layers.
        if (l.clipped || g.size.empty() || (over && !over->visible) || g.page < 0 || g.page >= pages)
            continue;
        const Vec2 pen = l.pen + (over ? over->offset : Vec2{0, 0});
        const QuadBuilder qb = pageBuilder(g.page);
        auto slot = [&](int layer) -> std::vector<Quad>& { return layers[layer][g.page + 1]; };
        // A font with an outline can still hold glyphs without an outline picture; those fall back
        // to the plain glyph for their effects.
        const bool hasStroke = outlined && !g.outlineSize.empty();
        // Effects spread around the widest rendition of the glyph.
        const Vec2 backOffset = hasStroke ? g.outlineOffset : g.offset;
        const Size backSize = (hasStroke ? g.outlineSize : g.size) * s;
        const Rect& backUv = hasStroke ? g.outlineUv : g.uv;
        const Vec2 backTopLeft = pen + backOffset * s;

        if (shadow_) {
            // The shadow offset is in node units and is not scaled with the glyphs.
            const Vec2 base = backTopLeft + Vec2{shadowOffset_.width, shadowOffset_.height};
            const float spread = shadowBlur_ / 2.f;
            for (std::size_t k = 0; k < shadowCopies; ++k)
                slot(kShadowLayer)
                    .push_back(qb.make(base + kSoftDirections[k] * spread, backSize, backUv, shadowColor,
                                       pen.y + shadowOffset_.height));
        }
        if (glow_)
            for (const Vec2& d : kSoftDirections)
                slot(kGlowLayer).push_back(qb.make(backTopLeft + d * glowRadius, backSize, backUv, glowColor, pen.y));
        if (hasStroke)
            slot(kOutlineLayer).push_back(qb.make(backTopLeft, backSize, backUv, outlineColor, pen.y));
        // A letter's own colour replaces the text colour but is still tinted by the node.
        const Rgba fill = finish(over && over->color ? *over->color : textColor_, true);
        slot(kFillLayer).push_back(qb.make(pen + g.offset * s, g.size * s, g.uv, fill, pen.y));
    }

    if (underline_ || strikethrough_) {
        Rect solid;
        const bool inAtlas = font.getSolidArea(solid);
        const int page = inAtlas ? 0 : -1;
        // With no solid area, a page of 1 by 1 and a unit rectangle give plain 0 to 1 coordinates.
        // Lines are not slanted, even in italic text.
        const QuadBuilder qb{inAtlas ? font.getPageSize(0) : Size{1, 1}, false};
        const float thickness = std::max(kMinLineThickness, emSize * kLineThickness);
        const float rise = underline_ ? -emSize * kUnderlineDrop : emSize * kStrikeRise;
        const Rgba color = finish(textColor_, true);
        for (const LaidLine& line : layout_.lines) {
            if (line.width <= 0)
                continue;
            // Half the thickness centres the line on its rise. At an em size of 24 an underline is
            // 1.68 thick and centred 2.88 below the baseline, so it runs from 2.04 to 3.72 below.
            const Vec2 topLeft{line.origin.x, line.origin.y + rise + thickness / 2};
            layers[kLineLayer][page + 1].push_back(
                qb.make(topLeft, {line.width, thickness}, inAtlas ? solid : Rect{0, 0, 1, 1}, color, line.origin.y));
        }
    }

    // Layers form the outer loop so that stacking holds across pages; empty slots give no batch,
    // which saves a draw call.
    for (int layer = 0; layer < kLayerCount; ++layer)
        for (int slot = 0; slot <= pages; ++slot)
            if (!layers[layer][slot].empty())
                batches_.push_back({slot - 1, std::move(layers[layer][slot])});
}

const std::vector<Label::Batch>& Label::getBatches() const {
    // Rebuilding lazily lets many setters in a row cost one build. The reference returned shows
    // new contents after the next rebuild.
    if (quadsDirty_)
        buildBatches();
    return batches_;
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (!font_ || layout_.letters.empty())
        return;
    // Whether the colours must be premultiplied is the page texture's to say.
    if (Texture2D* first = font_->getPageTexture(0)) {
        // This has to come before getBatches, as the flag decides how colours are baked; a change
        // forces a rebuild in this same draw.
        if (first->hasPremultipliedAlpha() != premultiplied_) {
            premultiplied_ = first->hasPremultipliedAlpha();
            quadsDirty_ = true;
        }
    }
    // Only the default blend is swapped to match the colours; a blend function set to anything
    // else is used as it is.
    const BlendFunc blend =
        !premultiplied_ && blend_ == BlendFunc::kAlphaPremultiplied ? BlendFunc::kAlphaNonPremultiplied : blend_;
    for (const Batch& batch : getBatches()) {
        Texture2D* texture = batch.page >= 0 ? font_->getPageTexture(batch.page) : nullptr;
        // A page whose texture is not there is skipped, since a null texture is how untextured
        // line quads are drawn.
        if (batch.page >= 0 && !texture)
            continue;
        renderer.drawQuads(texture, nullptr, blend, batch.quads.data(), batch.quads.size(), transform);
    }
}

} // namespace eng
