#pragma once
// The animation classes, scene list and additive-blend images of "Scene/scene.config".
//
// Like the particle list, this file's reader reports nothing: an unreadable file, or the part of a damaged one after
// the fault, is simply absent, and the lookups answer their not-found values.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zq {

class InputStream;

class SceneCommonDataManager : public SingletonT<SceneCommonDataManager> {
    friend class SingletonT<SceneCommonDataManager>;

public:
    // The editor's resource type of an animation class, kept as its number.
    enum class ActorResType : int8_t {};

    static constexpr const char* kNotFound = "__cantFind__";
    static constexpr const char* kImageFolder = "vfs/";
    static constexpr int kLeadingValues = 4;
    static constexpr int kSceneStrings = 4;

    struct ActorClass {
        bool flagged = false;
        ActorResType resType{};
        int8_t valueB = 0, valueC = 0;
        std::string fileName;
    };

    void initWithFile(const std::string& path);
    void read(InputStream& in);

    const std::string& getAniFileNameByClassID(int classId) const;
    int getClassIDByAniFileName(const std::string& name) const;
    // The class index of the k-th flagged class, -1 when there are fewer.
    int getFlaggedClassID(int k) const;
    bool isImageNeedBlendAdditive(const std::string& path) const;
    const std::string& getClipAnimationTextureFullPath(const std::string& name);
    std::string getSceneFileNameBySceneID(int sceneId) const;
    int getImageMaskByName(const std::string& name) const;
    int getClassCount() const { return static_cast<int>(classes_.size()); }
    int getSceneCount() const { return static_cast<int>(scenes_.size()); }

private:
    SceneCommonDataManager() = default;

    std::array<int16_t, kLeadingValues> leading_{};
    std::vector<ActorClass> classes_;
    std::map<std::string, int> classByFile_;
    std::vector<int> flagged_;
    std::vector<std::array<std::string, kSceneStrings>> scenes_;
    std::set<std::string> additive_;
    std::map<std::string, std::string> texturePaths_;
    // Nothing fills it; kept so the lookup has its one answer, -1.
    std::map<std::string, int> imageMasks_;
};

} // namespace zq
