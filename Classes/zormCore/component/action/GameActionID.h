#pragma once
// A typed integer id: an action id cannot be passed where an animation id is meant. -1 means "none"; reading it is
// allowed (the callers treat -1 as nothing to do) but logged, since code that reads it usually forgot a check.

#include "engine/core/Log.h"

namespace zq {

template <class Tag, class T>
class IDBaseT {
public:
    static constexpr T kInvalid = T(-1);

    IDBaseT() = default;
    IDBaseT(T value) : value_(value) {}

    T getValue() const {
        if (value_ == kInvalid)
            eng::log::warn("InvalidValue Used");
        return value_;
    }
    bool isValid() const { return value_ != kInvalid; }
    bool operator==(const IDBaseT&) const = default;

private:
    T value_ = kInvalid;
};

// The tag of editor action ids: `IDBaseT<GameActionID, int>`.
struct GameActionID {};
using GameActionIDValue = IDBaseT<GameActionID, int>;

} // namespace zq
