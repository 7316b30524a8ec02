#pragma once
// Every particle effect of the game, read once from the particle editor's "ParticleEx/particle.bin", and the two
// process-wide particle event callbacks (a sound, a group spawned where the event happens).
//
// Effects are asked for by group name and built as a node tree (ParticleTree.h). The file's records live for the
// whole process and are shared by every effect built from them, so nothing here may be changed while effects run,
// except by the editor's maintenance calls, which nothing in the game makes.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/particle/ExtendParticleData.h"

#include <functional>
#include <map>
#include <string>

namespace eng {
class ActionInterval;
class FiniteTimeAction;
class Node;
} // namespace eng

namespace zq {

class InputStream;
class ParticleGroup;

class ExtendParticleDataManager : public SingletonT<ExtendParticleDataManager> {
    friend class SingletonT<ExtendParticleDataManager>;

public:
    // (type, name, int value, float amount, text, parent node, emitter node, x, y): the position is in the space of
    // the parent node's own parent.
    using EventCallback = std::function<void(int, const std::string&, int, float, const std::string&, eng::Node*,
                                             eng::Node*, float, float)>;

    enum class EventType : int { Sound = 0, SpawnGroup = 1 };
    // Groups spawned by events and deaths carry this tag; the editor's debug mode still removes them.
    static constexpr int kSpawnedGroupTag = 678;
    // The action that moves a node of an effect along its path.
    static constexpr int kPathActionTag = 345;

    // The file's version from which each later section exists.
    static constexpr int kVersionZonesAndColourMode = 101;
    static constexpr int kVersionTexturesAndEvents = 102;
    static constexpr int kVersionPaths = 103;
    static constexpr int kVersionFreshPasses = 104;
    static constexpr int kVersionLabelAndFlags = 105;
    static constexpr int kVersionPacked = 106;

    // Reads the file, resets the editor debug state and registers the two default event callbacks.
    void initWithFile(const std::string& path);
    // Reads a stream; false when it ended before its last section or holds a damaged record (what was read whole
    // is kept).
    bool read(InputStream& in);
    void clear();

    int getVersion() const { return version_; }
    const std::string& getLabel() const { return label_; }
    bool isEditorDebug() const { return editorDebug_; }
    void setEditorDebug(bool on) { editorDebug_ = on; }

    const ExtendParticleData* getParticleDataByNamePath(const std::string& key) const;
    const PackedInfo* getPackedData(const std::string& name) const;
    bool isPackedDataExist(const std::string& name) const { return getPackedData(name) != nullptr; }
    const ParticleDynamicTextrueData* getParticleDynamicTextrueData(const std::string& name) const;
    const ParticleClipTextureData* getParticleClipTextureData(const std::string& name) const;
    const ParticleCustomCreateZoneData* getRandomCustomParticleCreateZoneData(const std::string& name) const;
    const PathData* getPathData(const std::string& name) const;
    bool isPathDataExist(const std::string& name) const { return getPathData(name) != nullptr; }
    bool isParticleGroupExist(const std::string& name) const { return groups_.count(name) != 0; }
    const ParticleGroupEditorData* getParticleGroupData(const std::string& name) const;

    const std::map<std::string, ExtendParticleData>& getRecords() const { return records_; }
    const std::map<std::string, ParticleGroupEditorData>& getGroups() const { return groups_; }

    void registGlobleParticleEventCallBack(int type, EventCallback fn);
    const EventCallback* getGlobleParticleEventCallBack(int type) const;
    bool isGlobleParticleEventCallBackRegisted(int type) const { return callbacks_.count(type) != 0; }
    // Fires an event through the callback of its type, when one is registered.
    void fireEvent(const EventData& event, eng::Node* parent, eng::Node* emitter, eng::Vec2 position) const;

    // A new effect tree, or null when no group has that name.
    ParticleGroup* createParticleGroupByName(const std::string& name) const;
    ParticleGroup* createParticleGroupByName(const std::string& name, const eng::Vec2& position) const;

    // Moves a node of an effect tree along the named path (action tag 345); nothing when the path does not exist.
    void runPathToNode(const std::string& pathName, eng::Node* node) const;
    // One pass of the path, or null when it has no step.
    eng::FiniteTimeAction* getPathAction(const std::string& pathName, eng::Node* node) const;
    // The editor's ease types 1 to 30 around the action, 0 the action itself; null for any other type.
    static eng::ActionInterval* createEaseAction(int easeType, eng::ActionInterval* action);

    // The editor's own maintenance; nothing in the game calls these.
    void DeleteParticleGroupEditorDataByName(const std::string& name) { groups_.erase(name); }
    void DeleteExtendParticleDataByPath(const std::string& key) { records_.erase(key); }
    void DeleteParticleEditorDataByPath(const std::string& key);
    void addPathData(const PathData& path) { paths_[path.name] = path; }
    void addExtendParticleData(const ExtendParticleData& record) { records_[record.emitterKey] = record; }
    void addParticleGroupEditorData(const ParticleGroupEditorData& group) { groups_[group.name] = group; }
    void addParticleDynamicTextrueData(const ParticleDynamicTextrueData& d) { dynamics_[d.name] = d; }
    void addParticleClipTextureData(const ParticleClipTextureData& c) { clips_[c.name] = c; }
    void addParticleCustomCreateZoneData(const ParticleCustomCreateZoneData& z) { zones_[z.name] = z; }
    void initTestData() { clear(); }

private:
    ExtendParticleDataManager() = default;
    void registerDefaultCallbacks();
    bool readPacked(InputStream& in);
    bool readGroups(InputStream& in);
    bool readRecords(InputStream& in);
    bool readZones(InputStream& in);
    bool readTextures(InputStream& in);
    bool readPaths(InputStream& in);

    int version_ = 0;
    std::string label_;
    bool editorDebug_ = false;
    std::map<std::string, ExtendParticleData> records_;
    std::map<std::string, ParticleGroupEditorData> groups_;
    std::map<std::string, ParticleCustomCreateZoneData> zones_;
    std::map<std::string, ParticleClipTextureData> clips_;
    std::map<std::string, ParticleDynamicTextrueData> dynamics_;
    std::map<std::string, PathData> paths_;
    std::map<std::string, PackedInfo> packed_;
    std::string debugEmitterKey_;
    int32_t debugZoneIndex_ = 0;
    std::map<int, EventCallback> callbacks_;
};

} // namespace zq
