#pragma once
// The records of "teachData.bin": the step kinds it declares and the steps of its tutorials.
//
// A step keeps only pool indices, one per value position; the manager turns them back into values through the
// typed getters. The value kinds are the file's own numbering, unrelated to the layouts' (see UILayoutData.h).

#include <string>
#include <vector>

namespace zq {

// How a value of a step is stored in the file, and so which pool it lands in.
enum class TeachValueKind : int {
    Int32 = 1,  // int pool
    Text = 2,   // string pool
    Rect = 3,   // four int32: x, y, width, height
    Float = 4,  // int32 hundredths
    List = 5,   // two int16
    Int16 = 6,  // int pool
    Vec2 = 7,   // two int32 hundredths
    Action = 8, // int16 editor action id, int pool
};

// A step kind as the file declares it: its name and the kind of each value position.
struct SourceTeachType {
    std::string name;
    std::vector<int> kinds;

    int kindAt(int position) const {
        return position >= 0 && position < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(position)]
                                                                          : 0;
    }
};

// One step: its source type (step kind) and the pool index of each value, by position.
struct TeachData {
    int sourceType = -1;
    std::vector<int> values;
};

using TeachSteps = std::vector<TeachData>;

} // namespace zq
