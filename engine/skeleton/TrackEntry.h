#pragma once
// One animation playing (or queued) on a track of an animation state.
//
// Entries are shared: the state holds the current one and its queue, listeners may keep one for as long as they
// like (also after it ended, e.g. to act on it a tick later), and an entry keeps its skeleton data alive.
//
// Track time counts from the moment the entry starts playing, in the entry's own time (scaled by its time scale;
// negative plays it backwards). A looping entry wraps that time into its animation; a play-once entry holds its last
// pose once it has reached its end (the animation's end, or its start when playing backwards).

#include "engine/skeleton/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace eng::skel {

class Animation;
class SkeletonData;
class TrackEntry;

using TrackEntryPtr = std::shared_ptr<TrackEntry>;
using TrackListener = std::function<void(const TrackEntryPtr&)>;
using TrackEventListener = std::function<void(const TrackEntryPtr&, const Event&)>;

class TrackEntry {
public:
    TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int track, bool loop);

    const Animation& getAnimation() const { return *animation_; }
    const std::string& getAnimationName() const;
    float getDuration() const;
    int getTrackIndex() const { return track_; }

    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Stops looping so that the entry ends (and completes) at the end of its current pass, then holds there. The
    // track time is taken back to that pass, and a queued entry still starts where it would have.
    void stopLooping();

    // Seconds to wait before playing. For a queued entry it counts on the previous entry's track time.
    float getDelay() const { return delay_; }
    void setDelay(float delay) { delay_ = delay; }
    float getTrackTime() const { return trackTime_; }
    // Jumps; the keys jumped over fire no events.
    void setTrackTime(float time) { trackTime_ = time; }
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // The time within the animation that the track time shows.
    float getAnimationTime() const;
    // A play-once entry that has reached its end and holds its last pose.
    bool isComplete() const;
    // The entry queued to follow this one, or null.
    TrackEntryPtr getNext() const { return next_; }

    // Called for this entry before the state's own listeners.
    void setStartListener(TrackListener fn) { onStart_ = std::move(fn); }
    void setEndListener(TrackListener fn) { onEnd_ = std::move(fn); }
    void setCompleteListener(TrackListener fn) { onComplete_ = std::move(fn); }
    void setEventListener(TrackEventListener fn) { onEvent_ = std::move(fn); }

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonData> data_;
    const Animation* animation_;
    int track_;
    bool loop_;
    float delay_ = 0;
    float trackTime_ = 0;
    float timeScale_ = 1;
    bool stepped_ = false;
    TrackEntryPtr next_;
    TrackListener onStart_, onEnd_, onComplete_;
    TrackEventListener onEvent_;
};

} // namespace eng::skel
