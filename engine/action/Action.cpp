/*
 * Keeps a running action's clock: every start and stop opens a new epoch, and each step turns
 * elapsed time into the fraction given to update.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    ++epoch_;
    originalTarget_ = target_ = target;
}

void Action::stop() {
    ++epoch_;
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    float t = 1;
    if (duration_ > 0) {
        // Snapping to the duration lets isDone compare without slack: for 1 s, 0.99995 becomes 1.
        // Time beyond the duration is kept.
        if (elapsed_ + kTimeSlack >= duration_)
            elapsed_ = std::max(elapsed_, duration_);
        else
            t = std::max(0.f, elapsed_ / duration_);
    }
    update(t);
}

bool ActionInterval::isDone() const {
    // Without firstTick_, a zero duration would count as done before its first step.
    return !firstTick_ && elapsed_ >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1);
}

} // namespace eng
