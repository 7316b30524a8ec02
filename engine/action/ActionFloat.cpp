#include "engine/action/ActionFloat.h"

namespace eng {

bool ActionFloat::init(float duration, float from, float to, Setter setter) {
    from_ = from;
    to_ = to;
    setter_ = std::move(setter);
    return initWithDuration(duration);
}

void ActionFloat::update(float t) {
    if (!setter_ || !target_)
        return;
    // Land exactly on the end value; interpolation would leave a rounding error.
    float value = t == 1 ? to_ : from_ + (to_ - from_) * t;
    auto setter = setter_;
    setter(value);
}

} // namespace eng
