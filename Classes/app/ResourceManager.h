#pragma once
// The list of files that the cover decodes ahead of play, read from "resourceConfig.json": an object whose member
// names are resource kinds and whose values are arrays of paths. A member that is not an array is skipped, a kind
// name that is not known counts as "json", which is not preloaded.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <string>
#include <vector>

class FrameLoader;

// The kinds by their number; only some of them have a way to be loaded ahead.
enum class ResourceType : int {
    Json = 0,
    Plist = 1,
    Xml = 2,
    Zip = 3,
    Music = 4,
    Sound = 5,
    Sfx = 6,
    Png = 7,
    Jpg = 8,
    Pvr = 9,
    Skeleton = 10,
    Texture = 11,
};
inline constexpr int kResourceTypeCount = 12;

class ResourceManager : public zq::SingletonT<ResourceManager> {
    friend class zq::SingletonT<ResourceManager>;

public:
    static constexpr const char* kConfigFile = "resourceConfig.json";

    static ResourceType typeOfName(const std::string& name);

    void loadResourceConfig(const std::string& path);
    // The same from JSON text (tests); unreadable text leaves every list empty.
    void readResourceConfig(const std::string& json);
    // Every file, kind 0 first, each kind's files in file order.
    void initFrameLoader(FrameLoader& loader) const;
    const std::vector<std::string>& files(ResourceType type) const { return lists_[static_cast<int>(type)]; }

private:
    ResourceManager() = default;

    std::array<std::vector<std::string>, kResourceTypeCount> lists_;
};
