/*
 * Loads the editor's tables and system variables from binary streams and answers checked lookups
 * on them. Table cells hold 16-bit ids into shared pools of integers, strings and points; a getter
 * checks the position and the column's kind before it turns an id into a value. Type headers come
 * before all rows in the file, so the kinds are known when the cells are read. System variables
 * are parallel arrays of scopes and values, and setting one may call a listener.
 */
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

#include <limits>

namespace zq {

namespace {

// A cell holds its pool id in 16 bits.
constexpr std::size_t kPoolCapacity = std::size_t(std::numeric_limits<uint16_t>::max()) + 1;
// Cells of an unknown kind take no bytes in the file, so a damaged header could ask for any number of them. Real
// tables have none; this many are allowed on top of one per byte of the file.
constexpr std::size_t kFreeCellAllowance = 65536;
// A row's links lie in one flat array, four numbers each: field 3 of link 2 is at 2 * 4 + 3 = 11.
constexpr int kLinkFields = 4;
constexpr int kLinkType = 0, kLinkIndex = 1, kLinkValue1 = 2, kLinkValue2 = 3;
// The least a header (name length, column count), a column (kind, ignored value), a row (link and cell counts) and
// a link take in the file.
constexpr std::size_t kTypeHeaderBytes = 4, kColumnBytes = 4, kRowBytes = 4, kLinkBytes = 8;
constexpr std::size_t kQuestVarBytes = 2;
// Variables of a scope above this are local to a scene.
constexpr int8_t kGlobalScopeLimit = 1;

// Getters return references, so the results for a miss must outlive the call.
const std::string kEmptyString;
const std::vector<int> kEmptyVector;

using Kind = EditorDataManager::ColumnKind;

// These kinds share the integer pool, though Int32 is read from the file in a wider form than the
// others.
bool isInteger(int kind) {
    return kind == int(Kind::Int32) || kind == int(Kind::Int16) || kind == int(Kind::Int16Alt) ||
           kind == int(Kind::Int16Other);
}

bool isPoint(int kind) {
    return kind == int(Kind::Point) || kind == int(Kind::PointAlt);
}

// Gives each distinct value the next id of its pool.
template <class Key, class Value>
class Interner {
public:
    // Values already in the pool are not indexed, so the pool should be empty at this point;
    // readGameData clears it beforehand.
    explicit Interner(std::vector<Value>& pool) : pool_(pool) {}
    // False when the pool is full.
    bool intern(const Key& key, Value value, uint16_t& id) {
        auto it = ids_.find(key);
        if (it != ids_.end()) {
            id = it->second;
            return true;
        }
        // Checked after the lookup, so a full pool still resolves values it already holds. The
        // last id given is 65535.
        if (pool_.size() >= kPoolCapacity)
            return false;
        id = static_cast<uint16_t>(pool_.size());
        ids_.emplace(key, id);
        pool_.push_back(std::move(value));
        return true;
    }

private:
    std::vector<Value>& pool_;
    std::unordered_map<Key, uint16_t> ids_;
};

// Puts x in the upper half and y in the lower. The unsigned casts keep a negative y from spilling
// into x: (1, -1) becomes 0x10000FFFF.
int64_t pointKey(int16_t x, int16_t y) {
    return (int64_t(x) << 32) | uint32_t(uint16_t(y));
}

} // namespace

// An unreadable file still goes to readGameData, which empties the tables, so no data of an
// earlier load remains.
void EditorDataManager::initGameDataWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    readGameData(in, path);
}

