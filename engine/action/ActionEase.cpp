/*
 * Bends the progress of an inner action: the ease keeps the clock, and update passes the curved
 * fraction on to the inner action, whose own step runs only when it is endless. Starts and stops
 * are forwarded, and a table built at compile time maps a kind to its maker.
 */
#include "engine/action/ActionEase.h"

#include <array>
#include <utility>

namespace eng {

// --- ActionEase --------------------------------------------------------------------------------------------------

bool ActionEase::init(ActionInterval* action) {
    if (!action)
        return false;
    // The duration is copied here; a later change to the inner action's duration is not followed.
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    innerRunning_ = true;
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (innerRunning_) {
        // Cleared before the call, so a stop that re-enters from the inner action does not stop it
        // twice.
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::step(float dt) {
    // There is no fraction of an endless action to ease; it simply runs.
    if (isEndless())
        inner_->step(dt);
    else
        ActionInterval::step(dt);
}

void ActionEase::update(float t) {
    if (target_)
        inner_->update(ease(t));
}

ActionEase* ActionEase::reverse() const {
    ActionInterval* r = inner_->reverse();
    if (!r)
        return nullptr;
    // Mirror the curve in time and in progress: at time t the reverse shows what this ease showed at 1 - t.
    Ptr<ActionEase> original = clone();
    // For a curve t * t, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375. The lambda owns a clone, so the
    // curve outlives this ease.
    return EaseFunction::create(r, [original](float t) { return 1 - original->ease(1 - t); });
}

// --- EaseFunction / rates ----------------------------------------------------------------------------------------

bool EaseFunction::init(ActionInterval* action, Curve curve) {
    curve_ = std::move(curve);
    return ActionEase::init(action);
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::init(action);
}

// --- by kind -----------------------------------------------------------------------------------------------------

namespace {
using EaseMaker = ActionEase* (*)(ActionInterval*);

template <std::size_t... I>
constexpr std::array<EaseMaker, sizeof...(I)> makeEaseTable(std::index_sequence<I...>) {
    return {[](ActionInterval* a) -> ActionEase* { return EaseOf<static_cast<EaseKind>(I)>::create(a); }...};
}

constexpr auto kEaseMakers = makeEaseTable(std::make_index_sequence<kEaseKindCount>());
} // namespace

ActionEase* createEase(EaseKind kind, ActionInterval* action) {
    auto index = static_cast<std::size_t>(kind);
    // A negative kind turns into a huge index and is refused here too.
    if (!action || index >= kEaseMakers.size())
        return nullptr;
    return kEaseMakers[index](action);
}

} // namespace eng
