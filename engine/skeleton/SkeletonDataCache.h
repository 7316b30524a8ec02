#pragma once
// Skeleton data and atlases loaded once and shared for the life of the process.
//
// Data is keyed by (skeleton file, atlas file); an atlas by its file alone, so skeletons that share an atlas share
// its pages and textures. A load that fails is logged and not stored, so a file that appears later is found.

#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace eng::skel {

class SkeletonDataCache {
public:
    static SkeletonDataCache& getInstance();

    // Null when either file is missing or malformed; `error` (when given) says why.
    std::shared_ptr<const SkeletonData> get(const std::string& jsonPath, const std::string& atlasPath,
                                            std::string* error = nullptr);
    std::shared_ptr<Atlas> getAtlas(const std::string& atlasPath, std::string* error = nullptr);
    bool contains(const std::string& jsonPath, const std::string& atlasPath) const;
    void clear();

private:
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const SkeletonData>> data_;
    std::map<std::string, std::shared_ptr<Atlas>> atlases_;
};

} // namespace eng::skel
