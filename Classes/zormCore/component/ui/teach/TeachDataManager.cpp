/*
 * Loads step kinds and tutorials from a binary stream and answers look-ups by tutorial, step and
 * value position. The kinds are read first, because they tell readValue how to decode each value
 * of the steps that follow. Each decoded value is interned in the pool of its type and the step
 * keeps just the index; the typed getters go the other way, through poolIndex and then the pool.
 * Loading clears everything first, so the steps and the pools they point into always belong
 * together.
 */
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/core/Log.h"

namespace zq {

namespace {

// A stored 250 becomes 2.5.
constexpr float kHundredths = 100.0f;
// The smallest a declared value of each kind can take in the file, for the sanity of counts.
constexpr std::size_t kMinStepBytes = 4;
constexpr std::size_t kMinTypeBytes = 4;

// One shared record lets getTeachDataByIndex return a reference even for a bad index; its type of
// -1 and empty value list make the look-ups built on it come out neutral.
const TeachData& emptyStep() {
    static const TeachData empty;
    return empty;
}

} // namespace

// The pools must go together with the tutorials, as the steps' indices mean nothing without them.
// References handed out earlier by getTeachDataByIndex or sourceTypes do not survive this.
void TeachDataManager::clear() {
    types_.clear();
    teaches_.clear();
    ints_ = {};
    strings_ = {};
    floats_ = {};
    rects_ = {};
    vec2s_ = {};
    lists_ = {};
}

void TeachDataManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.size() <= 0) {
        clear();
        eng::log::error("LoadFile :{} Failed!", path);
        return;
    }
    initWithStream(in);
}

void TeachDataManager::initWithStream(InputStream& in) {
    clear();
    const int typeCount = in.ReadJCount16(kMinTypeBytes);
    for (int t = 0; t < typeCount && !in.ended(); ++t) {
        SourceTeachType type;
        type.name = in.ReadStringUTF8();
        for (int16_t kind : in.ReadArray1Int16())
            type.kinds.push_back(kind);
        // A type during whose reading the stream ended is dropped rather than stored half read.
        if (in.ended())
            break;
        types_.push_back(std::move(type));
    }
    const int teachCount = in.ReadJCount16(2);
    for (int n = 0; n < teachCount && !in.ended(); ++n) {
        TeachSteps steps;
        const int stepCount = in.ReadJCount16(kMinStepBytes);
        for (int k = 0; k < stepCount && !in.ended(); ++k) {
            TeachData step;
            step.sourceType = in.ReadJInt16();
            const int valueCount = in.ReadJCount16(0);
            // A step with an undeclared source type is still kept: each of its values gets kind 0,
            // which reads no bytes and stores -1, so positions still match the count in the file.
            const SourceTeachType* type = step.sourceType >= 0 && step.sourceType < static_cast<int>(types_.size())
                                              ? &types_[static_cast<std::size_t>(step.sourceType)]
                                              : nullptr;
            for (int j = 0; j < valueCount && !in.ended(); ++j)
                step.values.push_back(readValue(in, type ? type->kindAt(j) : 0));
            if (in.ended())
                break;
            steps.push_back(std::move(step));
        }
        // The inner loops break out before storing the unfinished step, and this drops the whole
        // tutorial around it. If the stream ends inside tutorial 2, tutorials 0 and 1 remain.
        if (in.ended()) {
            eng::log::error("teachData: the file ends inside tutorial {}; {} tutorials kept", n, teaches_.size());
            break;
        }
        teaches_.push_back(std::move(steps));
    }
}