// Replaces everything loaded before, which also ends the validity of references and pointers the
// getters handed out. Rows read whole before a fault are kept.
void EditorDataManager::readGameData(InputStream& in, const std::string& path) {
    cells_.clear();
    links_.clear();
    integers_.clear();
    strings_.clear();
    points_.clear();
    types_.clear();
    if (in.invalid())
        return;

    // Ends a load early while keeping cells_ and links_ as long as types_; getDataCountByType
    // checks an index against the types alone.
    auto fault = [&](const char* what) {
        // Types whose bodies were not reached have no rows.
        cells_.resize(types_.size());
        links_.resize(types_.size());
        eng::log::error("{} is damaged at byte {} ({}); the rest of it is left out", path, in.position(), what);
    };

    int typeCount = in.ReadJCount16(kTypeHeaderBytes);
    for (int t = 0; t < typeCount; ++t) {
        GameDataType type;
        type.name = in.ReadStringUTF8();
        int columns = in.ReadJCount16(kColumnBytes);
        type.kinds.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            type.kinds.push_back(in.ReadJInt16());
            in.ReadJInt16();
        }
        // Tested before the type is stored, so a type with a cut header is not listed.
        if (in.ended())
            return fault("a type header is cut");
        types_.push_back(std::move(type));
    }
    // One number between the headers and the rows is read and dropped, to bring the stream to the
    // first row count.
    in.ReadJInt16();
    cells_.resize(types_.size());
    links_.resize(types_.size());

    // One interner per pool serves all types, so equal values in different tables share an id. The
    // lookup maps last only for this load.
    Interner<int32_t, int32_t> integers(integers_);
    Interner<std::string, std::string> strings(strings_);
    Interner<int64_t, std::vector<int>> points(points_);
    // A file of 1000 bytes may hold 66536 cells of unknown kinds; the next one is a fault.
    std::size_t freeCells = in.size() + kFreeCellAllowance;

    for (std::size_t t = 0; t < types_.size(); ++t) {
        const auto& kinds = types_[t].kinds;
        int rows = in.ReadJCount16(kRowBytes);
        for (int r = 0; r < rows; ++r) {
            int linkCount = in.ReadJCount16(kLinkBytes);
            std::vector<int16_t> links(static_cast<std::size_t>(linkCount) * kLinkFields);
            for (auto& field : links)
                field = in.ReadJInt16();
            int cellCount = in.ReadJInt16();
            // Tested before the cell count is compared, so a cut row is not reported as a
            // mismatch.
            if (in.ended())
                return fault("a row is cut");
            // Later lookups check a column against the row's length and then index the type's
            // kinds with it, so the two must agree.
            if (cellCount != static_cast<int>(kinds.size()))
                return fault("a row's cell count differs from its type's column count");
            // A cell of an unknown kind keeps id 0, which refers to no value: the typed getters
            // refuse its kind.
            std::vector<uint16_t> cells(kinds.size(), 0);
            for (std::size_t c = 0; c < kinds.size(); ++c) {
                int kind = kinds[c];
                bool stored = true;
                if (kind == int(Kind::String)) {
                    std::string text = in.ReadStringUTF8();
                    stored = strings.intern(text, text, cells[c]);
                } else if (kind == int(Kind::Int32)) {
                    int32_t v = in.ReadJInt32();
                    stored = integers.intern(v, v, cells[c]);
                } else if (isPoint(kind)) {
                    int16_t x = in.ReadJInt16();
                    int16_t y = in.ReadJInt16();
                    stored = points.intern(pointKey(x, y), std::vector<int>{x, y}, cells[c]);
                } else if (isInteger(kind)) {
                    int32_t v = in.ReadJInt16();
                    stored = integers.intern(v, v, cells[c]);
                } else if (freeCells-- == 0) {
                    return fault("too many cells of unknown kinds");
                }
                if (!stored)
                    return fault("more than 65536 distinct values of one pool");
            }
            if (in.ended())
                return fault("a row is cut");
            // Links and cells are stored together and only for a whole row, so one row number fits
            // both.
            links_[t].push_back(std::move(links));
            cells_[t].push_back(std::move(cells));
        }
        if (in.ended())
            return fault("a row count is cut");
    }
    // Matters for a file without types, where the loop above never runs its own check.
    if (in.ended())
        fault("the file is cut");
}

void EditorDataManager::initSystemVariatesAndQuestVarWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    readSystemVariates(in, path);
}

