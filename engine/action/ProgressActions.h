#pragma once
// Animate the percentage of a progress bar or timer: any node that is also a `PercentageTarget`. On other nodes they
// do nothing.

#include "engine/action/Action.h"

namespace eng {

class PercentageTarget;

// From the percentage the node has when the action starts.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent) {
        return createAutoreleased<ProgressTo>(duration, percent);
    }
    bool init(float duration, float percent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(duration_, to_); }
    ProgressTo* reverse() const override { return nullptr; }

private:
    PercentageTarget* bar_ = nullptr;
    float from_ = 0, to_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent) {
        return createAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
    }
    bool init(float duration, float fromPercent, float toPercent);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(duration_, from_, to_); }
    ProgressFromTo* reverse() const override { return create(duration_, to_, from_); }

private:
    PercentageTarget* bar_ = nullptr;
    float from_ = 0, to_ = 0;
};

} // namespace eng
