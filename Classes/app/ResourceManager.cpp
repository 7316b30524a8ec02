/*
 * Sorts the paths of a JSON file list into one list per resource kind and passes them on to a
 * FrameLoader. Reading a config replaces all lists at once, with typeOfName choosing the list for
 * each JSON member. initFrameLoader only walks these lists, so a config has to be read before it.
 */
#include "Classes/app/ResourceManager.h"
#include "Classes/app/FrameLoader.h"

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace {

// Must keep the order of ResourceType, since typeOfName casts the position to the kind: "png"
// stands at position 7, the number of Png.
constexpr std::array<const char*, kResourceTypeCount> kTypeNames = {
    "json", "plist", "xml", "zip", "music", "sound", "sfx", "png", "jpg", "pvr", "skeleton", "texture"};

} // namespace

ResourceType ResourceManager::typeOfName(const std::string& name) {
    for (int i = 0; i < kResourceTypeCount; ++i) {
        if (name == kTypeNames[i])
            return static_cast<ResourceType>(i);
    }
    return ResourceType::Json;
}

void ResourceManager::loadResourceConfig(const std::string& path) {
    readResourceConfig(eng::files::getStringFromFile(path));
}

void ResourceManager::readResourceConfig(const std::string& json) {
    for (auto& list : lists_)
        list.clear();
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject())
        return;
    for (const auto& member : document.GetObject()) {
        if (!member.value.IsArray())
            continue;
        // Names that lead to the same kind share a list: the later member's files are appended,
        // not swapped in.
        auto& list = lists_[static_cast<int>(typeOfName(member.name.GetString()))];
        for (const auto& file : member.value.GetArray()) {
            if (file.IsString())
                list.emplace_back(file.GetString());
        }
    }
}

void ResourceManager::initFrameLoader(FrameLoader& loader) const {
    for (int type = 0; type < kResourceTypeCount; ++type) {
        for (const auto& file : lists_[type])
            loader.addResource(file, static_cast<ResourceType>(type));
    }
}