// Every variable starts at 0 with scope 0, and the records then set scopes by index, in any order.
// After a fault the remaining variables keep scope 0. Listeners are left registered.
void EditorDataManager::readSystemVariates(InputStream& in, const std::string& path) {
    scopes_.clear();
    values_.clear();
    if (in.invalid())
        return;
    auto fault = [&] { eng::log::error("{} is damaged at byte {}; the rest of it is left out", path, in.position()); };
    int count = in.ReadJCount16(kQuestVarBytes);
    if (in.ended())
        return fault();
    scopes_.assign(static_cast<std::size_t>(count), 0);
    values_.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        int index = in.ReadInt8();
        int8_t scope = in.ReadInt8();
        if (in.ended() || index < 0 || index >= count)
            return fault();
        scopes_[static_cast<std::size_t>(index)] = scope;
    }
}

const EditorDataManager::GameDataType* EditorDataManager::getType(int type) const {
    return type >= 0 && type < getTypeCount() ? &types_[static_cast<std::size_t>(type)] : nullptr;
}

int EditorDataManager::getDataCountByType(int type) const {
    return getType(type) ? static_cast<int>(cells_[static_cast<std::size_t>(type)].size()) : 0;
}

// Taken from the first row, so a type with columns but no rows gives 0.
int EditorDataManager::getElementCountByType(int type) const {
    if (getDataCountByType(type) == 0)
        return 0;
    return static_cast<int>(cells_[static_cast<std::size_t>(type)][0].size());
}

bool EditorDataManager::rowInRange(int type, int row) const {
    return row >= 0 && row < getDataCountByType(type);
}

bool EditorDataManager::rangeCheck(int type, int row, int column) const {
    return rowInRange(type, row) && column >= 0 &&
           column < static_cast<int>(cells_[static_cast<std::size_t>(type)][static_cast<std::size_t>(row)].size());
}

// Does no checks; callers run rangeCheck first. The same holds for cellId.
int EditorDataManager::kindOf(int type, int column) const {
    return types_[static_cast<std::size_t>(type)].kinds[static_cast<std::size_t>(column)];
}

