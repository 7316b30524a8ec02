// The editor data manager's two animation caches: clip data by file name, skeleton data by skeleton name.

#include "Classes/zormCore/component/animation/AnimationData.h"
#include "Classes/zormCore/component/animation/SpineAnimationData.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"

namespace zq {

// Turns the class id into a file name and shares the cache entry of the lookup by name.
std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(int animation) {
    return getAnimationDataBy(SceneCommonDataManager::getInstance().getAniFileNameByClassID(animation));
}

std::shared_ptr<AnimationData> EditorDataManager::getAnimationDataBy(const std::string& name) {
    if (auto it = clipCache_.find(name); it != clipCache_.end())
        return it->second;
    // The path is built only for loading; the cache key stays the bare name.
    auto data = AnimationData::createWithFileName(GlobleConfig::getInstance().getAnimationDataPath(name));
    // A failure is not cached, so the next request tries the file again.
    if (!data)
        return nullptr;
    data->setName(name);
    clipCache_.emplace(name, data);
    return data;
}

std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(int animation) {
    return getSpineAnimationDataBy(SceneCommonDataManager::getInstance().getAniFileNameByClassID(animation));
}

std::shared_ptr<SpineAnimationData> EditorDataManager::getSpineAnimationDataBy(const std::string& name,
                                                                               const std::string& atlasName) {
    // Keyed by the skeleton's name alone: a skeleton has one atlas, whoever asks first.
    if (auto it = skeletonCache_.find(name); it != skeletonCache_.end())
        return it->second;
    // The atlas name matters only on this first load; a cached skeleton is returned without
    // looking at it. A null result is not stored, so a later call may succeed with another atlas.
    auto data = SpineAnimationData::createWithFileName(name, atlasName);
    if (data)
        skeletonCache_.emplace(name, data);
    return data;
}

// Drops only the caches' own references. Data still held elsewhere lives on, and the next lookup
// loads a separate copy.
void EditorDataManager::clearAnimationCaches() {
    clipCache_.clear();
    skeletonCache_.clear();
}

} // namespace zq
