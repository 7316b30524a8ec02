/*
 * Runs a percentage from one value to another over the action's duration. Starting casts the node
 * to PercentageTarget and keeps the result in bar_; null makes the updates do nothing. ProgressTo
 * also reads its starting value at that moment.
 */
#include "engine/action/ProgressActions.h"

#include "engine/action/PercentageTarget.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
PercentageTarget* asBar(Node* node) {
    return dynamic_cast<PercentageTarget*>(node);
}

float percentAt(float from, float to, float t) {
    // At t == 1 the goal itself is returned, since from + (to - from) can round to a slightly
    // different float.
    return t == 1 ? to : from + (to - from) * t;
}
} // namespace

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bar_ = asBar(target);
    from_ = bar_ ? bar_->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (bar_ && target_)
        bar_->setPercentage(percentAt(from_, to_, t));
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    bar_ = asBar(target);
}

void ProgressFromTo::update(float t) {
    if (bar_ && target_)
        bar_->setPercentage(percentAt(from_, to_, t));
}

} // namespace eng
