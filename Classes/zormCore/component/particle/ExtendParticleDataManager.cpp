/*
 * Holds the effect tables by name, hands out pointers into them, builds groups from them and
 * routes events to callbacks. `initWithFile` loads the tables first and then registers the two
 * default callbacks, which happens even after a failed load. A fired event is matched to a
 * callback by its type number alone; the spawning callback comes back to this manager to build the
 * named group. Pointers from the getters stay good only while their entry stays in its map.
 */
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleSound.h"
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"
#include "engine/core/Log.h"

namespace zq {

namespace {
// Answers null for a missing key instead of inserting an empty entry as `operator[]` would. The
// pointer leads into the map itself: adding other entries leaves it good, erasing its entry or
// clearing the map does not.
template <class Map>
auto find(const Map& map, const typename Map::key_type& key) -> const typename Map::mapped_type* {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
} // namespace

void ExtendParticleDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    else if (!read(in))
        eng::log::error("particle data {} ends early; the effects after its last whole section are missing", path);
    editorDebug_ = false;
    ParticleSystemExtend::ParticleDebugShowOpacity = 0;
    registerDefaultCallbacks();
}

// Leaves `callbacks_` and `editorDebug_` alone. `read` calls this first, so handlers registered
// earlier outlive a new read, while each record pointer given out before it dangles.
void ExtendParticleDataManager::clear() {
    version_ = 0;
    label_.clear();
    records_.clear();
    groups_.clear();
    zones_.clear();
    clips_.clear();
    dynamics_.clear();
    paths_.clear();
    packed_.clear();
    debugEmitterKey_.clear();
    debugZoneIndex_ = 0;
}

// Replaces whatever was registered for these two types, so a handler of one's own for either has
// to be set after `initWithFile`.
void ExtendParticleDataManager::registerDefaultCallbacks() {
    registGlobleParticleEventCallBack(static_cast<int>(EventType::Sound),
                                      [](int, const std::string&, int, float, const std::string& text, eng::Node*,
                                         eng::Node*, float, float) { particleSound::play(text); });
    registGlobleParticleEventCallBack(
        static_cast<int>(EventType::SpawnGroup),
        [this](int, const std::string& name, int value, float, const std::string&, eng::Node* parent,
               eng::Node* emitter, float x, float y) {
            if (!parent || !isParticleGroupExist(name))
                return;
            ParticleGroup* group = createParticleGroupByName(name);
            if (!group)
                return;
            // The position is given in the space of the parent's own parent.
            eng::Vec2 world = parent->getParent() ? parent->getParent()->convertToWorldSpace({x, y}) : eng::Vec2(x, y);
            group->setTag(kSpawnedGroupTag);
            // With the parent at (100, 50), neither turned nor scaled, an event at (110, 70) puts
            // the group at (10, 20) inside the parent. A parent without a parent of its own has x
            // and y taken as world coordinates.
            group->setPosition(parent->convertToNodeSpace(world));
            // The event's integer shifts the group's order against the emitter's: an emitter at 5
            // and a value of -1 give 4. Without an emitter the value counts from 0.
            int z = (emitter ? emitter->getLocalZOrder() : 0) + value;
            parent->addChild(group, z);
        });
}

const ExtendParticleData* ExtendParticleDataManager::getParticleDataByNamePath(const std::string& key) const {
    return find(records_, key);
}
const PackedInfo* ExtendParticleDataManager::getPackedData(const std::string& name) const {
    return find(packed_, name);
}
const ParticleDynamicTextrueData*
ExtendParticleDataManager::getParticleDynamicTextrueData(const std::string& name) const {
    return find(dynamics_, name);
}
const ParticleClipTextureData* ExtendParticleDataManager::getParticleClipTextureData(const std::string& name) const {
    return find(clips_, name);
}
const ParticleCustomCreateZoneData*
ExtendParticleDataManager::getRandomCustomParticleCreateZoneData(const std::string& name) const {
    return find(zones_, name);
}
const PathData* ExtendParticleDataManager::getPathData(const std::string& name) const {
    return find(paths_, name);
}
const ParticleGroupEditorData* ExtendParticleDataManager::getParticleGroupData(const std::string& name) const {
    return find(groups_, name);
}

void ExtendParticleDataManager::DeleteParticleEditorDataByPath(const std::string& key) {
    records_.erase(key);
    // The emitters are compared by their stored key because a layer's map is ordered by the bare
    // emitter name, while `key` is the whole path from the group down.
    for (auto& [_, group] : groups_)
        for (auto& [__, layer] : group.layers)
            std::erase_if(layer.emitters, [&](const auto& e) { return e.second.key == key; });
}

void ExtendParticleDataManager::registGlobleParticleEventCallBack(int type, EventCallback fn) {
    callbacks_[type] = std::move(fn);
}

const ExtendParticleDataManager::EventCallback*
ExtendParticleDataManager::getGlobleParticleEventCallBack(int type) const {
    return find(callbacks_, type);
}

void ExtendParticleDataManager::fireEvent(const EventData& event, eng::Node* parent, eng::Node* emitter,
                                          eng::Vec2 position) const {
    // The type is held as a float in the event but the callbacks are found by integer, hence the
    // cast. A type nobody registered is passed over silently.
    int type = static_cast<int>(event.type);
    const EventCallback* fn = getGlobleParticleEventCallBack(type);
    // Both tests are needed: the pointer is null for an unknown type, and an empty function may
    // have been registered, which would throw when called.
    if (fn && *fn)
        (*fn)(type, event.name, event.value, event.amount, event.text, parent, emitter, position.x, position.y);
}

ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name) const {
    const ParticleGroupEditorData* data = getParticleGroupData(name);
    return data ? data->createParticleGroup() : nullptr;
}

ParticleGroup* ExtendParticleDataManager::createParticleGroupByName(const std::string& name,
                                                                    const eng::Vec2& position) const {
    const ParticleGroupEditorData* data = getParticleGroupData(name);
    return data ? data->createParticleGroup(position) : nullptr;
}

} // namespace zq
