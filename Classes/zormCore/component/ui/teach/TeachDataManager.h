#pragma once
// The tutorials of the game as "teachData.bin" holds them, read once at start-up and looked up by tutorial (teach)
// index, step index and value position.
//
// Equal values share one entry of their pool, as in the layout files; a step stores pool indices. A getter asked
// for a position that does not exist gives its neutral value (0, "", the zero rectangle, -1 for an action), so a
// step script never has to check. A cut or damaged file keeps the tutorials read whole before the damage.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/ui/teach/TeachData.h"
#include "engine/core/Types.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace zq {

class InputStream;

class TeachDataManager : public SingletonT<TeachDataManager> {
    friend class SingletonT<TeachDataManager>;

public:
    // Replaces what was loaded before; logs "LoadFile :<path> Failed!" and keeps no tutorials when the file is
    // missing or empty.
    void initWithFile(const std::string& path);
    void initWithStream(InputStream& in);
    void clear();

    int getTeachDataCount() const { return static_cast<int>(teaches_.size()); }
    // Steps of a tutorial; -1 when the index is out of range.
    int getTeachDataCountByIndex(int teach) const;
    // The step's source type; -1 when out of range.
    int getTeachDataSourceTypeByIndex(int teach, int step) const;
    // A shared empty record (type -1, no values) when out of range.
    const TeachData& getTeachDataByIndex(int teach, int step) const;
    bool checkIndexVaild(int teach, int step, int value) const;
    const std::vector<SourceTeachType>& sourceTypes() const { return types_; }

    int getTeachIntDataBy(int teach, int step, int value) const;
    std::string getTeachStringDataBy(int teach, int step, int value) const;
    float getTeachFloatDataBy(int teach, int step, int value) const;
    eng::Rect getTeachRectDataBy(int teach, int step, int value) const;
    eng::Vec2 getTeachVec2DataBy(int teach, int step, int value) const;
    std::vector<int> getTeachListDataBy(int teach, int step, int value) const;
    // An editor action id; -1 when there is none.
    int getTeachActionDataBy(int teach, int step, int value) const;
    // (UI animation id, action index); empty when there is none.
    std::vector<int> getTeachAniDataBy(int teach, int step, int value) const;

private:
    TeachDataManager() = default;

    template <class T>
    struct Pool {
        std::unordered_map<int, T> byIndex;
        std::vector<std::pair<T, int>> seen; // small pools: a linear look-up keeps T free of hashing
        int intern(const T& v) {
            for (const auto& [value, index] : seen) {
                if (value == v)
                    return index;
            }
            const int index = static_cast<int>(seen.size());
            seen.emplace_back(v, index);
            byIndex.emplace(index, v);
            return index;
        }
        const T* find(int index) const {
            auto it = byIndex.find(index);
            return it == byIndex.end() ? nullptr : &it->second;
        }
    };

    // The pool index at a position; -1 when the position does not exist.
    int poolIndex(int teach, int step, int value) const;
    // Reads one value of kind `kind`; -1 when the kind reads nothing.
    int readValue(InputStream& in, int kind);

    std::vector<SourceTeachType> types_;
    std::vector<TeachSteps> teaches_;
    Pool<int> ints_;
    Pool<std::string> strings_;
    Pool<float> floats_;
    Pool<eng::Rect> rects_;
    Pool<eng::Vec2> vec2s_;
    Pool<std::vector<int>> lists_;
};

} // namespace zq