// Returns the index within the pool chosen by the kind. The same number in two pools stands for
// unrelated values, so a position has to be read back with the getter of its declared kind.
int TeachDataManager::readValue(InputStream& in, int kind) {
    switch (static_cast<TeachValueKind>(kind)) {
    case TeachValueKind::Int32: return ints_.intern(in.ReadJInt32());
    case TeachValueKind::Text: return strings_.intern(in.ReadStringUTF8());
    case TeachValueKind::Rect: {
        // Separate declarations fix the reading order x, y, width, height; reads placed directly
        // in the constructor's argument list would have no guaranteed order.
        const float x = float(in.ReadJInt32()), y = float(in.ReadJInt32());
        const float w = float(in.ReadJInt32()), h = float(in.ReadJInt32());
        return rects_.intern(eng::Rect(x, y, w, h));
    }
    case TeachValueKind::Float: return floats_.intern(float(in.ReadJInt32()) / kHundredths);
    case TeachValueKind::List: {
        const int first = in.ReadJInt16();
        const int second = in.ReadJInt16();
        return lists_.intern({first, second});
    }
    // Both kinds share the integer pool, so an Int16 of 12 and an Action of 12 get the same index.
    case TeachValueKind::Int16:
    case TeachValueKind::Action: return ints_.intern(in.ReadJInt16());
    case TeachValueKind::Vec2: {
        const float x = float(in.ReadJInt32()) / kHundredths;
        const float y = float(in.ReadJInt32()) / kHundredths;
        return vec2s_.intern(eng::Vec2(x, y));
    }
    }
    return -1; // a kind this file does not know reads nothing
}

int TeachDataManager::getTeachDataCountByIndex(int teach) const {
    if (teach < 0 || teach >= getTeachDataCount())
        return -1;
    return static_cast<int>(teaches_[static_cast<std::size_t>(teach)].size());
}

const TeachData& TeachDataManager::getTeachDataByIndex(int teach, int step) const {
    // A bad tutorial index needs no check of its own: its count is -1, and any step that passed
    // the first test is greater than that.
    if (step < 0 || step >= getTeachDataCountByIndex(teach))
        return emptyStep();
    return teaches_[static_cast<std::size_t>(teach)][static_cast<std::size_t>(step)];
}

int TeachDataManager::getTeachDataSourceTypeByIndex(int teach, int step) const {
    return getTeachDataByIndex(teach, step).sourceType;
}

bool TeachDataManager::checkIndexVaild(int teach, int step, int value) const {
    if (teach < 0 || step < 0 || value < 0 || step >= getTeachDataCountByIndex(teach))
        return false;
    return value < static_cast<int>(getTeachDataByIndex(teach, step).values.size());
}

// Pool indices start at 0, so the -1 given for a missing position is found in no pool, and the
// getters below fall back to their neutral value.
int TeachDataManager::poolIndex(int teach, int step, int value) const {
    if (!checkIndexVaild(teach, step, value))
        return -1;
    return getTeachDataByIndex(teach, step).values[static_cast<std::size_t>(value)];
}

int TeachDataManager::getTeachIntDataBy(int teach, int step, int value) const {
    const int* v = ints_.find(poolIndex(teach, step, value));
    return v ? *v : 0;
}

std::string TeachDataManager::getTeachStringDataBy(int teach, int step, int value) const {
    const std::string* v = strings_.find(poolIndex(teach, step, value));
    return v ? *v : std::string();
}

float TeachDataManager::getTeachFloatDataBy(int teach, int step, int value) const {
    const float* v = floats_.find(poolIndex(teach, step, value));
    return v ? *v : 0.0f;
}

eng::Rect TeachDataManager::getTeachRectDataBy(int teach, int step, int value) const {
    const eng::Rect* v = rects_.find(poolIndex(teach, step, value));
    return v ? *v : eng::Rect();
}

eng::Vec2 TeachDataManager::getTeachVec2DataBy(int teach, int step, int value) const {
    const eng::Vec2* v = vec2s_.find(poolIndex(teach, step, value));
    return v ? *v : eng::Vec2();
}

std::vector<int> TeachDataManager::getTeachListDataBy(int teach, int step, int value) const {
    const std::vector<int>* v = lists_.find(poolIndex(teach, step, value));
    return v ? *v : std::vector<int>();
}

// Reads the same pool as the plain integer getter but falls back to -1, which keeps a missing
// action apart from a stored 0.
int TeachDataManager::getTeachActionDataBy(int teach, int step, int value) const {
    const int* v = ints_.find(poolIndex(teach, step, value));
    return v ? *v : -1;
}

// The pair is stored as a List value, so this is the list getter under another name.
std::vector<int> TeachDataManager::getTeachAniDataBy(int teach, int step, int value) const {
    return getTeachListDataBy(teach, step, value);
}

} // namespace zq
