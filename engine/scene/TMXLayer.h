#pragma once
// One tile layer of a tiled map, as a node the size of the map that draws its tiles.
//
// Tile coordinates count columns from the left and rows from the top, as the file does; the node itself is y up, so
// row 0 is drawn at the top. A tile image taller or wider than the map's cells stands on its cell's lower-left corner.
// The quads are built when first drawn and again after a tile changes; tiles of one tileset draw as one batch.

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/TMXMapInfo.h"

#include <vector>

namespace eng {

class Texture2D;

class TMXLayer : public Node {
public:
    // `textures` holds one texture per tileset of `map`, in the same order (null where there is none).
    static TMXLayer* create(const TMXLayerInfo& info, const TMXMapInfo& map, std::vector<Ptr<Texture2D>> textures);
    bool init(const TMXLayerInfo& info, const TMXMapInfo& map, std::vector<Ptr<Texture2D>> textures);

    const std::string& getLayerName() const { return name_; }
    // In tiles.
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    const Size& getMapTileSize() const { return tileSize_; }
    const TMXProperties& getProperties() const { return properties_; }

    // The tile id at a cell, without flip flags; 0 for an empty cell or one outside the layer.
    uint32_t getTileGIDAt(int column, int row) const;
    // With its flip flags.
    uint32_t getTileGIDWithFlagsAt(int column, int row) const;
    void setTileGID(uint32_t gid, int column, int row);
    // The lower-left corner of a cell in the layer's space.
    Vec2 getPositionAt(int column, int row) const;

    // The tiles as drawn, for one tileset (by its index in the map).
    const std::vector<Quad>& quadsForTileset(std::size_t tileset) const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    void updateDisplayedColor(const Rgb& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

private:
    void buildQuads() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    Size tileSize_;
    std::vector<uint32_t> gids_;
    std::vector<TMXTileset> tilesets_;
    std::vector<Ptr<Texture2D>> textures_;
    TMXProperties properties_;
    mutable std::vector<std::vector<Quad>> quads_;
    mutable bool quadsDirty_ = true;
};

} // namespace eng
