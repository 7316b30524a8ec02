#pragma once
// The revival wheel's ease: a fast start, an overshoot past the target, two small swings back and a settle. The
// curve ends at 0.996, not 1, so the spin turns by its wanted angle / 0.996 and the wheel stops on the wanted angle
// after swinging past it.
//
// The end callback runs once, when the action's time is up. Comparing the curve's values with 1 would miss it: the
// time within the last piece may round short of 1, and the curve never ends at 1.

#include "engine/action/ActionEase.h"

#include <functional>

namespace zorm {

class ActionEaseTurnTable : public eng::ActionEase {
public:
    using Callback = std::function<void()>;
    // The settled value of the curve at t = 1.
    static constexpr float kSettle = 0.996f;

    static ActionEaseTurnTable* create(eng::ActionInterval* action, Callback done);
    bool init(eng::ActionInterval* action, Callback done);

    // The curve in eight pieces (each includes its upper bound).
    static float curve(float t);
    float ease(float t) const override { return curve(t); }
    void step(float dt) override;
    ActionEaseTurnTable* clone() const override;

private:
    Callback done_;
    bool fired_ = false;
};

} // namespace zorm
