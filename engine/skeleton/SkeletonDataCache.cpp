/*
 * Loads skeleton data through two maps, so a repeated request returns the stored object without
 * touching the files. A skeleton request reads its JSON text, gets the atlas through getAtlas and
 * hands both to SkeletonJson::read. Only a finished result enters a map, and a failure goes
 * through report to the log and the caller's string.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/skeleton/SkeletonAssets.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng::skel {

namespace {
std::string folderOf(const std::string& path) {
    // Keeps the slash: "ui/hero.atlas" gives "ui/", and a bare "hero.atlas" gives an empty folder.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void report(std::string* out, const std::string& message) {
    log::error("{}", message);
    if (out)
        *out = message;
}
} // namespace

SkeletonDataCache& SkeletonDataCache::getInstance() {
    static SkeletonDataCache cache;
    return cache;
}

std::shared_ptr<Atlas> SkeletonDataCache::getAtlas(const std::string& atlasPath, std::string* error) {
    if (auto it = atlases_.find(atlasPath); it != atlases_.end())
        return it->second;
    auto text = skeletonAssets::readText(atlasPath);
    if (!text) {
        missing::note(atlasPath);
        report(error, fmt::format("atlas {} not found", atlasPath));
        return nullptr;
    }
    std::string why;
    auto atlas = Atlas::parse(*text, folderOf(atlasPath), why);
    if (!atlas) {
        report(error, fmt::format("atlas {}: {}", atlasPath, why));
        return nullptr;
    }
    atlases_[atlasPath] = atlas;
    return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::get(const std::string& jsonPath, const std::string& atlasPath,
                                                           std::string* error) {
    auto key = std::make_pair(jsonPath, atlasPath);
    if (auto it = data_.find(key); it != data_.end())
        return it->second;
    auto json = skeletonAssets::readText(jsonPath);
    if (!json) {
        missing::note(jsonPath);
        report(error, fmt::format("skeleton {} not found", jsonPath));
        return nullptr;
    }
    // getAtlas has already reported its own failure, so a null atlas just ends the call. An atlas
    // loaded here stays cached even if the skeleton below fails to parse.
    auto atlas = getAtlas(atlasPath, error);
    if (!atlas)
        return nullptr;
    std::string why;
    auto data = SkeletonJson::read(*json, atlas, why, 1.f, jsonPath);
    if (!data) {
        report(error, fmt::format("skeleton {}: {}", jsonPath, why));
        return nullptr;
    }
    data_[key] = data;
    return data;
}

bool SkeletonDataCache::contains(const std::string& jsonPath, const std::string& atlasPath) const {
    return data_.count({jsonPath, atlasPath}) > 0;
}

void SkeletonDataCache::clear() {
    // Drops only the cache's references; data and atlases still held elsewhere live on through
    // their shared_ptr.
    data_.clear();
    atlases_.clear();
}

} // namespace eng::skel
