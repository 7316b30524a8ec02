/*
 * Turns the XML of a tiled map into plain structs and answers questions about tile ids.
 * TMXMapInfo::parse checks the root element, then walks its children once, passing tilesets, layer
 * data and object groups to the helpers above it. Positions are turned from y down to y up on the
 * way in, while tile ids keep their flip flags, so the lookups mask those off first. An unreadable
 * tileset rejects the whole map; a layer with bad data stays, with its cells empty.
 */
#include "engine/scene/TMXMapInfo.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <array>
#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

constexpr float kFullOpacity = 1.f;

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An owner without properties gives an empty result, since pugixml returns a null node that
// iterates as empty. When a name occurs twice, the later value wins.
TMXProperties readProperties(const pugi::xml_node& owner) {
    TMXProperties out;
    for (auto p : owner.child("properties").children("property")) {
        // Multi-line values are written as the element's text instead of the attribute.
        auto value = p.attribute("value");
        out[p.attribute("name").as_string()] = value ? value.as_string() : p.text().as_string();
    }
    return out;
}

// Packs four characters of six bits into three bytes: "TWFu" is 19, 22, 5, 46, which make
// 0x4D616E. Whitespace and '=' are skipped wherever they stand, so the tail is judged by the
// characters left over. A character outside the alphabet gives nullopt; empty text gives an empty
// vector.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
        return t;
    }();
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        int v = table[static_cast<uint8_t>(c)];
        if (v < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // Three leftover characters hold 18 bits, which is two bytes and 2 spare bits; two hold 12
    // bits, one byte and 4 spare. A single one has 6 bits, too few for a byte.
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    } else if (count == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (count == 1) {
        return std::nullopt;
    }
    return out;
}

// Fills `layer.gids` from its <data>; false (logged) when the data cannot be read.
bool readLayerData(const pugi::xml_node& data, TMXLayerInfo& layer) {
    std::size_t cells = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // Zeros go in first and the ids are gathered in a separate vector, so a failure further down
    // leaves a layer of the right size with no tiles.
    layer.gids.assign(cells, 0);
    std::string encoding = data.attribute("encoding").as_string();
    if (data.attribute("compression")) {
        log::error("tiled map layer '{}': compressed data is not supported", layer.name);
        return false;
    }
    std::vector<uint32_t> gids;
    if (encoding == "csv") {
        std::stringstream in(data.text().as_string());
        std::string cell;
        while (std::getline(in, cell, ',')) {
            // Blank cells are passed over, so a trailing comma adds no tile.
            if (cell.find_first_not_of(" \t\r\n") == std::string::npos)
                continue;
            char* end = nullptr;
            // Unsigned, because a flip flag can push the id past the signed range: tile 1 flipped
            // horizontally is 2147483649.
            unsigned long gid = std::strtoul(cell.c_str(), &end, 10);
            if (end == cell.c_str()) {
                log::error("tiled map layer '{}': bad CSV cell '{}'", layer.name, cell);
                return false;
            }
            gids.push_back(static_cast<uint32_t>(gid));
        }
    } else if (encoding == "base64") {
        // An id takes four bytes: "AQAAAA==" decodes to 1, 0, 0, 0 and yields id 1.
        auto bytes = decodeBase64(data.text().as_string());
        if (!bytes || bytes->size() % 4 != 0) {
            log::error("tiled map layer '{}': bad base64 data", layer.name);
            return false;
        }
        for (std::size_t i = 0; i < bytes->size(); i += 4) // little-endian 32-bit ids
            gids.push_back(uint32_t((*bytes)[i]) | uint32_t((*bytes)[i + 1]) << 8 | uint32_t((*bytes)[i + 2]) << 16 |
                           uint32_t((*bytes)[i + 3]) << 24);
    } else if (encoding.empty()) {
        for (auto tile : data.children("tile"))
            gids.push_back(tile.attribute("gid").as_uint());
    } else {
        log::error("tiled map layer '{}': unknown encoding '{}'", layer.name, encoding);
        return false;
    }
    if (gids.size() != cells) {
        log::error("tiled map layer '{}': {} tiles for {} cells", layer.name, gids.size(), cells);
        return false;
    }
    layer.gids = std::move(gids);
    return true;
}

