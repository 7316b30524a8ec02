/*
 * Decodes the binary form and control layouts into tables and answers lookups in them by name or
 * index. The path overloads open a stream and pass it to the stream overloads, which read counted
 * records and append them. A form or control group is first gathered in local records and enters
 * the tables only once it has been read whole. Control values are decoded through the control
 * types, which therefore come first in their file. Lookups tolerate unknown names and indices,
 * answering null, 0 or a fallback string.
 */
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"

namespace zq {

namespace {

// The least bytes each record takes, so a damaged count cannot promise more records than the file holds.
constexpr std::size_t kStringBytes = 2;
// A value count and a string, 2 bytes each at least.
constexpr std::size_t kNameRecordBytes = 4;
constexpr std::size_t kFormRecordBytes = 4;
// Two empty strings and 22 values of 16 bits: 4 + 44 = 48 bytes. The three extra values are not
// counted, since only one element kind has them.
constexpr std::size_t kElementRecordBytes = 2 * kStringBytes + 2 * kStoredLayoutValues;
constexpr std::size_t kTypeRecordBytes = 4;
constexpr std::size_t kKindBytes = 2;
constexpr std::size_t kGroupBytes = 4;
// A name and a type; a holder has nothing after these, so no value count is included.
constexpr std::size_t kControlBytes = 4;
constexpr std::size_t kValueBytes = 2;
constexpr float kDecimalScale = 100.0f;
constexpr int kExtraValues = kLayoutValueCount - kStoredLayoutValues;

const std::string kUnknownAnimationFile = "unknownFile";
const std::string kEmpty;

} // namespace

bool UILayoutData::readForms(const std::string& path) {
    InputStream in(path);
    if (in.invalid()) {
        eng::log::error("LoadFile :{} Failed!", path);
        return false;
    }
    if (!readForms(in))
        eng::log::error("UI forms {}: the file ends early or is damaged; forms after the damage are left out", path);
    return true;
}

bool UILayoutData::readForms(InputStream& in) {
    int files = in.ReadJCount16(kStringBytes);
    for (int i = 0; i < files && !in.ended(); ++i) {
        std::string name = in.ReadStringUTF8();
        // The end is tested after the read, so a string cut off by the end of the file is not
        // stored.
        if (!in.ended())
            animationFiles_.push_back(std::move(name));
    }
    int names = in.ReadJCount16(kNameRecordBytes);
    for (int i = 0; i < names && !in.ended(); ++i) {
        // Each name follows a list of 16-bit values that is not kept; it must still be stepped
        // over to reach the name, so a count of 3 skips 6 bytes.
        int skipped = in.ReadJCount16(kValueBytes);
        in.Skip(static_cast<std::size_t>(skipped) * kValueBytes);
        std::string name = in.ReadStringUTF8();
        if (!in.ended())
            nameList_.push_back(std::move(name));
    }
    int forms = in.ReadJCount16(kFormRecordBytes);
    for (int i = 0; i < forms && !in.ended(); ++i) {
        if (!readForm(in))
            break;
    }
    return !in.ended();
}

bool UILayoutData::readForm(InputStream& in) {
    int elements = in.ReadJCount16(kElementRecordBytes);
    std::string formName = in.ReadStringUTF8();
    if (in.ended())
        return false;
    struct Record {
        std::string name, father;
        LayoutBlock values;
    };
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(elements));
    for (int e = 0; e < elements; ++e) {
        Record r;
        r.name = in.ReadStringUTF8();
        r.father = in.ReadStringUTF8();
        // Elements without the extra values keep -1 in slots 22 to 24.
        r.values.fill(-1);
        for (int v = 0; v < kStoredLayoutValues; ++v)
            r.values[v] = in.ReadJInt16();
        // The kind is among the values just read, and it decides whether three more follow; a
        // wrong decision here would shift every later read.
        if (r.values[int(FormDataType::ElementKind)] == kElementKindWithExtras) {
            for (int v = 0; v < kExtraValues; ++v)
                r.values[kStoredLayoutValues + v] = in.ReadJInt16();
        }
        if (in.ended())
            return false; // a form cut short is left out whole
        records.push_back(std::move(r));
    }

