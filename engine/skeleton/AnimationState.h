#pragma once
// Plays animations of one skeleton data on numbered tracks and tells listeners what happened.
//
// Tracks are applied in order over the base pose, so a higher track overrides only what it keys. A track holds its
// current entry and a queue of entries to follow; an entry with nothing queued after it stays current (a finished
// play-once entry holds its last pose) until it is replaced or cleared. There is no cross-fading: a new entry
// takes over at once.
//
// Notifications (start, event, complete, end) are queued while the state changes and delivered once it is
// consistent again: at the end of update, setAnimation, addAnimation and clearTrack(s). Within one update they come
// track by track, and per track in the order they happened: events in time order (also the ones a long step jumps
// over), each loop pass's complete after that pass's events. Listeners may set, add and clear animations, replace
// or clear themselves, and even destroy the state; what they cause is delivered after what is already queued.
// End is delivered for every entry that started; entries dropped from a queue before starting get nothing.

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton;

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;
    // A step that spans more loop passes than this reports only the last ones (a stalled frame must not flood).
    static constexpr int kMaxPassesPerStep = 100;

    // Sees each event before the listeners do; returning true consumes it.
    using EventFilter = std::function<bool(const TrackEntryPtr&, const Event&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& getData() const { return *data_; }

    // Replaces the track's entry and its queue. Null, with nothing changed, for an unknown animation or track.
    TrackEntryPtr setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry; on an empty track the entry becomes current at once (after `delay`).
    // A delay of 0 or less is counted from the end of the previous entry (of its current pass when it loops).
    TrackEntryPtr addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    TrackEntryPtr getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by dt seconds (times the state's time scale).
    void update(float dt);
    // Poses the skeleton (of the same data) from the base pose and every track. Does not update world transforms.
    void apply(Skeleton& skeleton) const;

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Called for every entry, after the entry's own listener.
    void setStartListener(TrackListener fn) { onStart_ = std::move(fn); }
    void setEndListener(TrackListener fn) { onEnd_ = std::move(fn); }
    void setCompleteListener(TrackListener fn) { onComplete_ = std::move(fn); }
    void setEventListener(TrackEventListener fn) { onEvent_ = std::move(fn); }
    void setEventFilter(EventFilter fn) { eventFilter_ = std::move(fn); }

private:
    enum class Notice { Start, End, Complete, Event };
    struct Pending {
        Notice kind;
        TrackEntryPtr entry;
        Event event;
    };

    bool validTrack(int track) const { return track >= 0 && track < kMaxTracks; }
    void setCurrent(int track, TrackEntryPtr entry);
    void updateTrack(int track, float dt);
    // Moves the entry's track time by `delta` and queues the events and completes passed.
    void step(const TrackEntryPtr& entry, float delta);
    void stepTo(const TrackEntryPtr& entry, float to);
    void stepForward(const TrackEntryPtr& entry, float from, float to, bool first);
    void stepBackward(const TrackEntryPtr& entry, float from, float to, bool first);
    void queue(Notice kind, const TrackEntryPtr& entry, const Event* event = nullptr);
    void drain();
    // False when a listener destroyed the state.
    bool deliver(const Pending& p, const std::shared_ptr<bool>& alive);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntryPtr> tracks_;
    std::deque<Pending> pending_;
    bool draining_ = false;
    std::shared_ptr<bool> alive_;
    float timeScale_ = 1;
    TrackListener onStart_, onEnd_, onComplete_;
    TrackEventListener onEvent_;
    EventFilter eventFilter_;
};

} // namespace eng::skel
