#pragma once
// A cached table of extra level information (a step count and a kind per level id), read from its cache file and
// refreshed from the game API server. A reply that is no table, or an error reply, changes nothing.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <map>
#include <string>

class AssetExLevelInfoManager : public zq::SingletonT<AssetExLevelInfoManager> {
    friend class zq::SingletonT<AssetExLevelInfoManager>;

public:
    struct ExInfo {
        int32_t step = 0;
        int32_t kind = 0;
    };
    static constexpr const char* kDefaultFileName = "AssetExLevelInfo.json";

    void download();
    bool praseLevelInfo(const std::string& text);
    int32_t getStep(int32_t levelId) const;
    int32_t getKind(int32_t levelId) const;
    void write(const std::string& text) const;

    bool loaded = false;
    int32_t version = 0;
    std::string fileName = kDefaultFileName;
    std::map<int32_t, ExInfo> infos;

protected:
    AssetExLevelInfoManager() = default;
};