    // Taken before the new block is added, so it is the index that block will have.
    const int formIndex = static_cast<int>(blocks_.size());
    auto& blocks = blocks_.emplace_back();
    // The index keeps the first entry for a name, while the tree below keeps the last: with "bt1"
    // at elements 1 and 4, findIndex() answers 1 but the tree node comes from element 4. A form
    // name that occurs twice behaves the same way.
    auto& index = index_[formName];
    for (int e = 0; e < static_cast<int>(records.size()); ++e) {
        blocks.push_back(records[e].values);
        if (!records[e].name.empty())
            index.try_emplace(records[e].name, UIDataIndex{formIndex, e, records[e].father});
    }

    // The tree: element 0 is the form itself and gets no node; a later element of the same name replaces an
    // earlier one; an element whose father is not in the form (element 0's name included) is left out.
    BlockTreeData& root = nodes_.emplace_back();
    root.elementName = formName;
    std::map<std::string, BlockTreeData*> byName;
    for (std::size_t e = 1; e < records.size(); ++e) {
        // A deque leaves its existing elements in place when it grows at the end, so `root`,
        // `byName` and the child maps can hold plain pointers. A vector would move the nodes and
        // break them.
        BlockTreeData& node = nodes_.emplace_back();
        node.elementName = records[e].name;
        node.fatherName = records[e].father;
        byName[node.elementName] = &node;
    }
    std::vector<BlockTreeData*> topLevel;
    // Linking waits until all nodes are named, so an element may stand before its father in the
    // file.
    for (auto& [name, node] : byName) {
        if (node->fatherName.empty()) {
            topLevel.push_back(node);
            continue;
        }
        auto father = byName.find(node->fatherName);
        // An element that names itself as father is not linked, which would otherwise make the
        // tree contain itself.
        if (father != byName.end() && father->second != node)
            father->second->children[name] = node;
    }
    for (BlockTreeData* node : topLevel)
        root.children[node->elementName] = node;
    trees_[formName] = &root;
    return true;
}

bool UILayoutData::readControls(const std::string& path) {
    InputStream in(path);
    if (in.invalid()) {
        eng::log::error("LoadFile :{} Failed!", path);
        return false;
    }
    if (!readControls(in))
        eng::log::error("UI controls {}: the file ends early or is damaged; groups after the damage are left out",
                        path);
    return true;
}

bool UILayoutData::readControls(InputStream& in) {
    // The types must be in place before the groups, because a control's values carry no kind of
    // their own and are read by its type's list.
    int types = in.ReadJCount16(kTypeRecordBytes);
    for (int i = 0; i < types && !in.ended(); ++i) {
        UIControlType type;
        type.name = in.ReadStringUTF8();
        int kinds = in.ReadJCount16(kKindBytes);
        for (int k = 0; k < kinds && !in.ended(); ++k)
            type.kinds.push_back(in.ReadJInt16());
        if (!in.ended())
            types_.push_back(std::move(type));
    }
    int groups = in.ReadJCount16(kGroupBytes);
    for (int g = 0; g < groups && !in.ended(); ++g) {
        if (!readControlGroup(in))
            break;
    }
    return !in.ended();
}

bool UILayoutData::readControlGroup(InputStream& in) {
    std::string formName = in.ReadStringUTF8();
    int count = in.ReadJCount16(kControlBytes);
    if (in.ended())
        return false;
    // Collected apart from `controls_`, so a group cut short leaves no partial entry.
    std::vector<std::pair<std::string, UISourceControlData>> read;
    for (int c = 0; c < count; ++c) {
        std::string name = in.ReadStringUTF8();
        UISourceControlData data;
        data.controlType = in.ReadJInt16();
        // A negative type marks a holder: it has no value list in the file and is not stored
        // below.
        if (data.controlType >= 0) {
            int values = in.ReadJCount16(kValueBytes);
            const std::vector<int>* kinds =
                data.controlType < static_cast<int>(types_.size()) ? &types_[data.controlType].kinds : nullptr;
            // Values past the kind list cannot be decoded: the editor never writes them.
            int decodable = kinds ? std::min(values, static_cast<int>(kinds->size())) : 0;
            // Each value is replaced by its index in the pool of its kind. With kinds {1, 3},
            // values "ok" and 7, an empty string pool and an integer pool of {5, 7}, `data.values`
            // becomes {0, 1}. The three signed integer kinds share one pool, although Int32 takes
            // a 32-bit read and the others 16-bit ones.
            for (int j = 0; j < decodable && !in.ended(); ++j) {
                switch (static_cast<UIValueKind>((*kinds)[j])) {
                case UIValueKind::Text: data.values.push_back(strings_.intern(in.ReadStringUTF8())); break;
                case UIValueKind::Int32: data.values.push_back(ints_.intern(in.ReadJInt32())); break;
                case UIValueKind::Int16:
                case UIValueKind::Short: data.values.push_back(ints_.intern(in.ReadJInt16())); break;
                case UIValueKind::UInt32: data.values.push_back(uints_.intern(in.ReadJUInt32())); break;
                case UIValueKind::Decimal:
                    // Decimals are stored as hundredths: 150 becomes 1.5.
                    data.values.push_back(floats_.intern(static_cast<float>(in.ReadJInt32()) / kDecimalScale));
                    break;
                default: break; // an unknown kind reads and stores nothing
                }
            }
        }
        if (in.ended())
            return false;
        if (data.controlType >= 0)
            read.emplace_back(std::move(name), std::move(data));
    }
    // A group exists even when all of its controls are holders: a form needs its group to be built.
    auto& group = controls_[formName];
    // A second group for the same form is merged into the first, and a repeated control name takes
    // the later data.
    for (auto& [name, data] : read)
        group[name] = std::move(data);
    return true;
}

