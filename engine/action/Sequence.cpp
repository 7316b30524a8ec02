/*
 * Plays child actions one after another or together by turning one time into a local fraction for
 * each child. The composite base keeps a phase per child, and both timelines drive their finite
 * children through updateChild, which starts a child if it is idle and records how far it got. A
 * finite timeline gets its time through update as a fraction, while one with an endless child
 * counts seconds in its own step. A child may stop the whole action from inside a call, so
 * updateChild reports that and the loops return at once.
 */
#include "engine/action/Sequence.h"

#include <algorithm>

namespace eng {

// --- CompositeAction -----------------------------------------------------------------------------------------------

void CompositeAction::setChildren(const std::vector<FiniteTimeAction*>& actions) {
    children_.clear();
    for (FiniteTimeAction* a : actions)
        if (a)
            children_.emplace_back(a);
    phases_.assign(children_.size(), Phase::Idle);
    endless_ = children_.size();
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->isEndless()) {
            endless_ = i;
            break;
        }
}

// On failure the list is left partly filled and must be dropped. Both callers then return null, so
// one child without a reverse refuses the whole timeline.
bool CompositeAction::reversedChildren(std::vector<FiniteTimeAction*>& out, bool reverseOrder) const {
    out.clear();
    for (auto& child : children_) {
        FiniteTimeAction* r = child->reverse();
        if (!r)
            return false;
        out.push_back(r);
    }
    if (reverseOrder)
        std::reverse(out.begin(), out.end());
    return true;
}

std::vector<FiniteTimeAction*> CompositeAction::clonedChildren() const {
    std::vector<FiniteTimeAction*> out;
    out.reserve(children_.size());
    for (auto& child : children_)
        out.push_back(child->clone());
    return out;
}

bool CompositeAction::isInstant(std::size_t i) const {
    return dynamic_cast<const ActionInstant*>(children_[i].get()) != nullptr;
}

void CompositeAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    phases_.assign(children_.size(), Phase::Idle);
}

void CompositeAction::stop() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (phases_[i] != Phase::Idle) {
            // Cleared before the call, so a nested stop() does not stop the same child twice.
            // Children that never started are left alone.
            phases_[i] = Phase::Idle;
            children_[i]->stop();
        }
    ActionInterval::stop();
}

bool CompositeAction::updateChild(std::size_t i, float t) {
    // If starting or updating the child stops this action, stop() has already reset the phases,
    // and writing one afterwards would mark a stopped child as started.
    uint32_t epoch = runEpoch();
    if (phases_[i] == Phase::Idle) {
        phases_[i] = Phase::Partial;
        children_[i]->startWithTarget(target_);
        if (!stillRunning(epoch))
            return false;
    }
    children_[i]->update(t);
    if (!stillRunning(epoch))
        return false;
    // Only a child left exactly at its end is done; one pushed past it by an ease still needs its update(1).
    phases_[i] = t == 1 ? Phase::Done : Phase::Partial;
    return true;
}

// --- Sequence ----------------------------------------------------------------------------------------------------

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    setChildren(actions);
    starts_.assign(1, 0.f);
    // Durations 1, 0 and 2 give starts 0, 1, 1, 3: one entry more than there are children before
    // the endless one, so starts_[i + 1] exists for each of them.
    for (std::size_t i = 0; i < endless_; ++i)
        starts_.push_back(starts_.back() + children_[i]->getDuration());
    finite_ = starts_.back();
    initWithDuration(finite_);
    if (endless_ < children_.size())
        duration_ = kEndless;
    return true;
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    reached_ = -1;
}

void Sequence::update(float t) {
    advanceTo(t * finite_);
}

