#pragma once
// The two layout files, read once at start-up and looked up by name ever after.
//
// "UI/uiform.bin" holds the UI animation files, the element tree of every form and 25 layout values per element;
// "UI/uicontrol.bin" holds the control types (each a list of value kinds) and, per form and element, the control
// type and the pool indices of its values. Equal values share one pool entry over the whole file, so a control reads
// position p as pool[kind of p][values[p]]. Reading through the wrong kind silently gives another pool's value,
// which is why the typed readers below check the kind.
//
// Both readers stop at the end of what they can read whole: a cut or damaged file leaves the tables with the forms
// read before the damage, and logs one line.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace zq {

class InputStream;

// Indices of the 25 layout values of an element.
enum class FormDataType : int {
    ElementKind = 0,
    ZOrder = 1,
    AnimationId = 2,
    AnimationAction = 3,
    AnimationFrame = 4,
    Anchoring = 5,
    Value6 = 6,
    Hidden = 7,
    Value8 = 8,
    X = 9,
    Y = 10,
    Width = 11,
    Height = 12,
    Value13 = 13,
    Value14 = 14,
    PlayerScaleX = 15,
    PlayerScaleY = 16,
    LayoutFlag = 17,
    Value18 = 18,
    Value19 = 19,
    Value20 = 20,
    Value21 = 21,
    Extra22 = 22,
    Extra23 = 23,
    Extra24 = 24,
};
inline constexpr int kLayoutValueCount = 25;
inline constexpr int kStoredLayoutValues = 22;
// An element of this kind carries the three extra values.
inline constexpr int kElementKindWithExtras = 3;

struct UIDataIndex {
    int formIndex = -1;
    int elementIndex = -1;
    std::string fatherName;
};

// One node of a form's element tree; children are kept by name, which is the order forms are built in.
struct BlockTreeData {
    std::string elementName;
    std::string fatherName;
    std::map<std::string, BlockTreeData*> children;
};

struct UISourceControlData {
    int controlType = -1;
    std::vector<int> values; // pool indices, by position
};
using UIControlDataMap = std::map<std::string, UISourceControlData>;

struct UIControlType {
    std::string name;
    std::vector<int> kinds;
};

// Value kinds of uicontrol.bin.
enum class UIValueKind : int { Text = 1, Int32 = 2, Int16 = 3, UInt32 = 4, Decimal = 5, Short = 6 };

class UILayoutData {
public:
    using LayoutBlock = std::array<int16_t, kLayoutValueCount>;

    // False when the file could not be opened (logged); a damaged file keeps what was read whole.
    bool readForms(const std::string& path);
    bool readControls(const std::string& path);
    bool readForms(InputStream& in);
    bool readControls(InputStream& in);

    const std::string& animationFile(int id) const;
    int animationFileCount() const { return static_cast<int>(animationFiles_.size()); }
    const std::vector<std::string>& nameList() const { return nameList_; }
    int formCount() const { return static_cast<int>(blocks_.size()); }
    int elementCount(int formIndex) const;

    int blockValue(int formIndex, int elementIndex, FormDataType type) const;
    // Null when the form or element is unknown.
    const UIDataIndex* findIndex(const std::string& form, const std::string& element) const;
    const BlockTreeData* formTree(const std::string& form) const;
    const UIControlDataMap* formControls(const std::string& form) const;
    const UISourceControlData* controlData(const std::string& form, const std::string& control) const;
    const std::vector<UIControlType>& controlTypes() const { return types_; }
    // The kind of a value position of a control type; 0 when either is unknown.
    int valueKind(int controlType, int position) const;

    int intValue(int index) const;
    unsigned int uintValue(int index) const;
    float floatValue(int index) const;
    const std::string& stringValue(int index) const;

private:
    template <class T>
    struct Pool {
        std::map<T, int> indexOf;
        std::vector<T> values;
        int intern(const T& v) {
            auto [it, fresh] = indexOf.try_emplace(v, static_cast<int>(values.size()));
            if (fresh)
                values.push_back(v);
            return it->second;
        }
    };

    bool readForm(InputStream& in);
    bool readControlGroup(InputStream& in);

    std::vector<std::string> animationFiles_;
    std::vector<std::string> nameList_;
    std::vector<std::vector<LayoutBlock>> blocks_;
    std::map<std::string, std::map<std::string, UIDataIndex>> index_;
    std::deque<BlockTreeData> nodes_; // every tree node; the maps point into it
    std::map<std::string, BlockTreeData*> trees_;
    std::vector<UIControlType> types_;
    std::map<std::string, UIControlDataMap> controls_;
    Pool<int> ints_;
    Pool<unsigned int> uints_;
    Pool<float> floats_;
    Pool<std::string> strings_;
};

} // namespace zq