bool readTileset(pugi::xml_node node, const std::string& folder,
                 const std::function<std::string(const std::string&)>& readFile, TMXTileset& out) {
    // Must be read before node is switched to the external file, because the first id belongs to
    // the map's own element.
    out.firstGid = node.attribute("firstgid").as_uint(1);
    std::string imageFolder = folder;
    // Owns the tree that node may point into below, so it has to live until the function returns.
    pugi::xml_document external;
    if (auto source = node.attribute("source")) {
        std::string path = folder + source.as_string();
        std::string text = readFile ? readFile(path) : std::string();
        if (text.empty() || !external.load_string(text.c_str())) {
            log::error("tiled map: cannot read tileset '{}'", path);
            return false;
        }
        node = external.child("tileset");
        // An external tileset names its image relative to itself: folder "maps/", source
        // "sets/a.tsx" and image "a.png" give "maps/sets/a.png".
        imageFolder = folderOf(path);
    }
    out.name = node.attribute("name").as_string();
    out.tileSize = {node.attribute("tilewidth").as_float(), node.attribute("tileheight").as_float()};
    out.spacing = node.attribute("spacing").as_float();
    out.margin = node.attribute("margin").as_float();
    out.tileCount = node.attribute("tilecount").as_int();
    out.columns = node.attribute("columns").as_int();
    if (auto offset = node.child("tileoffset"))
        out.tileOffset = {offset.attribute("x").as_float(), -offset.attribute("y").as_float()};
    auto image = node.child("image");
    if (!image) {
        log::error("tiled map: tileset '{}' has no image", out.name);
        return false;
    }
    out.imagePath = imageFolder + image.attribute("source").as_string();
    out.imageSize = {image.attribute("width").as_float(), image.attribute("height").as_float()};
    // Without a stated column count it follows from the image width. A row of n tiles has n - 1
    // gaps, hence the one spacing added back: width 136, margin 1, spacing 2 and tiles of 32 give
    // (136 - 2 + 2) / 34 = 4.
    if (out.columns <= 0 && out.tileSize.width > 0)
        out.columns =
            static_cast<int>((out.imageSize.width - 2 * out.margin + out.spacing) / (out.tileSize.width + out.spacing));
    out.properties = readProperties(node);
    return true;
}

TMXObjectGroup readObjectGroup(const pugi::xml_node& node, float mapHeight) {
    TMXObjectGroup group;
    group.name = node.attribute("name").as_string();
    group.offset = {node.attribute("offsetx").as_float(), -node.attribute("offsety").as_float()};
    group.properties = readProperties(node);
    for (auto o : node.children("object")) {
        TMXObject obj;
        obj.id = o.attribute("id").as_int();
        obj.name = o.attribute("name").as_string();
        // Newer editors call the type "class".
        obj.type = o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
        obj.width = o.attribute("width").as_float();
        obj.height = o.attribute("height").as_float();
        obj.gid = o.attribute("gid").as_uint();
        obj.x = o.attribute("x").as_float() + group.offset.x;
        // Gives the lower edge of the rectangle: in a map 640 high, y 100 and height 40 give 500,
        // and an offsety of 10 lowers that to 490. The group's offset is now part of the position,
        // so callers must not add it again.
        obj.y = mapHeight - o.attribute("y").as_float() - obj.height + group.offset.y;
        obj.properties = readProperties(o);
        group.objects.push_back(std::move(obj));
    }
    return group;
}

} // namespace

// A tileCount of 0 or less counts as unknown and sets no upper limit. First id 5 with 4 tiles
// covers 5 to 8.
bool TMXTileset::contains(uint32_t gid) const {
    uint32_t id = gid & ~kTMXFlipMask;
    return id >= firstGid && (tileCount <= 0 || id < firstGid + static_cast<uint32_t>(tileCount));
}

