#include "Classes/zormCore/component/particle/ParticleDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"

namespace zq {

namespace {
constexpr std::size_t kSkippedValues = 3;
constexpr std::size_t kBlockBytes = 2, kGroupBytes = 2;
// A unit's leading value, name length and sixteen values.
constexpr std::size_t kUnitBytes = 2 + 2 + 2 * ParticleDataManager::kUnitValues;
} // namespace

void ParticleDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    read(in);
}

void ParticleDataManager::read(InputStream& in) {
    groups_.clear();
    if (in.invalid())
        return;
    int blocks = in.ReadJCount16(kBlockBytes);
    for (int a = 0; a < blocks && !in.ended(); ++a) {
        int entries = in.ReadJCount16(kSkippedValues * sizeof(int16_t));
        in.Skip(static_cast<std::size_t>(entries) * kSkippedValues * sizeof(int16_t));
    }
    int groups = in.ReadJCount16(kGroupBytes);
    for (int g = 0; g < groups; ++g) {
        int units = in.ReadJCount16(kUnitBytes);
        std::vector<FlyerUnit> group;
        for (int u = 0; u < units; ++u) {
            FlyerUnit unit;
            unit.first = in.ReadJInt16();
            unit.name = in.ReadStringUTF8();
            for (auto& v : unit.values)
                v = in.ReadJInt16();
            group.push_back(std::move(unit));
        }
        if (in.ended())
            return;
        groups_.push_back(std::move(group));
    }
}

} // namespace zq
