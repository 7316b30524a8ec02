/*
 * Reads the action file into action kinds and records, and builds engine actions from those
 * records on demand. The kinds are read first because their parameter lists decide how many bytes
 * each parameter of a later node takes. Parameter values go into the shared pools and nodes keep
 * only indexes, which the index getters turn back into values. Running an id applies the record's
 * initial state, clones the cached prototype, lets the wrapper replace the clone and hands the
 * result to the node. Creators must be registered before an id is first requested, since a
 * prototype built without some of its children is kept that way.
 */
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <tuple>

namespace zq {

namespace {

// The least bytes an action kind entry (name length, parameter count), a record (two flags) and a node (its type)
// take in the file.
constexpr std::size_t kSourceTypeBytes = 4, kRecordBytes = 3, kNodeBytes = 2, kParamKindBytes = 2;
// Parameters past a kind's declared list read no bytes, so a damaged count could ask for any number of them. Real
// files have none; this many are allowed on top of one per byte of the file.
constexpr std::size_t kFreeParamAllowance = 65536;
// Real trees are a few levels deep; a damaged file must not nest without end.
constexpr int kMaxDepth = 64;
// Flags count as set only when they equal exactly 1; other non-zero values mean no.
constexpr int8_t kYes = 1;
constexpr float kHundredth = 100.f;

template <class T>
T lookup(const std::map<int32_t, T>& pool, int index) {
    // Uses `find` rather than `operator[]`, so asking for a missing index never adds an entry and
    // shifts the pool's size.
    auto it = pool.find(index);
    return it == pool.end() ? T{} : it->second;
}

// Gives each distinct value the next index of its pool.
template <class Key, class Value>
class Interner {
public:
    // The pool must be empty at the start and grow only through here, because its size serves as
    // the next free index.
    explicit Interner(std::map<int32_t, Value>& pool) : pool_(pool) {}
    int32_t intern(const Key& key, const Value& value) {
        // The pool size is only a proposed index: when the key is already known, `emplace` keeps
        // the old entry and the proposal is dropped. Interning 5, 9, 5, 7 gives 0, 1, 0, 2.
        auto [it, added] = ids_.emplace(key, static_cast<int32_t>(pool_.size()));
        if (added)
            pool_.emplace(it->second, value);
        return it->second;
    }

private:
    std::map<int32_t, Value>& pool_;
    std::map<Key, int32_t> ids_;
};

} // namespace

class PlimoActionDataManager::Reader {
public:
    // The budget for parameters without bytes covers the whole file, not one node, so many small
    // nodes cannot get around it.
    Reader(PlimoActionDataManager& m, InputStream& in)
        : m_(m), in_(in), ints_(m.ints_), strings_(m.strings_), floats_(m.floats_), points_(m.points_),
          vectors_(m.vectors_), freeParams_(in.size() + kFreeParamAllowance) {}

