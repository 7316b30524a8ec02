#pragma once
// The editor's particle list "Scene/flyer.bin". The game does not consult its groups; they are held so the editor's
// data stays whole. Its reader reports nothing: an unreadable or damaged file leaves what could not be read absent.
//
// The same manager keeps particle property lists (".plist" dictionaries of key and value texts) by file name, for
// the resource preloader and plain particle systems.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zq {

class InputStream;

class ParticleDataManager : public SingletonT<ParticleDataManager> {
    friend class SingletonT<ParticleDataManager>;

public:
    static constexpr int kUnitValues = 16;

    // One unit of a group: a leading value, a name and sixteen values.
    struct FlyerUnit {
        int16_t first = 0;
        std::string name;
        std::array<int16_t, kUnitValues> values{};
    };

    void initWithFile(const std::string& path);
    void read(InputStream& in);
    const std::vector<std::vector<FlyerUnit>>& getGroups() const { return groups_; }

    // A property list's top dictionary, read on first use and kept; empty when the file is missing or not a list
    // (that is logged once). Nested dictionaries and arrays are not kept.
    using ValueMap = std::map<std::string, std::string>;
    const ValueMap& getParticleValueMapBy(const std::string& path);

private:
    ParticleDataManager() = default;
    std::vector<std::vector<FlyerUnit>> groups_;
    std::map<std::string, ValueMap> valueMaps_;
};

} // namespace zq
