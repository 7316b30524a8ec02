/*
 * Plays an inner action several times or without end by stopping and restarting the same object
 * between passes. Repeat maps its own t onto the passes, while RepeatForever steps the inner
 * action by time and asks whether it is done. Calls into the inner action may end the outer run,
 * so both take runEpoch() first and leave once stillRunning() denies it.
 */
#include "engine/action/Repeat.h"

#include <cmath>

namespace eng {

// --- Repeat ------------------------------------------------------------------------------------------------------

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    inner_ = action;
    times_ = times;
    // An endless inner action makes the repeat endless too (its infinite length carries over).
    return initWithDuration(times == 0 ? 0.f : action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    innerRunning_ = times_ > 0;
    if (innerRunning_)
        inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) {
        // Cleared before the call, so a stop() that comes back through the inner action does not
        // stop it twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    // A fraction of an infinite length would stay at zero, so the time goes straight to the inner
    // action.
    if (isEndless())
        inner_->step(dt);
    else
        ActionInterval::step(dt);
}

void Repeat::update(float t) {
    if (times_ == 0 || !target_)
        return;
    uint32_t epoch = runEpoch();
    float passes = t * static_cast<float>(times_);
    // One long tick can finish several passes: with times_ 4 and t 0.6, passes is 2.4, so from the
    // beginning two passes end with update(1) and the third is set to 0.4.
    while (pass_ < times_ && passes >= static_cast<float>(pass_ + 1)) {
        inner_->update(1);
        if (!stillRunning(epoch))
            return;
        innerRunning_ = false;
        inner_->stop();
        ++pass_;
        if (pass_ < times_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
        }
        if (!stillRunning(epoch))
            return;
    }
    // At t == 1 the loop has already finished and stopped the last pass, so nothing is left to
    // update.
    if (pass_ < times_)
        inner_->update(passes - static_cast<float>(pass_));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

// --- RepeatForever -----------------------------------------------------------------------------------------------

bool RepeatForever::init(FiniteTimeAction* action) {
    inner_ = action;
    initWithDuration(0);
    duration_ = kEndless;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_)
        inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (!target_)
        return;
    uint32_t epoch = runEpoch();
    inner_->step(dt);
    if (!stillRunning(epoch) || !inner_->isDone())
        return;
    float length = inner_->getDuration();
    auto* interval = dynamic_cast<ActionInterval*>(inner_.get());
    float over = interval ? interval->getElapsed() - length : 0;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (!stillRunning(epoch) || length <= 0)
        return; // a zero-length pass waits for the next tick, or this would never return
    // Carry the time past the end of the pass into the next one.
    inner_->step(0);
    if (!stillRunning(epoch))
        return;
    // Whole passes missed in a long tick are dropped: 5 seconds over with a length of 2 leaves 1.
    over = std::fmod(std::max(over, 0.f), length);
    if (over > 0)
        inner_->step(over);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

} // namespace eng
