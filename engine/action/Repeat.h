#pragma once
// Playing an action several times, or for ever. Each pass restarts the inner action, so a "by" action adds up
// (three passes of a move by 10 move by 30) and a "to" action plays from where the previous pass left the node.

#include "engine/action/Action.h"

namespace eng {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times) {
        return action ? createAutoreleased<Repeat>(action, times) : nullptr;
    }
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned pass_ = 0;
    bool innerRunning_ = false;
};

// Never ends; stop it by tag or with the node. An inner action of zero length plays once per tick.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action) {
        return action ? createAutoreleased<RepeatForever>(action) : nullptr;
    }
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Ptr<FiniteTimeAction> inner_;
};

} // namespace eng
