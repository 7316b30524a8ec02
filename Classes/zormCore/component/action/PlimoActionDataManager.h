#pragma once
// The editor's actions ("gameaction.bin"): reads them, turns a record into an engine action through the creator of
// each action kind, and runs it on nodes by action id.
//
// An action id is a record's position in the file. The first request for an id builds its action once and keeps it
// as a prototype; every run gets its own copy, so two nodes running one id animate independently and the prototype
// itself never runs.
//
// Parameters are stored as indexes into five pools (integers, floats, points, 3D vectors, strings); equal values of
// one pool share an index. A lookup of an index the pool lacks answers the zero value.
//
// A cut or damaged file keeps the records read whole before the fault, with one log line.

#include "Classes/zormCore/component/action/ActionData.h"
#include "Classes/zormCore/component/action/GameActionID.h"
#include "Classes/zormCore/component/base/SingletonT.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {
class FiniteTimeAction;
class Node;
} // namespace eng

namespace zq {

class InputStream;

class PlimoActionDataManager : public SingletonT<PlimoActionDataManager> {
    friend class SingletonT<PlimoActionDataManager>;

public:
    // Builds one node's action from the node and its already built children; null for none.
    using Creator =
        std::function<eng::FiniteTimeAction*(const ActionData&, const std::vector<eng::FiniteTimeAction*>&)>;
    // Replaces a freshly copied action before it runs (forms append a completion call); it also gets null when the
    // record has no action, and may then build one of its own.
    using Wrapper = std::function<eng::FiniteTimeAction*(eng::FiniteTimeAction*)>;

    static constexpr int kNoTag = -1;

    // Replaces everything read before. A missing file is logged and leaves the manager empty.
    void initWithFile(const std::string& path);
    void read(InputStream& in, const std::string& path);

    void registActionCreaterFunc(int kind, Creator creator);

    int getIntDataByFindIndex(int index) const;
    float getFloatDataByFindIndex(int index) const;
    eng::Vec2 getVec2DataByFindIndex(int index) const;
    eng::Vec3 getVec3DataByFindIndex(int index) const;
    std::string getStringDataByFindIndex(int index) const;

    // The action of a node tree; children that build nothing are left out.
    eng::FiniteTimeAction* createGameActionBy(const ActionData& node);
    // A new, unstarted copy of record `id`'s action; null when the id is not a record or the record builds nothing.
    eng::FiniteTimeAction* getGameActionBy(int id);
    eng::FiniteTimeAction* getGameActionBy(const GameActionIDValue& id) { return getGameActionBy(id.getValue()); }

    // Applies record `id`'s initial state; false when it has none.
    bool setInitDataTo(eng::Node* node, int id) const;
    // Applies the initial state, then runs a copy of the action (through the wrapper when one is given), tagged
    // unless the tag is negative.
    void runActionByNodeBy(eng::Node* node, int id, const Wrapper& wrapper, int tag);
    void runActionByNode(eng::Node* node, int id, int tag) { runActionByNodeBy(node, id, nullptr, tag); }

    int getRecordCount() const { return static_cast<int>(records_.size()); }
    const ControlActionData* getRecord(int id) const;
    int getSourceActionTypeCount() const { return static_cast<int>(sourceTypes_.size()); }
    const SourceActionType* getSourceActionType(int kind) const;
    // Pool sizes, for tests and diagnostics.
    std::size_t getIntPoolSize() const { return ints_.size(); }
    std::size_t getFloatPoolSize() const { return floats_.size(); }
    std::size_t getVec2PoolSize() const { return points_.size(); }
    std::size_t getVec3PoolSize() const { return vectors_.size(); }
    std::size_t getStringPoolSize() const { return strings_.size(); }
    bool hasPrototype(int id) const { return prototypes_.count(id) != 0; }

private:
    PlimoActionDataManager() = default;

    class Reader;

    std::map<int32_t, Creator> creators_;
    std::vector<SourceActionType> sourceTypes_;
    std::vector<ControlActionData> records_;
    std::map<int32_t, int32_t> ints_;
    std::map<int32_t, std::string> strings_;
    std::map<int32_t, float> floats_;
    std::map<int32_t, eng::Vec2> points_;
    std::map<int32_t, eng::Vec3> vectors_;
    std::map<int32_t, eng::Ptr<eng::FiniteTimeAction>> prototypes_;
};

} // namespace zq
