#pragma once
// Reads skeleton JSON (the subset described in docs/skeleton-format.md) into shared skeleton data.
//
// Anything the runtime does not read (meshes, IK and other constraints, deform and two-colour keys, weighted
// polygons) is refused with an error rather than skipped, so content that relies on it is caught when it is made.

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>

namespace eng::skel {

class SkeletonJson {
public:
    // `scale` multiplies every length. `path` is remembered as the data's JSON path; its file name (without
    // folder and extension) becomes the data's name. Null, with `error` set, on malformed or unsupported content.
    static std::shared_ptr<SkeletonData> read(const std::string& json, std::shared_ptr<Atlas> atlas, std::string& error,
                                              float scale = 1.f, const std::string& path = {});
    // One animation of the JSON read afresh against data read from it, under a new name. Null, with `error` set,
    // when the JSON or that animation cannot be read.
    static std::unique_ptr<Animation> readAnimation(const std::string& json, const std::string& animation,
                                                    const std::string& newName, const SkeletonData& data,
                                                    std::string& error, float scale = 1.f);
};

} // namespace eng::skel