    // False, with the reason, when the file is damaged; what was read whole stays.
    bool readAll(const char*& fault) {
        int kinds = in_.ReadJCount16(kSourceTypeBytes);
        for (int k = 0; k < kinds; ++k) {
            SourceActionType type;
            type.name = in_.ReadStringUTF8();
            int count = in_.ReadJCount16(kParamKindBytes);
            for (int i = 0; i < count; ++i)
                type.paramKinds.push_back(in_.ReadJInt16());
            // Tested before the push, so a kind whose name or parameter list was cut is never
            // added.
            if (in_.ended())
                return (fault = "an action kind is cut"), false;
            m_.sourceTypes_.push_back(std::move(type));
        }
        int records = in_.ReadJCount16(kRecordBytes);
        if (in_.ended())
            return (fault = "the record count is cut"), false;
        m_.records_.reserve(static_cast<std::size_t>(records));
        for (int r = 0; r < records; ++r) {
            // Filled as a local and stored only once it is whole, so a fault leaves no half-read
            // record. Values it already interned do stay in the pools.
            ControlActionData record;
            if (!readRecord(record, fault))
                return false;
            m_.records_.push_back(std::move(record));
        }
        return true;
    }

private:
    bool readRecord(ControlActionData& record, const char*& fault) {
        record.hasInitData = in_.ReadInt8() == kYes;
        if (record.hasInitData) {
            float x = float(in_.ReadJInt32());
            float y = float(in_.ReadJInt32());
            record.offset = {x, y};
            // Scales are stored in hundredths: 150 in the file becomes 1.5.
            record.scaleX = float(in_.ReadJInt32()) / kHundredth;
            record.scaleY = float(in_.ReadJInt32()) / kHundredth;
            float rx = in_.ReadJInt16();
            float ry = in_.ReadJInt16();
            float rz = in_.ReadJInt16();
            record.rotation = {rx, ry, rz};
            // Alpha sits in the top byte but goes last into the colour: 0x80FF4000 gives red 255,
            // green 64, blue 0, alpha 128.
            uint32_t argb = in_.ReadJUInt32();
            record.color = eng::Rgba(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
        }
        // This flag takes two bytes, while the initial-state flag above takes one.
        if (in_.ReadJInt16() == kYes) {
            if (!readNode(record.action, 0, fault))
                return false;
            record.action.hasAction = true;
        }
        if (in_.ended())
            return (fault = "a record is cut"), false;
        return true;
    }

    bool readNode(ActionData& node, int depth, const char*& fault) {
        // The root has depth 0, so depth 64 is still read and 65 is refused. This also bounds the
        // recursion.
        if (depth > kMaxDepth)
            return (fault = "actions nest too deep"), false;
        node.type = in_.ReadJInt16();
        if (in_.ended())
            return (fault = "an action is cut"), false;
        // A negative type is a complete node: no parameter count or child count follows it in the
        // file.
        if (node.type < 0)
            return true;
        // Null when the type lies outside the table of kinds; each parameter then gets kind -1 and
        // draws on the free budget.
        const SourceActionType* kinds = m_.getSourceActionType(node.type);
        int count = in_.ReadJInt16();
        if (count < 0)
            return (fault = "a parameter count is negative"), false;
        node.params.assign(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            int kind = kinds ? (*kinds)[i] : -1;
            if (!readParam(kind, node.params[static_cast<std::size_t>(i)]))
                return (fault = "too many parameters that take no bytes"), false;
            if (in_.ended())
                return (fault = "a parameter is cut"), false;
        }
        int children = in_.ReadJCount16(kNodeBytes);
        if (in_.ended())
            return (fault = "a child count is cut"), false;
        // Sized before the loop, so the child references stay valid while the recursion fills
        // them.
        node.children.resize(static_cast<std::size_t>(children));
        for (auto& child : node.children)
            if (!readNode(child, depth + 1, fault))
                return false;
        return true;
    }

    // Interns one value and hands back its pool index. Kinds of different file width can share a
    // pool: an Int16 7 and an Int32 7 get the same index.
    bool readParam(int kind, int32_t& index) {
        switch (static_cast<ActionParamKind>(kind)) {
        case ActionParamKind::Int32: {
            int32_t v = in_.ReadJInt32();
            index = ints_.intern(v, v);
            return true;
        }
        case ActionParamKind::Int16: {
            int32_t v = in_.ReadJInt16();
            index = ints_.intern(v, v);
            return true;
        }
        case ActionParamKind::Hundredths: {
            float v = float(in_.ReadJInt32()) / kHundredth;
            index = floats_.intern(v, v);
            return true;
        }
        case ActionParamKind::Point:
        case ActionParamKind::PointHundredths: {
            // Both point kinds have the same layout and differ only in scale: a raw 150 is 150 for
            // one and 1.5 for the other.
            float scale = kind == int(ActionParamKind::Point) ? 1.f : kHundredth;
            float x = float(in_.ReadJInt32()) / scale;
            float y = float(in_.ReadJInt32()) / scale;
            index = points_.intern({x, y}, {x, y});
            return true;
        }
        case ActionParamKind::Vec3: {
            float x = float(in_.ReadJInt32());
            float y = float(in_.ReadJInt32());
            float z = float(in_.ReadJInt32());
            index = vectors_.intern({x, y, z}, {x, y, z});
            return true;
        }
        case ActionParamKind::String: {
            std::string s = in_.ReadStringUTF8();
            index = strings_.intern(s, s);
            return true;
        }
        // The budget is compared before it is decremented, so a budget of 2 passes two parameters
        // and fails the third. That failure ends the whole read, so the wrapped counter is not
        // used again.
        default: index = 0; return freeParams_-- > 0;
        }
    }

    PlimoActionDataManager& m_;
    InputStream& in_;
    // Equal values compare component-wise; the keys live only while the file is read.
    Interner<int32_t, int32_t> ints_;
    Interner<std::string, std::string> strings_;
    Interner<float, float> floats_;
    Interner<std::tuple<float, float>, eng::Vec2> points_;
    Interner<std::tuple<float, float, float>, eng::Vec3> vectors_;
    std::size_t freeParams_;
};

void PlimoActionDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    // Also called for a file that did not open, since `read` is what clears the previous data.
    read(in, path);
}

void PlimoActionDataManager::read(InputStream& in, const std::string& path) {
    // The pools have to be emptied because new indexes are taken from their sizes, and the
    // prototypes because ids now mean other records. Registered creators are kept.
    sourceTypes_.clear();
    records_.clear();
    ints_.clear();
    strings_.clear();
    floats_.clear();
    points_.clear();
    vectors_.clear();
    prototypes_.clear();
    if (in.invalid())
        return;
    // Each failing path of the reader sets this before it returns false, so the log never gets the
    // null.
    const char* fault = nullptr;
    if (!Reader(*this, in).readAll(fault))
        eng::log::error("{} is damaged at byte {} ({}); the rest of it is left out", path, in.position(), fault);
}

// Registering a kind again replaces its creator, but prototypes already built keep what the former
// one made.
void PlimoActionDataManager::registActionCreaterFunc(int kind, Creator creator) {
    creators_[kind] = std::move(creator);
}

int PlimoActionDataManager::getIntDataByFindIndex(int index) const {
    return lookup(ints_, index);
}

float PlimoActionDataManager::getFloatDataByFindIndex(int index) const {
    return lookup(floats_, index);
}

eng::Vec2 PlimoActionDataManager::getVec2DataByFindIndex(int index) const {
    auto it = points_.find(index);
    return it == points_.end() ? eng::Vec2(0, 0) : it->second;
}

eng::Vec3 PlimoActionDataManager::getVec3DataByFindIndex(int index) const {
    auto it = vectors_.find(index);
    return it == vectors_.end() ? eng::Vec3(0, 0, 0) : it->second;
}

std::string PlimoActionDataManager::getStringDataByFindIndex(int index) const {
    return lookup(strings_, index);
}

// The pointer leads into the record vector, so it must not be held across another `read`.
const ControlActionData* PlimoActionDataManager::getRecord(int id) const {
    return id >= 0 && id < getRecordCount() ? &records_[static_cast<std::size_t>(id)] : nullptr;
}

const SourceActionType* PlimoActionDataManager::getSourceActionType(int kind) const {
    return kind >= 0 && kind < getSourceActionTypeCount() ? &sourceTypes_[static_cast<std::size_t>(kind)] : nullptr;
}

// Builds bottom-up: children first, then the node's own creator with the survivors. If the second
// of three children builds nothing, the creator gets a list of two and cannot tell which one is
// absent.
eng::FiniteTimeAction* PlimoActionDataManager::createGameActionBy(const ActionData& node) {
    std::vector<eng::FiniteTimeAction*> children;
    children.reserve(node.children.size());
    for (const auto& child : node.children)
        if (eng::FiniteTimeAction* built = createGameActionBy(child))
            children.push_back(built);
    auto it = creators_.find(node.type);
    if (it == creators_.end() || !it->second)
        return nullptr;
    return it->second(node, children);
}

eng::FiniteTimeAction* PlimoActionDataManager::getGameActionBy(int id) {
    const ControlActionData* record = getRecord(id);
    if (!record)
        return nullptr;
    auto it = prototypes_.find(id);
    if (it == prototypes_.end()) {
        eng::FiniteTimeAction* built = createGameActionBy(record->action);
        // A null result is not cached, so the next request for this id tries again.
        if (!built)
            return nullptr;
        it = prototypes_.emplace(id, built).first;
    }
    return it->second->clone();
}

bool PlimoActionDataManager::setInitDataTo(eng::Node* node, int id) const {
    const ControlActionData* record = getRecord(id);
    if (!node || !record || !record->hasInitData)
        return false;
    // Only the position is relative: a node at (10, 20) with offset (5, -5) moves to (15, 15), and
    // applying the state twice moves it twice. Colour, opacity, scale and rotation are
    // overwritten.
    node->setPosition(node->getPosition() + record->offset);
    node->setColor(record->color.rgb());
    node->setOpacity(record->color.a);
    node->setScale(record->scaleX, record->scaleY);
    node->setRotation3D(record->rotation);
    return true;
}

void PlimoActionDataManager::runActionByNodeBy(eng::Node* node, int id, const Wrapper& wrapper, int tag) {
    if (!node || !getRecord(id))
        return;
    // Done before the action is fetched, so a record without an action still sets the node's
    // state.
    setInitDataTo(node, id);
    eng::FiniteTimeAction* action = getGameActionBy(id);
    if (wrapper)
        action = wrapper(action);
    if (!action)
        return;
    // Set after the wrapper has run, so the tag lands on the action that is really started.
    if (tag >= 0)
        action->setTag(tag);
    node->runAction(action);
}

} // namespace zq