int EditorDataManager::cellId(int type, int row, int column) const {
    return cells_[static_cast<std::size_t>(type)][static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// 0 is a valid id, so a miss is -1.
int EditorDataManager::getCellId(int type, int row, int column) const {
    return rangeCheck(type, row, column) ? cellId(type, row, column) : -1;
}

// A missing cell or one of another kind gives 0, the same as a stored 0.
template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const {
    if (!rangeCheck(type, row, column) || !isInteger(kindOf(type, column)))
        return 0;
    return integers_[static_cast<std::size_t>(cellId(type, row, column))];
}

// The reference points into the pool and holds until readGameData runs again.
const std::string& EditorDataManager::getString(int type, int row, int column) const {
    if (!rangeCheck(type, row, column) || kindOf(type, column) != int(Kind::String))
        return kEmptyString;
    return strings_[static_cast<std::size_t>(cellId(type, row, column))];
}

template <>
const std::vector<int>& EditorDataManager::getVector<int>(int type, int row, int column) const {
    if (!rangeCheck(type, row, column) || !isPoint(kindOf(type, column)))
        return kEmptyVector;
    return points_[static_cast<std::size_t>(cellId(type, row, column))];
}

// Strings and points come back as pointers into the pools, integers by value. A bad position or an
// unknown kind gives an empty result.
EditorDataManager::Data EditorDataManager::getData(int type, int row, int column) const {
    if (!rangeCheck(type, row, column))
        return {};
    int kind = kindOf(type, column);
    if (kind == int(Kind::String))
        return &getString(type, row, column);
    if (isPoint(kind))
        return &getVector<int>(type, row, column);
    if (isInteger(kind))
        return getValue<int>(type, row, column);
    return {};
}

// A missing row gives -1, while a row without links gives 0. Eight stored numbers make two links.
int EditorDataManager::getLinkDataCount(int type, int row) const {
    if (!rowInRange(type, row))
        return -1;
    return static_cast<int>(links_[static_cast<std::size_t>(type)][static_cast<std::size_t>(row)].size()) / kLinkFields;
}

// A stored field may itself be -1, so use getLinkDataCount to tell a missing link apart.
int EditorDataManager::linkField(int type, int row, int i, int field) const {
    if (!rowInRange(type, row) || i < 0 || i >= getLinkDataCount(type, row))
        return -1;
    return links_[static_cast<std::size_t>(type)][static_cast<std::size_t>(row)]
                 [static_cast<std::size_t>(i * kLinkFields + field)];
}

int EditorDataManager::getLinkDataType(int type, int row, int i) const {
    return linkField(type, row, i, kLinkType);
}
int EditorDataManager::getLinkDataIndex(int type, int row, int i) const {
    return linkField(type, row, i, kLinkIndex);
}
int EditorDataManager::getLinkDataValue1(int type, int row, int i) const {
    return linkField(type, row, i, kLinkValue1);
}
int EditorDataManager::getLinkDataValue2(int type, int row, int i) const {
    return linkField(type, row, i, kLinkValue2);
}

// -1 can also be a stored value; compare the index with getSystemVariateCount to be sure.
int EditorDataManager::getSystemVariateValue(int i) const {
    return i >= 0 && i < getSystemVariateCount() ? values_[static_cast<std::size_t>(i)] : -1;
}

int EditorDataManager::getSystemVariateScope(int i) const {
    return i >= 0 && i < getSystemVariateCount() ? scopes_[static_cast<std::size_t>(i)] : -1;
}

// An index out of range is ignored. Listeners run even when the new value equals the old one.
void EditorDataManager::setSystemVariateValue(int i, int32_t value) {
    if (i < 0 || i >= getSystemVariateCount())
        return;
    auto& slot = values_[static_cast<std::size_t>(i)];
    int16_t old = slot;
    auto it = listeners_.find(i);
    if (it == listeners_.end()) {
        slot = static_cast<int16_t>(value);
        return;
    }
    // A copy: the listener may replace itself while it runs.
    const ListenerCall call = it->second.first;
    const auto listener = it->second.second;
    // The case decides what a listener sees if it reads the variable: the old value with
    // BeforeStore, the new one with AfterStore. With NextFrame the variable may have changed again
    // by then, so the call carries its own old and new values.
    switch (call) {
    case ListenerCall::BeforeStore:
        listener(old, value);
        slot = static_cast<int16_t>(value);
        break;
    case ListenerCall::AfterStore:
        slot = static_cast<int16_t>(value);
        listener(old, value);
        break;
    case ListenerCall::NextFrame:
        slot = static_cast<int16_t>(value);
        // A copy by name: clang (which the lint check uses) cannot capture a structured binding.
        eng::mainQueue::post([fn = listener, old, value] { fn(old, value); });
        break;
    }
}

// Adds to the stored value without calling a listener, unlike setSystemVariateValue.
void EditorDataManager::changeSystemVariateValue(int i, int32_t delta) {
    if (i >= 0 && i < getSystemVariateCount())
        values_[static_cast<std::size_t>(i)] = static_cast<int16_t>(values_[static_cast<std::size_t>(i)] + delta);
}

void EditorDataManager::clearAllSystemVariates() {
    std::fill(values_.begin(), values_.end(), 0);
}

// Zeroes only variables of scope 2 and up; scopes of 1 or less keep their values. No listener is
// called.
void EditorDataManager::resetLocalLSystemVariates() {
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (scopes_[i] > kGlobalScopeLimit)
            values_[i] = 0;
}

// A variable has one listener, so a new one replaces the old, and an empty one removes it. The
// index is not checked, so a listener may be set before the variables are loaded.
void EditorDataManager::setSystemVariateListener(int i, ListenerCall call, Listener listener) {
    if (listener)
        listeners_[i] = {call, std::move(listener)};
    else
        listeners_.erase(i);
}

} // namespace zq
