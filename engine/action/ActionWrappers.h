#pragma once
// Actions that change how another action runs: faster or slower (`Speed`), backwards in time (`ReverseTime`), or on
// a different node (`TargetedAction`).

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

// Runs the inner action with its time multiplied by the speed; the speed may change while it runs. It is not a
// timed action itself, so it goes directly on a node, not into a sequence.
class Speed : public Action {
public:
    static Speed* create(FiniteTimeAction* action, float speed) {
        return action ? createAutoreleased<Speed>(action, speed) : nullptr;
    }
    bool init(FiniteTimeAction* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return inner_->isDone(); }
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Ptr<FiniteTimeAction> inner_;
    float speed_ = 1;
};

// Plays the inner action from its end to its start.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action) {
        return action ? createAutoreleased<ReverseTime>(action) : nullptr;
    }
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ReverseTime* clone() const override;
    // The inner action played forwards again.
    ActionInterval* reverse() const override;

private:
    Ptr<FiniteTimeAction> inner_;
};

// Runs the inner action on another node, in step with wherever this action is placed (a sequence on a parent can
// move a child). The other node is kept alive for as long as this action exists.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action) {
        return action && target ? createAutoreleased<TargetedAction>(target, action) : nullptr;
    }
    bool init(Node* target, FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;

    Node* getForcedTarget() const { return forced_.get(); }
    void setForcedTarget(Node* target) { forced_ = target; }

private:
    Ptr<Node> forced_;
    Ptr<FiniteTimeAction> inner_;
    bool innerRunning_ = false;
};

} // namespace eng
