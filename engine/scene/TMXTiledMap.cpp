/*
 * Builds a node tree from a tiled map file. create loads the text and works out the folder,
 * createWithXML parses it, and init stores the parsed info, gathers the tileset textures and adds
 * one child per tile layer. The getters then search the stored info and the layer list by name.
 */
#include "engine/scene/TMXTiledMap.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"

namespace eng {

TMXTiledMap* TMXTiledMap::create(const std::string& file, const TMXResources& resources) {
    std::string xml = resources.readText ? resources.readText(file) : std::string();
    if (xml.empty()) {
        // The message depends on what missing::note returns, but the result is null either way.
        if (missing::note(file))
            log::error("tiled map '{}' not found", file);
        return nullptr;
    }
    auto slash = file.find_last_of('/');
    return createWithXML(xml, slash == std::string::npos ? "" : file.substr(0, slash + 1), resources);
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& folder,
                                        const TMXResources& resources) {
    auto info = TMXMapInfo::parse(xml, folder, resources.readText);
    if (!info)
        return nullptr;
    return createAutoreleased<TMXTiledMap>(*info, resources);
}

bool TMXTiledMap::init(const TMXMapInfo& info, const TMXResources& resources) {
    info_ = info;
    setContentSize(info_.pixelSize());
    std::vector<Ptr<Texture2D>> textures;
    // A tileset without a picture still adds a null entry, because layers find textures by tileset
    // index and a skipped one would shift the rest.
    for (const auto& tileset : info_.tilesets)
        textures.emplace_back(resources.texture ? resources.texture(tileset.imagePath) : nullptr);
    int z = 0;
    for (const auto& layerInfo : info_.layers) {
        TMXLayer* layer = TMXLayer::create(layerInfo, info_, textures);
        addChild(layer, z++, layerInfo.name);
        layers_.push_back(layer);
    }
    return true;
}

// When several layers share a name, the first in file order is returned.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (TMXLayer* layer : layers_)
        if (layer->getLayerName() == name)
            return layer;
    return nullptr;
}

// The result points into info_, so it must not be used after this map is gone.
const TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& name) const {
    for (const auto& group : info_.objectGroups)
        if (group.name == name)
            return &group;
    return nullptr;
}

std::string TMXTiledMap::getProperty(const std::string& key) const {
    auto it = info_.properties.find(key);
    return it == info_.properties.end() ? std::string() : it->second;
}

} // namespace eng
