#pragma once
// The editor's actions as they stand in "gameaction.bin": each action kind with the kinds of its parameters, and
// each record (addressed by its position, the action id) with an optional initial state and a tree of action nodes.
//
// A node's parameters are not values but indexes into the manager's pools; which pool is fixed by the parameter's
// kind, declared once per action kind at the top of the file.

#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zq {

// How one parameter is stored in the file and which pool it lands in.
enum class ActionParamKind : int32_t {
    None = -1,
    Int32 = 1,           // an integer
    Int16 = 2,           // an integer
    Hundredths = 3,      // int32 / 100, a float
    Point = 4,           // two int32, unscaled
    PointHundredths = 5, // two int32 / 100
    Vec3 = 6,            // three int32, unscaled
    String = 7,          // an editor string
};

struct SourceActionType {
    std::string name;
    std::vector<int32_t> paramKinds;

    // The kind of parameter position i, -1 outside the declared list.
    int32_t operator[](int i) const {
        return i >= 0 && i < static_cast<int>(paramKinds.size()) ? paramKinds[static_cast<std::size_t>(i)] : -1;
    }
};

struct ActionData {
    static constexpr int32_t kNoAction = -1;

    int32_t type = kNoAction;
    // Set on a record's top node that carries an action; building never looks at it.
    bool hasAction = false;
    std::vector<int32_t> params;
    std::vector<ActionData> children;
};

struct ControlActionData {
    bool hasInitData = false;
    eng::Vec2 offset{0, 0};
    float scaleX = 1.f;
    float scaleY = 1.f;
    eng::Vec3 rotation{0, 0, 0};
    eng::Rgba color{255, 255, 255, 255};
    ActionData action;
};

} // namespace zq
