#pragma once
// A tiled map as a node: its content size is the map's size in pixels, its tile layers are child nodes in file order
// (z-order 0, 1, 2, ...), and its object groups are kept, objects in file order with y turned upward (TMXMapInfo.h
// says what the files may hold).
//
// Files and tileset pictures come through `TMXResources`; the standard one reads packaged files and the texture
// cache. Texture2D loads only a picture's header until it is drawn, so a map built headless touches no GL.

#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TMXLayer.h"
#include "engine/scene/TMXMapInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct TMXResources {
    // The text of a file; empty when there is none.
    std::function<std::string(const std::string&)> readText;
    // The picture of a tileset; may be null (its tiles are then not drawn).
    std::function<Texture2D*(const std::string&)> texture;

    static TMXResources standard() {
        return {[](const std::string& path) { return files::getStringFromFile(path); },
                [](const std::string& path) { return TextureCache::getInstance().addImage(path); }};
    }
};

class TMXTiledMap : public Node {
public:
    // Null (the file noted as missing, or the reason logged) when the map cannot be read.
    static TMXTiledMap* create(const std::string& file, const TMXResources& resources = TMXResources::standard());
    // `folder` is where the map's relative paths start ("" or ending in "/").
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& folder,
                                      const TMXResources& resources = TMXResources::standard());
    bool init(const TMXMapInfo& info, const TMXResources& resources);

    // In tiles, and one tile in pixels.
    Size getMapSize() const { return {static_cast<float>(info_.width), static_cast<float>(info_.height)}; }
    const Size& getTileSize() const { return info_.tileSize; }
    const TMXMapInfo& getMapInfo() const { return info_; }

    // Null when there is none of that name.
    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<TMXLayer*>& getLayers() const { return layers_; }
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;
    const std::vector<TMXObjectGroup>& getObjectGroups() const { return info_.objectGroups; }
    const TMXProperties& getProperties() const { return info_.properties; }
    // Empty when absent.
    std::string getProperty(const std::string& key) const;

private:
    TMXMapInfo info_;
    std::vector<TMXLayer*> layers_;
};

} // namespace eng
