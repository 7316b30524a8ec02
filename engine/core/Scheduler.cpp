/*
 * Runs registered systems, per-frame updates and keyed timers from a single `update` call. The
 * schedule methods fill the timer and update lists, and the unschedule methods only mark entries
 * dead and drop their callbacks. While `updating_` is set, new entries go to the `added` lists, so
 * the lists being walked neither grow nor shift under a running callback. `compact` then removes
 * the dead entries and merges the new ones. Pausing is kept apart from the entries, as a list of
 * target addresses that `update` consults before each call.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
// A tick is 1/60 s; sixty of them must make a whole second despite rounding.
constexpr float kTimeSlack = 1e-4f;
} // namespace

// Searches the waiting timers as well, so a key scheduled earlier in the same tick already counts
// as live. Dead entries are passed over, which lets a key be scheduled again before `compact` has
// removed its old timer.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (auto* list : {&timers_, &addedTimers_})
        for (auto& t : *list)
            if (!t.dead && t.target == target && t.key == key)
                return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback)
        return;
    // Elapsed time, delay, repeat count and pause state stay as they were. A timer 0.4 s into a 1
    // s interval that is rescheduled with 0.3 s therefore fires on the next tick.
    if (Timer* live = findTimer(key, target)) {
        live->interval = std::max(0.f, interval);
        return;
    }
    // The pause covers the whole target, so its other timers and its per-frame update stop too.
    if (paused)
        pauseTarget(target);
    Timer t{.target = target,
            .key = key,
            .callback = std::move(callback),
            .interval = std::max(0.f, interval),
            .delay = std::max(0.f, delay),
            .repeat = repeat,
            .delayDone = delay <= 0,
            .seq = seq_++};
    (updating_ ? addedTimers_ : timers_).push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) {
        // The entry stays in its list because `update` may be walking it by index. Clearing the
        // callback releases its captures at once, and `runTimer` is unaffected because it calls a
        // copy.
        t->dead = true;
        t->callback = nullptr;
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target);
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    // A second update for the same target is ignored: the first callback and priority stay, and
    // `paused` has no effect.
    for (auto* list : {&updates_, &addedUpdates_})
        for (auto& u : *list)
            if (!u.dead && u.target == target)
                return;
    if (paused)
        pauseTarget(target);
    Update u{target, std::move(callback), priority, seq_++, false};
    if (updating_) {
        addedUpdates_.push_back(std::move(u));
        return;
    }
    // `upper_bound` places the entry after those of equal priority. Inserting priority 0 into -1,
    // 0, 5 gives -1, 0, 0, 5 with the new one third.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), u,
                               [](const Update& a, const Update& b) { return a.priority < b.priority; });
    updates_.insert(at, std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_})
        for (auto& u : *list)
            if (u.target == target && !u.dead) {
                u.dead = true;
                u.callback = nullptr;
            }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&timers_, &addedTimers_})
        for (auto& t : *list)
            if (t.target == target && !t.dead) {
                t.dead = true;
                t.callback = nullptr;
            }
    unscheduleUpdate(target);
    // Forgets the pause too, so a later object at the same address does not start out paused.
    std::erase(paused_, target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &addedTimers_})
        for (auto& t : *list) {
            t.dead = true;
            t.callback = nullptr;
        }
    for (auto* list : {&updates_, &addedUpdates_})
        for (auto& u : *list) {
            u.dead = true;
            u.callback = nullptr;
        }
    paused_.clear();
    // During a tick the lists must keep their size; `update` compacts them when its loops are
    // done.
    if (!updating_)
        compact();
}

void Scheduler::pauseTarget(const void* target) {
    // A target is listed once, so pauses do not nest and one resume undoes them all.
    if (!isTargetPaused(target))
        paused_.push_back(target);
}

void Scheduler::resumeTarget(const void* target) {
    std::erase(paused_, target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(paused_.begin(), paused_.end(), target) != paused_.end();
}

void Scheduler::addSystem(Callback system) {
    systems_.push_back(std::move(system));
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (auto* list : {&timers_, &addedTimers_})
        for (auto& t : *list)
            n += t.dead ? 0 : 1;
    return n;
}

void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    t.sinceCall += dt;
    if (!t.delayDone) {
        // With a delay of 0.5 and ticks of 0.2, the first call comes on the third tick; 0.1 is
        // left over towards the interval, and the callback is told 0.6.
        if (t.elapsed + kTimeSlack < t.delay)
            return;
        t.delayDone = true;
        t.elapsed -= t.delay;
        if (t.elapsed < 0)
            t.elapsed = 0;
        // The first call comes when the delay is over; the interval counts from there.
    } else {
        if (t.elapsed + kTimeSlack < t.interval)
            return;
        // The overshoot is carried over so that the average rate holds. With an interval of 0.1
        // and ticks of 0.04, the first call comes at 0.12 and the next only two ticks later, at
        // 0.20. The clamp covers calls that came slightly early through the slack.
        t.elapsed = std::max(0.f, t.elapsed - t.interval);
    }
    // `fired` does not yet count this call: with `repeat` 2 it reads 0, 1, 2 and the third call is
    // the last.
    bool last = t.repeat != kRepeatForever && t.fired >= t.repeat;
    ++t.fired;
    // A timer shorter than a tick fires once a tick; it is told the real time since it last ran.
    const float since = std::exchange(t.sinceCall, 0.f);
    // Copy the callback: it may unschedule or replace itself.
    Callback fn = t.callback;
    // Marked dead before the call, so that the callback can schedule the same key again and get a
    // new timer instead of changing this one.
    if (last) {
        t.dead = true;
        t.callback = nullptr;
    }
    fn(since);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // The size is read on each pass and the callback is copied, because a system may add another:
    // that one runs in the same tick, and the list may reallocate while the first is still
    // running.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        Callback fn = systems_[i];
        fn(dt);
    }
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // Tested right before the call, since an earlier callback of this tick may have removed or
        // paused this target.
        if (updates_[i].dead || isTargetPaused(updates_[i].target))
            continue;
        Callback fn = updates_[i].callback;
        fn(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead || isTargetPaused(timers_[i].target))
            continue;
        // runTimer may not grow timers_ (new timers go to addedTimers_), so the reference stays valid.
        runTimer(timers_[i], dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    std::erase_if(updates_, [](const Update& u) { return u.dead; });
    // Timers that were unscheduled while still waiting are dropped here without having run.
    for (auto& t : addedTimers_)
        if (!t.dead)
            timers_.push_back(std::move(t));
    addedTimers_.clear();
    for (auto& u : addedUpdates_) {
        if (u.dead)
            continue;
        auto at = std::upper_bound(updates_.begin(), updates_.end(), u,
                                   [](const Update& a, const Update& b) { return a.priority < b.priority; });
        updates_.insert(at, std::move(u));
    }
    addedUpdates_.clear();
}

} // namespace eng