void Sequence::advanceTo(float seconds) {
    // starts_[i] and starts_[i + 1] bound child i; a child is passed once the time reaches its end.
    std::size_t count = endless_;
    // With starts 0, 1, 3 a time of 1.5 selects child 1 at fraction 0.25, and a time of exactly 1
    // already selects child 1, at fraction 0.
    std::size_t current = 0;
    while (current < count && starts_[current + 1] <= seconds)
        ++current;

    // Swinging back: return the later children to their start, the latest first. Instants stay done.
    for (int i = reached_; i > static_cast<int>(current); --i) {
        auto j = static_cast<std::size_t>(i);
        if (phases_[j] == Phase::Idle || phases_[j] == Phase::Rewound || isInstant(j))
            continue;
        if (!updateChild(j, 0))
            return;
        // updateChild left it Partial. As reached_ is not lowered, the loop meets this child again
        // on later ticks, and the mark keeps it from another update(0).
        phases_[j] = Phase::Rewound;
    }
    // A long tick can jump over whole children. Each one still starts and finishes in order,
    // because the next reads the node as they leave it.
    for (std::size_t i = 0; i < current; ++i) {
        if (phases_[i] == Phase::Done)
            continue;
        if (!updateChild(i, 1))
            return;
    }
    reached_ = std::max(reached_, static_cast<int>(current) - 1);
    if (current == count) {
        // An ease overshooting the end pushes the last child that takes time past its own end.
        if (seconds <= finite_)
            return;
        // With starts 0, 1, 3 a time of 3.3 gives the last child 1.15. Zero-length children at the
        // end are skipped, having no length to divide by.
        for (std::size_t i = count; i-- > 0;) {
            float length = starts_[i + 1] - starts_[i];
            if (length > 0) {
                updateChild(i, (seconds - starts_[i]) / length);
                return;
            }
        }
        return;
    }
    // Only a zero-length first child can lie ahead of the time (an ease swinging below 0); it has not happened yet.
    float length = starts_[current + 1] - starts_[current];
    if (length <= 0)
        return;
    if (!updateChild(current, (seconds - starts_[current]) / length))
        return;
    reached_ = std::max(reached_, static_cast<int>(current));
}

void Sequence::step(float dt) {
    if (!isEndless()) {
        ActionInterval::step(dt);
        return;
    }
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    if (elapsed_ + kTimeSlack < finite_) {
        advanceTo(elapsed_);
        return;
    }
    uint32_t epoch = runEpoch();
    // Passing exactly finite_ gives the last child before the endless one its update(1) even when
    // the slack let this tick in slightly early. Later ticks repeat the call, but Done children
    // are skipped.
    advanceTo(finite_);
    if (!stillRunning(epoch))
        return;
    if (phases_[endless_] == Phase::Idle) {
        phases_[endless_] = Phase::Partial;
        children_[endless_]->startWithTarget(target_);
        if (!stillRunning(epoch))
            return;
    }
    children_[endless_]->step(dt);
}

Sequence* Sequence::clone() const {
    return create(clonedChildren());
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (isEndless() || !reversedChildren(reversed, true))
        return nullptr;
    return create(reversed);
}

// --- Spawn -------------------------------------------------------------------------------------------------------

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    setChildren(actions);
    finite_ = 0;
    for (auto& child : children_)
        if (!child->isEndless())
            finite_ = std::max(finite_, child->getDuration());
    initWithDuration(finite_);
    if (endless_ < children_.size())
        duration_ = kEndless;
    return true;
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    // Every child reads the node as it is now, before any of them changes it.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Set before the start, so updateChild does not start the child a second time and stop()
        // reaches it.
        phases_[i] = Phase::Partial;
        children_[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    advanceTo(t * finite_, t);
}

void Spawn::advanceTo(float seconds, float t) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        auto& child = children_[i];
        if (child->isEndless())
            continue;
        float length = child->getDuration();
        // Children of 1 and 2 seconds at t = 0.75 stand at 1.5 seconds: the first gets 1, the
        // second 0.75. At t = 1.1 they get 1 and 1.1.
        float local = 1;
        if (length > 0)
            // The longest children follow the spawn's own time, overshoot included; shorter ones wait at their end.
            local = (!isEndless() && length == finite_) ? t : std::min(seconds / length, 1.f);
        if (phases_[i] == Phase::Done && (local == 1 || isInstant(i)))
            continue;
        if (!updateChild(i, local))
            return;
    }
}

void Spawn::step(float dt) {
    if (!isEndless()) {
        ActionInterval::step(dt);
        return;
    }
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    uint32_t epoch = runEpoch();
    // The finite children hold at their end while elapsed_ runs on. The fraction 1 is not read
    // when the spawn is endless.
    advanceTo(std::min(elapsed_, finite_), 1);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!stillRunning(epoch))
            return;
        if (children_[i]->isEndless())
            children_[i]->step(dt);
    }
}

Spawn* Spawn::clone() const {
    return create(clonedChildren());
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (isEndless() || !reversedChildren(reversed, false))
        return nullptr;
    return create(reversed);
}

} // namespace eng