const std::string& UILayoutData::animationFile(int id) const {
    // The result is a reference, so the fallback has to be a lasting string and not a temporary.
    if (id < 0 || id >= static_cast<int>(animationFiles_.size()))
        return kUnknownAnimationFile;
    return animationFiles_[id];
}

int UILayoutData::elementCount(int formIndex) const {
    if (formIndex < 0 || formIndex >= formCount())
        return 0;
    return static_cast<int>(blocks_[formIndex].size());
}

int UILayoutData::blockValue(int formIndex, int elementIndex, FormDataType type) const {
    // An unknown form, element or value gives 0, which differs from the -1 held by extra values
    // that the element does not have.
    if (formIndex < 0 || formIndex >= formCount())
        return 0;
    const auto& form = blocks_[formIndex];
    if (elementIndex < 0 || elementIndex >= static_cast<int>(form.size()))
        return 0;
    int t = static_cast<int>(type);
    if (t < 0 || t >= kLayoutValueCount)
        return 0;
    return form[elementIndex][t];
}

// The pointer leads into a map whose entries stay in place as others are added, so it remains
// usable while this object lives.
const UIDataIndex* UILayoutData::findIndex(const std::string& form, const std::string& element) const {
    auto f = index_.find(form);
    if (f == index_.end())
        return nullptr;
    auto e = f->second.find(element);
    return e == f->second.end() ? nullptr : &e->second;
}

const BlockTreeData* UILayoutData::formTree(const std::string& form) const {
    auto it = trees_.find(form);
    return it == trees_.end() ? nullptr : it->second;
}

const UIControlDataMap* UILayoutData::formControls(const std::string& form) const {
    auto it = controls_.find(form);
    return it == controls_.end() ? nullptr : &it->second;
}

// Holders are not stored, so null can mean a holder as well as an unknown form or control.
const UISourceControlData* UILayoutData::controlData(const std::string& form, const std::string& control) const {
    const UIControlDataMap* group = formControls(form);
    if (!group)
        return nullptr;
    auto it = group->find(control);
    return it == group->end() ? nullptr : &it->second;
}

// The kinds of UIValueKind start at 1, so 0 cannot be mistaken for one of them.
int UILayoutData::valueKind(int controlType, int position) const {
    if (controlType < 0 || controlType >= static_cast<int>(types_.size()))
        return 0;
    const auto& kinds = types_[controlType].kinds;
    return position >= 0 && position < static_cast<int>(kinds.size()) ? kinds[position] : 0;
}

// `index` is a pool index taken from a control's `values`, not a position in that list. The caller
// must already know the kind, since an index meant for another pool may well be in range here.
int UILayoutData::intValue(int index) const {
    return index >= 0 && index < static_cast<int>(ints_.values.size()) ? ints_.values[index] : 0;
}

unsigned int UILayoutData::uintValue(int index) const {
    return index >= 0 && index < static_cast<int>(uints_.values.size()) ? uints_.values[index] : 0u;
}

float UILayoutData::floatValue(int index) const {
    return index >= 0 && index < static_cast<int>(floats_.values.size()) ? floats_.values[index] : 0.0f;
}

// An index out of range yields a reference to the shared empty string, valid for as long as the
// program's statics.
const std::string& UILayoutData::stringValue(int index) const {
    return index >= 0 && index < static_cast<int>(strings_.values.size()) ? strings_.values[index] : kEmpty;
}

} // namespace zq
