/*
 * Moves animation time on numbered tracks, poses a skeleton from them and reports what was passed.
 * Calls that change the state put notices into pending_, and drain hands them to listeners once
 * the tracks are settled, so listeners may call back into the state. update sends each track
 * through updateTrack, which uses up delays, hands over to queued entries and steps the current
 * one; stepForward and stepBackward find the events and completes in the span just crossed. apply
 * reads the resulting times and leaves the state as it is.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), alive_(std::make_shared<bool>(true)) {}

AnimationState::~AnimationState() {
    *alive_ = false;
}

TrackEntryPtr AnimationState::getCurrent(int track) const {
    return track >= 0 && track < getTrackCount() ? tracks_[track] : nullptr;
}

TrackEntryPtr AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = data_->findAnimation(name);
    if (!animation || !validTrack(track))
        return nullptr;
    auto entry = std::make_shared<TrackEntry>(data_, *animation, track, loop);
    setCurrent(track, entry);
    // Listeners may run in here and replace the entry or destroy the state, so nothing after it
    // touches a member; the local pointer keeps entry valid for the caller.
    drain();
    return entry;
}

TrackEntryPtr AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = data_->findAnimation(name);
    if (!animation || !validTrack(track))
        return nullptr;
    auto entry = std::make_shared<TrackEntry>(data_, *animation, track, loop);
    TrackEntryPtr last = getCurrent(track);
    if (!last) {
        entry->delay_ = std::max(0.f, delay);
        setCurrent(track, entry);
        drain();
        return entry;
    }
    while (last->next_)
        last = last->next_;
    // delay_ is kept in the previous entry's track time. For a duration of 2, a play-once entry
    // with delay -0.5 gives 1.5, or 4.5 if its time is already 5; a loop at time 3 is in its
    // second pass, so delay 0 gives 2 * (1 + 1) = 4. A duration of 0 is handled apart because the
    // loop case divides by it.
    if (delay <= 0) {
        float duration = last->getDuration();
        if (duration <= 0)
            delay += last->trackTime_;
        else if (last->loop_)
            delay += duration * (1 + std::floor(last->trackTime_ / duration));
        else
            delay += std::max(duration, last->trackTime_);
    }
    entry->delay_ = std::max(0.f, delay);
    last->next_ = entry;
    return entry;
}

void AnimationState::clearTrack(int track) {
    if (TrackEntryPtr current = getCurrent(track)) {
        current->next_ = nullptr;
        tracks_[track] = nullptr;
        queue(Notice::End, current);
    }
    drain();
}

void AnimationState::clearTracks() {
    for (int t = 0; t < getTrackCount(); ++t)
        if (TrackEntryPtr current = tracks_[t]) {
            current->next_ = nullptr;
            tracks_[t] = nullptr;
            queue(Notice::End, current);
        }
    drain();
}

void AnimationState::setCurrent(int track, TrackEntryPtr entry) {
    if (track >= getTrackCount())
        tracks_.resize(track + 1);
    // End is queued before the new entry's Start. In a hand-over old->next_ is the entry being
    // installed; the by-value parameter keeps it alive when the link is cut.
    if (TrackEntryPtr old = tracks_[track]) {
        old->next_ = nullptr;
        queue(Notice::End, old);
    }
    tracks_[track] = entry;
    queue(Notice::Start, entry);
}

void AnimationState::update(float dt) {
    dt *= timeScale_;
    // No listener runs inside this loop, so tracks_ cannot be resized or cleared under it.
    for (int t = 0; t < getTrackCount(); ++t)
        updateTrack(t, dt);
    drain();
}

void AnimationState::updateTrack(int track, float dt) {
    TrackEntryPtr e = tracks_[track];
    float remaining = dt; // in the state's time
    while (e) {
        float scale = e->timeScale_;
        float speed = std::abs(scale);
        // Delays run at the entry's speed, whatever its direction. With a delay of 1, a scale of 2
        // and 0.75 remaining, 0.5 is used up and 0.25 is left to play.
        if (e->delay_ > 0) {
            if (speed == 0 || remaining * speed < e->delay_) {
                e->delay_ -= remaining * speed;
                return;
            }
            remaining -= e->delay_ / speed;
            e->delay_ = 0;
        }
        TrackEntryPtr next = e->next_;
        if (next && scale > 0) {
            // At time 1.8 with next due at 2, scale 2 and 0.5 remaining, until is 0.2, which costs
            // 0.1; next starts with 0.4.
            float until = std::max(0.f, next->delay_ - e->trackTime_);
            if (until <= remaining * scale) {
                // Land exactly on the hand-over time: from + (delay - from) can round below it in floats, and the
                // entry would end without its complete.
                stepTo(e, std::max(e->trackTime_, next->delay_));
                remaining = std::max(0.f, remaining - until / scale);
                // The wait has been served by the previous entry; left in place it would be
                // counted down a second time.
                next->delay_ = 0;
                setCurrent(track, next);
                e = next;
                continue;
            }
        }
        step(e, remaining * scale);
        return;
    }
}

void AnimationState::step(const TrackEntryPtr& e, float delta) {
    stepTo(e, e->trackTime_ + delta);
}

void AnimationState::stepTo(const TrackEntryPtr& e, float to) {
    bool first = !e->stepped_;
    e->stepped_ = true;
    float from = e->trackTime_, delta = to - from;
    e->trackTime_ = to;
    // The first step goes on even with no movement, so update(0) after setAnimation reports keys
    // at time 0.
    if (delta == 0 && !first)
        return;
    if (e->loop_ && e->getDuration() <= 0) {
        // A loop of no length makes one pass per step.
        if (const EventTimeline* events = e->getAnimation().getEventTimeline())
            for (const Event& ev : events->getEvents())
                queue(Notice::Event, e, &ev);
        queue(Notice::Complete, e);
        return;
    }
    if (delta >= 0)
        stepForward(e, from, to, first);
    else
        stepBackward(e, from, to, first);
}

// Times are track times; an event of pass p sits at p * duration + its time. On the first step the starting point
// itself counts, so keys at the very start fire.
void AnimationState::stepForward(const TrackEntryPtr& e, float from, float to, bool first) {
    float duration = e->getDuration();
    const EventTimeline* timeline = e->getAnimation().getEventTimeline();
    auto fire = [&](float base, float lo, bool loInclusive) {
        if (!timeline)
            return;
        for (const Event& ev : timeline->getEvents()) {
            float at = base + ev.time;
            // The span is (from, to]: an event exactly at from was reported by the step that ended
            // there.
            if ((at > lo || (loInclusive && at == lo)) && at <= to)
                queue(Notice::Event, e, &ev);
        }
    };
    if (!e->loop_) {
        fire(0, from, first);
        // Complete belongs to the step that reaches the duration, not to later ones past it. The
        // second test lets a play-once entry of duration 0 complete on its first step.
        if (to >= duration && (from < duration || (first && from <= duration)))
            queue(Notice::Complete, e);
        return;
    }
    // With a duration of 2, a step from 1.5 to 4.5 covers passes 0 to 2 and completes passes 0 and
    // 1, at 2 and 4.
    float pass = std::floor(from / duration), last = std::floor(to / duration);
    if (last - pass > kMaxPassesPerStep) {
        pass = last - kMaxPassesPerStep;
        from = pass * duration;
        // The new starting point was not reported by an earlier step, so its own keys must count.
        first = true;
    }
    for (; pass <= last; ++pass) {
        fire(pass * duration, from, first);
        if ((pass + 1) * duration <= to)
            queue(Notice::Complete, e);
    }
}

// The mirror of stepForward: a pass p covers (p * duration, (p + 1) * duration] and is left through its start.
void AnimationState::stepBackward(const TrackEntryPtr& e, float from, float to, bool first) {
    float duration = e->getDuration();
    const EventTimeline* timeline = e->getAnimation().getEventTimeline();
    auto fire = [&](float base, float hi, bool hiInclusive) {
        if (!timeline)
            return;
        const auto& events = timeline->getEvents();
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            float at = base + it->time;
            if ((at < hi || (hiInclusive && at == hi)) && at >= to)
                queue(Notice::Event, e, &*it);
        }
    };
    if (!e->loop_) {
        fire(0, from, first);
        if (to <= 0 && (from > 0 || (first && from >= 0)))
            queue(Notice::Complete, e);
        return;
    }
    // ceil - 1 puts a time on a boundary into the pass that ends there: with a duration of 2, time
    // 4 belongs to pass 1, the one played when going back from 4.
    float pass = std::ceil(from / duration) - 1, last = std::ceil(to / duration) - 1;
    if (pass - last > kMaxPassesPerStep) {
        pass = last + kMaxPassesPerStep;
        from = (pass + 1) * duration;
        first = true;
    }
    for (; pass >= last; --pass) {
        fire(pass * duration, from, first);
        if (pass * duration >= to)
            queue(Notice::Complete, e);
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.startPose();
    for (const TrackEntryPtr& e : tracks_)
        if (e && e->delay_ <= 0)
            e->getAnimation().apply(skeleton, e->getAnimationTime());
}

void AnimationState::queue(Notice kind, const TrackEntryPtr& entry, const Event* event) {
    // The event is copied, so a waiting notice does not point into the animation's timeline.
    pending_.push_back({kind, entry, event ? *event : Event{}});
}

void AnimationState::drain() {
    if (draining_)
        return; // the outer drain delivers what was queued meanwhile
    draining_ = true;
    // This copy of the flag outlives the state. When deliver returns false, not even draining_ may
    // be written.
    std::shared_ptr<bool> alive = alive_;
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (!deliver(p, alive))
            return;
    }
    draining_ = false;
}

bool AnimationState::deliver(const Pending& p, const std::shared_ptr<bool>& alive) {
    // Listeners are copied before the call: they may replace or clear themselves.
    auto call = [&](const TrackListener& fn) {
        if (fn) {
            TrackListener copy = fn;
            copy(p.entry);
        }
        return *alive;
    };
    switch (p.kind) {
    case Notice::Start: return call(p.entry->onStart_) && call(onStart_);
    case Notice::End: return call(p.entry->onEnd_) && call(onEnd_);
    case Notice::Complete: return call(p.entry->onComplete_) && call(onComplete_);
    case Notice::Event: break;
    }
    // A consumed event reaches neither listener, yet draining goes on as long as the state lives.
    if (eventFilter_) {
        EventFilter filter = eventFilter_;
        bool consumed = filter(p.entry, p.event);
        if (!*alive || consumed)
            return *alive;
    }
    for (const TrackEventListener* fn : {&p.entry->onEvent_, &onEvent_}) {
        if (!*fn)
            continue;
        TrackEventListener copy = *fn;
        copy(p.entry, p.event);
        if (!*alive)
            return false;
    }
    return true;
}

} // namespace eng::skel
