#pragma once
// Actions change a node over time. An action is a prototype until `startWithTarget`; the action manager steps
// running ones each tick. `clone` makes a deep copy that has not started, so one prototype can run on many nodes.
//
// Writing an action of your own: derive from `ActionInterval` (or `ActionInstant`), give it a `create` that calls
// `createAutoreleased<T>(...)` and an `init(...)` that calls `initWithDuration`, read the target's starting state in
// `startWithTarget` (call the base first), set the state for a fraction in `update(t)`, and return a fresh copy from
// `clone`. `update(1)` must leave the final state: a sequence may move on without stopping a finished child until the
// sequence itself ends. `t` can fall outside 0..1 when an overshooting ease drives the action.

#include "engine/core/Ref.h"

#include <cstdint>
#include <limits>

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // Null where an action has no reverse.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Called once per tick while running.
    virtual void step(float dt) {}
    // Progress from 0 to 1.
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Changes with every start and stop. A composite action notes it before handing control to a child and checks it
    // afterwards: a callback inside may have stopped (or stopped and restarted) the whole action.
    uint32_t runEpoch() const { return epoch_; }
    bool stillRunning(uint32_t epoch) const { return epoch == epoch_ && target_ != nullptr; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;

private:
    uint32_t epoch_ = 0;
};

// An action with a known duration. An endless one (a repeat-forever, or a sequence that contains one) has an
// infinite duration and is driven by `step` alone.
class FiniteTimeAction : public Action {
public:
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    bool isEndless() const { return duration_ == kEndless; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

// Runs over its duration; `update` receives the fraction done. The first step after a start shows the fraction 0 (the
// time of that tick is not counted), so an action of d seconds ends d seconds after the tick it first showed in. A
// zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    // Lets a repeat move the inner clock back by a whole pass.
    void setElapsedForRepeat(float e) { elapsed_ = e; }

protected:
    // Sixty ticks of 1/60 s add up to a little less than a second in floats; an action must still end on the sixtieth.
    static constexpr float kTimeSlack = 1e-4f;

    float elapsed_ = 0;
    bool firstTick_ = true;
};

// Happens at once, on its first step; the effect lives in `update`, which a sequence calls once as it passes.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void update(float t) override {}

protected:
    bool done_ = false;
};

} // namespace eng
