/*
 * Fills the header's path templates with a name and keeps the design resolution together with its
 * half. The path getters only build text and do not check that the file exists.
 */
#include "Classes/zormCore/component/base/GlobleConfig.h"

#include <cstdio>

namespace zq {

namespace {
// The buffer holds 511 characters and the terminator. The actor template uses 16 of them, so a
// name over 495 bytes loses part or all of its extension.
std::string format(const char* pattern, const std::string& name) {
    char buffer[GlobleConfig::kPathBufferSize];
    std::snprintf(buffer, sizeof buffer, pattern, name.c_str());
    return buffer;
}
} // namespace

// Half is stored, not computed on reading, so both must change here together. The design size
// stays as it is.
void GlobleConfig::setDesignResolutionSize(const eng::Size& size) {
    designResolution_ = size;
    designResolutionHalf_ = eng::Size(size.width / 2, size.height / 2);
}

std::string GlobleConfig::getAnimationImagePath(const std::string& name) const {
    return format(kAnimationImagePath, name);
}
std::string GlobleConfig::getAnimationDataPath(const std::string& name) const {
    return format(kAnimationDataPath, name);
}
std::string GlobleConfig::getSpineAnimationDataPath(const std::string& name) const {
    return format(kSpineAnimationDataPath, name);
}
std::string GlobleConfig::getSceneDataPath(const std::string& name) const {
    return format(kSceneDataPath, name);
}
std::string GlobleConfig::getSpineJsonDataPath(const std::string& name) const {
    return format(kSpineJsonDataPath, name);
}
std::string GlobleConfig::getSpineAtlasDataPath(const std::string& name) const {
    return format(kSpineAtlasDataPath, name);
}
std::string GlobleConfig::getSpineAtlasTestPath(const std::string& name) const {
    return format(kSpineAtlasTestPath, name);
}
std::string GlobleConfig::getSpineImageDataPath_(const std::string& name) const {
    return format(kSpineImageDataPath, name);
}

} // namespace zq
