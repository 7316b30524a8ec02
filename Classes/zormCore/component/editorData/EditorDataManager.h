#pragma once
// The editor's general tables ("gamedata.bin") and its system variables ("Scene/questvar.bin").
//
// A table is addressed by type, row and column. Each column has a kind that says how its cells are stored; a cell
// holds a 16-bit id into the pool of its kind, and equal values share one id (integers of kinds 1 and 4 to 6 share
// one pool), so repeated values are kept once. A row may also carry links to rows of other types, four int16 each:
// linked type, linked row, value 1, value 2.
//
// Lookups never fail loudly: out of range, or of the wrong kind, they answer 0, -1, an empty string or an empty
// vector as each says.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace zq {

class InputStream;
class AnimationData;
class SpineAnimationData;

class EditorDataManager : public SingletonT<EditorDataManager> {
    friend class SingletonT<EditorDataManager>;

public:
    // How a column's cells are stored in the file and which pool they go to.
    enum class ColumnKind : int32_t {
        String = 0,
        Int32 = 1,
        Point = 2,
        PointAlt = 3,
        Int16 = 4,
        Int16Alt = 5,
        Int16Other = 6,
    };
    static constexpr int32_t kLastKnownKind = 6;

    struct GameDataType {
        std::string name;
        std::vector<int32_t> kinds;
    };

    // When a listener of a system variable runs, relative to the store.
    enum class ListenerCall { BeforeStore = 0, AfterStore = 1, NextFrame = 2 };
    using Listener = std::function<void(int16_t oldValue, int32_t newValue)>;

    // Untyped cell access: nothing, an integer, a string or an (x, y) point.
    using Data = std::variant<std::monostate, int32_t, const std::string*, const std::vector<int>*>;

    // Replace what was held. An unreadable file is logged and leaves the tables empty; a cut or damaged one keeps
    // what was read whole before the fault.
    void initGameDataWithFile(const std::string& path);
    void initSystemVariatesAndQuestVarWithFile(const std::string& path);
    // The same from bytes already in memory (the file readers use these).
    void readGameData(InputStream& in, const std::string& path);
    void readSystemVariates(InputStream& in, const std::string& path);

    int getTypeCount() const { return static_cast<int>(types_.size()); }
    const GameDataType* getType(int type) const;
    int getDataCountByType(int type) const;
    int getElementCountByType(int type) const;
    bool rangeCheck(int type, int row, int column) const;

    template <class T>
    T getValue(int type, int row, int column) const;
    const std::string& getString(int type, int row, int column) const;
    template <class T>
    const std::vector<T>& getVector(int type, int row, int column) const;
    Data getData(int type, int row, int column) const;
    // The cell's pool id; -1 out of range. Equal values of one pool have equal ids.
    int getCellId(int type, int row, int column) const;

    int getLinkDataCount(int type, int row) const;
    int getLinkDataType(int type, int row, int i) const;
    int getLinkDataIndex(int type, int row, int i) const;
    int getLinkDataValue1(int type, int row, int i) const;
    int getLinkDataValue2(int type, int row, int i) const;

    int getSystemVariateCount() const { return static_cast<int>(values_.size()); }
    int getSystemVariateValue(int i) const;
    int getSystemVariateScope(int i) const;
    void setSystemVariateValue(int i, int32_t value);
    void changeSystemVariateValue(int i, int32_t delta);
    void clearAllSystemVariates();
    // Variables whose scope is above 1 are local: they go back to 0.
    void resetLocalLSystemVariates();
    void setSystemVariateListener(int i, ListenerCall call, Listener listener);

    // Animation data shared by every player, loaded on first use and kept for the life of the process. The id
    // forms take the file name from the scene list's animation classes. Null, with nothing stored, when the files
    // are missing, so content that appears later is found.
    std::shared_ptr<AnimationData> getAnimationDataBy(int animation);
    std::shared_ptr<AnimationData> getAnimationDataBy(const std::string& name);
    std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(int animation);
    std::shared_ptr<SpineAnimationData> getSpineAnimationDataBy(const std::string& name,
                                                                const std::string& atlasName = "");
    void clearAnimationCaches();

private:
    EditorDataManager() = default;

    int kindOf(int type, int column) const;
    int cellId(int type, int row, int column) const;
    int linkField(int type, int row, int i, int field) const;
    bool rowInRange(int type, int row) const;

    std::vector<int8_t> scopes_;
    std::vector<int16_t> values_;
    // cells_[type][row][column] is a pool id; links_[type][row] holds four int16 per link.
    std::vector<std::vector<std::vector<uint16_t>>> cells_;
    std::vector<std::vector<std::vector<int16_t>>> links_;
    // Pools, indexed by id in order of first appearance.
    std::vector<int32_t> integers_;
    std::vector<std::string> strings_;
    std::vector<std::vector<int>> points_;
    std::vector<GameDataType> types_;
    std::unordered_map<int, std::pair<ListenerCall, Listener>> listeners_;
    std::map<std::string, std::shared_ptr<AnimationData>> clipCache_;
    std::map<std::string, std::shared_ptr<SpineAnimationData>> skeletonCache_;
};

template <>
int EditorDataManager::getValue<int>(int type, int row, int column) const;
template <>
const std::vector<int>& EditorDataManager::getVector<int>(int type, int row, int column) const;

} // namespace zq
