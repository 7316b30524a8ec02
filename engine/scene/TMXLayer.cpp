/*
 * Draws one layer of a tile map from a row-major grid of tile ids. init copies the grid and the
 * tilesets; the ids become textured quads, grouped by tileset, only when draw or quadsForTileset
 * needs them. Changing a tile, the displayed colour or the displayed opacity just sets
 * quadsDirty_, so changes made before the next use share one rebuild of the whole layer.
 */
#include "engine/scene/TMXLayer.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <utility>

namespace eng {

namespace {
constexpr float kOpaque = 255.f;
}

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const TMXMapInfo& map, std::vector<Ptr<Texture2D>> textures) {
    return createAutoreleased<TMXLayer>(info, map, std::move(textures));
}

bool TMXLayer::init(const TMXLayerInfo& info, const TMXMapInfo& map, std::vector<Ptr<Texture2D>> textures) {
    name_ = info.name;
    width_ = info.width;
    height_ = info.height;
    tileSize_ = map.tileSize;
    gids_ = info.gids;
    tilesets_ = map.tilesets;
    textures_ = std::move(textures);
    // Keeps one slot per tileset, since draw indexes textures_ by tileset; a short list is padded
    // with null, and draw skips those tilesets.
    textures_.resize(tilesets_.size());
    properties_ = info.properties;
    setContentSize({width_ * tileSize_.width, height_ * tileSize_.height});
    setPosition(info.offset);
    setVisible(info.visible);
    // Clamping keeps the cast in range; 0.5 gives 127.5, which rounds to 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(info.opacity, 0.f, 1.f) * kOpaque)));
    return true;
}

uint32_t TMXLayer::getTileGIDWithFlagsAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_)
        return 0;
    return gids_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)];
}

uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
    return getTileGIDWithFlagsAt(column, row) & ~kTMXFlipMask;
}

void TMXLayer::setTileGID(uint32_t gid, int column, int row) {
    if (column < 0 || row < 0 || column >= width_ || row >= height_)
        return;
    // The id is stored with its flip bits, which buildQuads reads back from here; 0 empties the
    // cell.
    gids_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column)] = gid;
    quadsDirty_ = true;
}

Vec2 TMXLayer::getPositionAt(int column, int row) const {
    // Row 0 is the top row while y grows upwards: with 10 rows of height 32, row 0 sits at y 288
    // and row 9 at 0.
    return {static_cast<float>(column) * tileSize_.width, static_cast<float>(height_ - 1 - row) * tileSize_.height};
}

const std::vector<Quad>& TMXLayer::quadsForTileset(std::size_t tileset) const {
    buildQuads();
    static const std::vector<Quad> kNone;
    return tileset < quads_.size() ? quads_[tileset] : kNone;
}

void TMXLayer::buildQuads() const {
    if (!quadsDirty_)
        return;
    quadsDirty_ = false;
    quads_.assign(tilesets_.size(), {});
    Rgba color(displayedColor_, displayedOpacity_);
    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column) {
            uint32_t gid = getTileGIDWithFlagsAt(column, row);
            if ((gid & ~kTMXFlipMask) == 0)
                continue;
            // The last tileset that starts at or below the id owns it.
            std::size_t owner = tilesets_.size();
            // There is no early exit: with firstGid 1 and 101, id 150 matches both and the second
            // wins. This relies on tilesets in ascending firstGid order.
            for (std::size_t i = 0; i < tilesets_.size(); ++i)
                if (tilesets_[i].firstGid <= (gid & ~kTMXFlipMask))
                    owner = i;
            if (owner == tilesets_.size())
                continue;
            const TMXTileset& ts = tilesets_[owner];
            Rect r = ts.rectForGid(gid);
            float iw = ts.imageSize.width > 0 ? ts.imageSize.width : 1,
                  ih = ts.imageSize.height > 0 ? ts.imageSize.height : 1;
            float u0 = r.getMinX() / iw, u1 = r.getMaxX() / iw, v0 = r.getMinY() / ih, v1 = r.getMaxY() / ih;
            // Corner texture coordinates, then the flips in the file's order: diagonal, horizontal, vertical.
            Vec2 bl{u0, v1}, br{u1, v1}, tl{u0, v0}, tr{u1, v0};
            // Diagonal plus horizontal makes a quarter turn clockwise: after both steps the tile's
            // top-left corner shows the image's bottom-left, and its top-right the image's
            // top-left.
            if (gid & kTMXFlipDiagonal)
                std::swap(bl, tr);
            if (gid & kTMXFlipHorizontal) {
                std::swap(bl, br);
                std::swap(tl, tr);
            }
            if (gid & kTMXFlipVertical) {
                std::swap(bl, tl);
                std::swap(br, tr);
            }
            Vec2 p = getPositionAt(column, row) + ts.tileOffset;
            // This is the tileset's own tile size, so a tile larger than the map's cell extends up
            // and right from the cell's lower-left corner.
            float w = ts.tileSize.width, h = ts.tileSize.height;
            quads_[owner].push_back({{{p.x, p.y, 0}, color, bl},
                                     {{p.x + w, p.y, 0}, color, br},
                                     {{p.x, p.y + h, 0}, color, tl},
                                     {{p.x + w, p.y + h, 0}, color, tr}});
        }
}

void TMXLayer::updateDisplayedColor(const Rgb& parentColor) {
    Node::updateDisplayedColor(parentColor);
    // The displayed colour is baked into each cached vertex, so the quads must be rebuilt to show
    // it.
    quadsDirty_ = true;
}

void TMXLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    quadsDirty_ = true;
}

void TMXLayer::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    buildQuads();
    // Each tileset goes out in one call, so tiles are submitted in tileset order, not cell order.
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        Texture2D* texture = textures_[i].get();
        if (!texture || quads_[i].empty())
            continue;
        BlendFunc blend =
            texture->hasPremultipliedAlpha() ? BlendFunc::kAlphaPremultiplied : BlendFunc::kAlphaNonPremultiplied;
        renderer.drawQuads(texture, nullptr, blend, quads_[i].data(), quads_[i].size(), transform);
    }
}

} // namespace eng
