#pragma once
// What a tiled map file says, read with no drawing involved.
//
// Supported: orthogonal maps; tilesets inline or in their own file (`source`), each with one image; tile layers whose
// data is CSV, base64 without compression, or one <tile gid> element per tile; object groups with rectangle and point
// objects and their properties. Compressed layer data is refused with a logged error (the layer reads as empty).
//
// Coordinates: the file measures from the top left, y down. Objects here are turned y up: an object's (x, y) is the
// lower-left corner of its rectangle in the map's own space (map pixel height minus the file's y minus the height),
// so a point object stays on its point. Objects and groups keep their file order.

#include "engine/core/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

using TMXProperties = std::map<std::string, std::string>;

// Flags in the top bits of a tile id.
inline constexpr uint32_t kTMXFlipHorizontal = 0x80000000u;
inline constexpr uint32_t kTMXFlipVertical = 0x40000000u;
inline constexpr uint32_t kTMXFlipDiagonal = 0x20000000u;
inline constexpr uint32_t kTMXFlipMask = kTMXFlipHorizontal | kTMXFlipVertical | kTMXFlipDiagonal;

struct TMXTileset {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    float spacing = 0, margin = 0;
    // Drawing offset of every tile, y up.
    Vec2 tileOffset{0, 0};
    // Relative to the map's folder as written; resolved against it.
    std::string imagePath;
    Size imageSize;
    int columns = 0;
    int tileCount = 0;
    TMXProperties properties;

    bool contains(uint32_t gid) const;
    // The tile's rectangle in the image, in pixels from the image's top left.
    Rect rectForGid(uint32_t gid) const;
};

struct TMXObject {
    int id = 0;
    std::string name, type;
    float x = 0, y = 0, width = 0, height = 0;
    uint32_t gid = 0;
    TMXProperties properties;
    // Empty when absent.
    std::string property(const std::string& key) const;
};

struct TMXObjectGroup {
    std::string name;
    Vec2 offset{0, 0};
    std::vector<TMXObject> objects;
    TMXProperties properties;
    // The first object of that name, or null.
    const TMXObject* getObject(const std::string& name) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0, height = 0;
    // Row by row from the top, with flip flags; 0 is no tile.
    std::vector<uint32_t> gids;
    bool visible = true;
    float opacity = 1;
    Vec2 offset{0, 0};
    TMXProperties properties;
};

struct TMXMapInfo {
    int width = 0, height = 0; // in tiles
    Size tileSize;
    std::vector<TMXTileset> tilesets;
    std::vector<TMXLayerInfo> layers;
    std::vector<TMXObjectGroup> objectGroups;
    TMXProperties properties;

    Size pixelSize() const { return {width * tileSize.width, height * tileSize.height}; }
    // The tileset a tile id belongs to, or null.
    const TMXTileset* tilesetForGid(uint32_t gid) const;

    // Reads a map from its XML. `folder` is the map file's folder ("" or ending in "/"); `readFile` reads external
    // tileset files by that path. Null, with the reason logged, when the map cannot be used.
    static std::optional<TMXMapInfo> parse(const std::string& xml, const std::string& folder,
                                           const std::function<std::string(const std::string&)>& readFile);
};

} // namespace eng
