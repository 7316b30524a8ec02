/*
 * Loads the scene configuration into lookup tables and answers queries by class index, file name,
 * scene index or image path. read() empties the loaded tables first, then takes the sections in
 * file order, adding each record only once it has been read whole. Damage therefore ends the load
 * quietly and leaves the earlier records usable.
 */
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"

namespace zq {

namespace {
// The least an animation class (flag, three bytes, name length), a scene (four lengths) and an image (length, flag)
// take in the file.
constexpr std::size_t kClassBytes = 6, kSceneBytes = 8, kImageBytes = 3;
// A real string, because getAniFileNameByClassID returns a reference that must outlive the call.
const std::string kNotFoundName = SceneCommonDataManager::kNotFound;
} // namespace

void SceneCommonDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    read(in);
}

void SceneCommonDataManager::read(InputStream& in) {
    leading_ = {};
    classes_.clear();
    classByFile_.clear();
    flagged_.clear();
    scenes_.clear();
    additive_.clear();
    texturePaths_.clear();
    if (in.invalid())
        return;

    for (auto& v : leading_)
        v = in.ReadJInt16();
    // No check is needed after a count: a bad one gives 0 and ends the stream, so the later counts
    // give 0 too.
    int classCount = in.ReadJCount16(kClassBytes);
    for (int k = 0; k < classCount; ++k) {
        ActorClass c;
        c.flagged = in.ReadBool();
        c.resType = static_cast<ActorResType>(in.ReadInt8());
        c.valueB = in.ReadInt8();
        c.valueC = in.ReadInt8();
        c.fileName = in.ReadStringUTF8();
        if (in.ended())
            return;
        int id = static_cast<int>(classes_.size());
        // emplace keeps the first entry, so when classes 2 and 7 share a file name the lookup by
        // name answers 2. Both stay reachable by index.
        classByFile_.emplace(c.fileName, id);
        if (c.flagged)
            flagged_.push_back(id);
        // Moved last, because the steps above still use the name and the flag. The push gives the
        // class the index already stored as id.
        classes_.push_back(std::move(c));
    }
    int sceneCount = in.ReadJCount16(kSceneBytes);
    for (int m = 0; m < sceneCount; ++m) {
        std::array<std::string, kSceneStrings> scene;
        for (auto& text : scene)
            text = in.ReadStringUTF8();
        if (in.ended())
            return;
        scenes_.push_back(std::move(scene));
    }
    int imageCount = in.ReadJCount16(kImageBytes);
    for (int i = 0; i < imageCount; ++i) {
        std::string name = in.ReadStringUTF8();
        bool additive = in.ReadBool();
        if (in.ended())
            return;
        // Only additive images are kept, under their full path: "a.png" is stored as "vfs/a.png".
        // isImageNeedBlendAdditive must be asked with that prefix, as
        // getClipAnimationTextureFullPath builds it.
        if (additive)
            additive_.insert(kImageFolder + name);
    }
}

const std::string& SceneCommonDataManager::getAniFileNameByClassID(int classId) const {
    if (classId < 0 || classId >= getClassCount())
        return kNotFoundName;
    return classes_[static_cast<std::size_t>(classId)].fileName;
}

int SceneCommonDataManager::getClassIDByAniFileName(const std::string& name) const {
    auto it = classByFile_.find(name);
    return it == classByFile_.end() ? -1 : it->second;
}

int SceneCommonDataManager::getFlaggedClassID(int k) const {
    return k >= 0 && k < static_cast<int>(flagged_.size()) ? flagged_[static_cast<std::size_t>(k)] : -1;
}

bool SceneCommonDataManager::isImageNeedBlendAdditive(const std::string& path) const {
    return additive_.count(path) > 0;
}

// Builds each path once and returns a reference into the map. Later insertions do not move map
// entries, so the reference holds until read() clears the table.
const std::string& SceneCommonDataManager::getClipAnimationTextureFullPath(const std::string& name) {
    auto it = texturePaths_.find(name);
    if (it == texturePaths_.end())
        it = texturePaths_.emplace(name, kImageFolder + name).first;
    return it->second;
}

// Answers the first of the scene's four strings, or an empty string for an index out of range.
std::string SceneCommonDataManager::getSceneFileNameBySceneID(int sceneId) const {
    if (sceneId < 0 || sceneId >= getSceneCount())
        return {};
    return scenes_[static_cast<std::size_t>(sceneId)][0];
}

int SceneCommonDataManager::getImageMaskByName(const std::string& name) const {
    auto it = imageMasks_.find(name);
    return it == imageMasks_.end() ? -1 : it->second;
}

} // namespace zq
