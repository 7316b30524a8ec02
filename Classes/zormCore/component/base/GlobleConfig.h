#pragma once
// Process-wide display sizes and the path templates the animation players build their file names with.
//
// The templates are formatted into a buffer of kPathBufferSize bytes, so a name that would overflow it is cut
// there rather than written past it.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/core/Types.h"

#include <string>

namespace zq {

class GlobleConfig : public SingletonT<GlobleConfig> {
    friend class SingletonT<GlobleConfig>;

public:
    static constexpr std::size_t kPathBufferSize = 512;
    static constexpr const char* kAnimationImagePath = "vfs/%s";
    static constexpr const char* kAnimationDataPath = "ANIMATION/%s.actor";
    static constexpr const char* kSpineAnimationDataPath = "ANIMATION/%s.sp";
    static constexpr const char* kSceneDataPath = "Scene/%s.sc";
    static constexpr const char* kSpineJsonDataPath = "EFFECT/%s.json";
    static constexpr const char* kSpineAtlasDataPath = "EFFECT/%s.atlas";
    static constexpr const char* kSpineAtlasMapPath = "EFFECT/atlas.map";
    static constexpr const char* kSpineAtlasTestPath = "EFFECT/%s.atlasTest";
    static constexpr const char* kSpineImageDataPath = "EFFECT/%s";

    const eng::Size& getDesignSize() const { return designSize_; }
    const eng::Size& getDesignResolutionSize() const { return designResolution_; }
    const eng::Size& getDesignResolutionHalfSize() const { return designResolutionHalf_; }
    void setDesignResolutionSize(const eng::Size& size);

    std::string getAnimationImagePath(const std::string& name) const;
    std::string getAnimationDataPath(const std::string& name) const;
    std::string getSpineAnimationDataPath(const std::string& name) const;
    std::string getSceneDataPath(const std::string& name) const;
    std::string getSpineJsonDataPath(const std::string& name) const;
    std::string getSpineAtlasDataPath(const std::string& name) const;
    std::string getSpineAtlasMapPath() const { return kSpineAtlasMapPath; }
    std::string getSpineAtlasTestPath(const std::string& name) const;
    std::string getSpineImageDataPath_(const std::string& name) const;

    // Update steps per clip-animation delay step.
    float getFrameUnit() const { return frameUnit_; }
    // Set once start-up has run; clip images then come through the packed-image loader.
    bool isStartedUp() const { return startedUp_; }
    void setStartedUp(bool on) { startedUp_ = on; }

private:
    GlobleConfig() = default;

    eng::Size designSize_{854, 480};
    eng::Size designResolution_{854, 480};
    eng::Size designResolutionHalf_{427, 240};
    float frameUnit_ = 1.f;
    bool startedUp_ = false;
};

} // namespace zq
