/*
 * Reads the binary particle list into groups, and loads property lists on demand into a map keyed
 * by path. The binary reader walks the stream strictly in order, so a field has to be consumed
 * even where its value is dropped. The two stores are independent of each other.
 */
#include "Classes/zormCore/component/particle/ParticleDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

#include <pugixml.hpp>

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
    // The leading blocks are only stepped over to reach the groups behind them: a block of 4
    // entries skips 4 * 3 * 2 = 24 bytes.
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
        // A group is stored once its units have been read; if the stream has ended by then, this
        // one is dropped and the earlier ones stay.
        if (in.ended())
            return;
        groups_.push_back(std::move(group));
    }
}

const ParticleDataManager::ValueMap& ParticleDataManager::getParticleValueMapBy(const std::string& path) {
    auto found = valueMaps_.find(path);
    if (found != valueMaps_.end())
        return found->second;
    // The entry is made before loading, so a failed path keeps its empty map and is neither read
    // nor logged again. std::map keeps references valid on later inserts, so the returned one
    // outlasts further calls.
    ValueMap& map = valueMaps_[path];
    std::string text = eng::files::getStringFromFile(path);
    pugi::xml_document doc;
    pugi::xml_node dict;
    if (!text.empty() && doc.load_buffer(text.data(), text.size()))
        dict = doc.child("plist").child("dict");
    if (!dict) {
        eng::log::error("particle list {} cannot be read", path);
        return map;
    }
    // Keys and values alternate; <true/> and <false/> carry their value in the element's name.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value)
            break;
        std::string kind = value.name();
        if (kind == "true" || kind == "false")
            map[key.text().get()] = kind;
        else if (kind != "dict" && kind != "array")
            map[key.text().get()] = value.text().get();
    }
    return map;
}

} // namespace zq
