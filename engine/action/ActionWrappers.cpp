/*
 * Each wrapper holds an inner action, passes start and stop on to it, and changes the time or the
 * node it sees. Speed scales the raw time step, while the other two normally hand on a fraction of
 * the duration through update. The create functions turn down a null inner action, and the methods
 * here rely on that.
 */
#include "engine/action/ActionWrappers.h"

namespace eng {

// --- Speed -------------------------------------------------------------------------------------------------------

bool Speed::init(FiniteTimeAction* action, float speed) {
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The inner action is stopped only while this one has a target, and before the base class ends its
// own run.
void Speed::stop() {
    if (target_)
        inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2 a step of 0.5 s reaches the inner action as 1 s; at speed 0 it gets no time.
    inner_->step(dt * speed_);
}

Speed* Speed::clone() const {
    return create(inner_->clone(), speed_);
}

Speed* Speed::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    // Some actions have no reverse and return null; that result is passed on.
    return r ? create(r, speed_) : nullptr;
}

// --- ReverseTime -------------------------------------------------------------------------------------------------

bool ReverseTime::init(FiniteTimeAction* action) {
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::stop() {
    if (target_)
        inner_->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    // At t = 0.25 the inner action is shown at 0.75.
    if (target_)
        inner_->update(1 - t);
}

ActionInterval* ReverseTime::reverse() const {
    // Two mirrorings cancel out, 1 - (1 - t) = t, so this works even for an inner action whose own
    // reverse is null.
    return create(ReverseTime::create(inner_->clone()));
}

ReverseTime* ReverseTime::clone() const {
    return create(inner_->clone());
}

// --- TargetedAction ----------------------------------------------------------------------------------------------

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    forced_ = target;
    inner_ = action;
    // An endless inner action keeps its infinite length, and with it the step-driven running.
    return initWithDuration(action->getDuration());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Set before the inner start, so that a stop made from inside it still reaches the inner
    // action.
    innerRunning_ = true;
    inner_->startWithTarget(forced_.get());
}

void TargetedAction::stop() {
    if (innerRunning_) {
        // Cleared first, so a nested stop does not stop the inner action twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void TargetedAction::step(float dt) {
    if (isEndless())
        inner_->step(dt);
    else
        ActionInterval::step(dt);
}

void TargetedAction::update(float t) {
    if (target_)
        inner_->update(t);
}

TargetedAction* TargetedAction::clone() const {
    return create(forced_.get(), inner_->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(forced_.get(), r) : nullptr;
}

} // namespace eng