// The id must not be below firstGid, or the local index turns negative. With first id 1, 4
// columns, margin 1, spacing 2 and tiles of 32, id 7 has local index 6, so column 2 and row 1: x
// is 1 + 2 * 34 = 69 and y is 1 + 34 = 35.
Rect TMXTileset::rectForGid(uint32_t gid) const {
    int local = static_cast<int>((gid & ~kTMXFlipMask) - firstGid);
    int cols = std::max(columns, 1);
    float x = margin + static_cast<float>(local % cols) * (tileSize.width + spacing);
    float y = margin + static_cast<float>(local / cols) * (tileSize.height + spacing);
    return {x, y, tileSize.width, tileSize.height};
}

std::string TMXObject::property(const std::string& key) const {
    auto it = properties.find(key);
    return it == properties.end() ? std::string() : it->second;
}

const TMXObject* TMXObjectGroup::getObject(const std::string& wanted) const {
    for (const auto& o : objects)
        if (o.name == wanted)
            return &o;
    return nullptr;
}

// Looks at first ids alone, not at tileCount as contains does. With first ids 1 and 65, id 64 goes
// to the first tileset, 70 to the second, and 0 gets null.
const TMXTileset* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    // Tilesets are in ascending first ids; the last one that starts at or below the id owns it.
    const TMXTileset* owner = nullptr;
    uint32_t id = gid & ~kTMXFlipMask;
    for (const auto& t : tilesets)
        if (t.firstGid <= id && (!owner || t.firstGid >= owner->firstGid))
            owner = &t;
    return owner;
}

std::optional<TMXMapInfo> TMXMapInfo::parse(const std::string& xml, const std::string& folder,
                                            const std::function<std::string(const std::string&)>& readFile) {
    pugi::xml_document doc;
    if (auto result = doc.load_string(xml.c_str()); !result) {
        log::error("tiled map: bad XML: {}", result.description());
        return std::nullopt;
    }
    auto map = doc.child("map");
    if (!map) {
        log::error("tiled map: no <map> element");
        return std::nullopt;
    }
    if (std::string orientation = map.attribute("orientation").as_string("orthogonal"); orientation != "orthogonal") {
        log::error("tiled map: orientation '{}' is not supported", orientation);
        return std::nullopt;
    }
    TMXMapInfo info;
    info.width = map.attribute("width").as_int();
    info.height = map.attribute("height").as_int();
    info.tileSize = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
    info.properties = readProperties(map);
    // Depends on the map and tile sizes read just above; object groups need it to turn y upward.
    float mapHeight = info.pixelSize().height;
    // Layers and groups may interleave; each kind keeps its own file order.
    for (auto node : map.children()) {
        std::string kind = node.name();
        if (kind == "tileset") {
            TMXTileset t;
            if (!readTileset(node, folder, readFile, t))
                return std::nullopt;
            info.tilesets.push_back(std::move(t));
        } else if (kind == "layer") {
            TMXLayerInfo layer;
            layer.name = node.attribute("name").as_string();
            layer.width = node.attribute("width").as_int(info.width);
            layer.height = node.attribute("height").as_int(info.height);
            layer.visible = node.attribute("visible").as_int(1) != 0;
            layer.opacity = node.attribute("opacity").as_float(kFullOpacity);
            layer.offset = {node.attribute("offsetx").as_float(), -node.attribute("offsety").as_float()};
            layer.properties = readProperties(node);
            // A failure has been logged inside and has left the cells zero, so the layer is still
            // added and keeps its place in the order.
            readLayerData(node.child("data"), layer);
            info.layers.push_back(std::move(layer));
        } else if (kind == "objectgroup") {
            info.objectGroups.push_back(readObjectGroup(node, mapHeight));
        }
    }
    return info;
}

} // namespace eng
