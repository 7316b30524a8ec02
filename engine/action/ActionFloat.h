#pragma once
// Tweens a number from one value to another and hands each step's value to a function: for anything an action has
// no setter for (a counter, a shader value, a scroll offset).

#include "engine/action/Action.h"

#include <functional>

namespace eng {

class ActionFloat : public ActionInterval {
public:
    using Setter = std::function<void(float)>;
    static ActionFloat* create(float duration, float from, float to, Setter setter) {
        return createAutoreleased<ActionFloat>(duration, from, to, std::move(setter));
    }
    bool init(float duration, float from, float to, Setter setter);

    void update(float t) override;
    ActionFloat* clone() const override { return create(duration_, from_, to_, setter_); }
    ActionFloat* reverse() const override { return create(duration_, to_, from_, setter_); }

private:
    float from_ = 0, to_ = 0;
    Setter setter_;
};

} // namespace eng
