/*
 * Maps an entry's running track time onto its animation, by wrapping for loops and clamping
 * otherwise.
 */
#include "engine/skeleton/TrackEntry.h"

#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int track, bool loop)
    : data_(std::move(data)), animation_(&animation), track_(track), loop_(loop) {}

const std::string& TrackEntry::getAnimationName() const {
    return animation_->getName();
}

float TrackEntry::getDuration() const {
    return animation_->getDuration();
}

float TrackEntry::getAnimationTime() const {
    float duration = getDuration();
    if (!loop_)
        return std::clamp(trackTime_, 0.f, duration);
    if (duration <= 0)
        return 0;
    // fmod keeps the sign, so when playing backwards -0.5 in a 2 second animation becomes 1.5.
    float t = std::fmod(trackTime_, duration);
    return t < 0 ? t + duration : t;
}

bool TrackEntry::isComplete() const {
    // Without the stepped_ test, a fresh backwards entry would count as complete at track time 0.
    if (loop_ || !stepped_)
        return false;
    return timeScale_ < 0 ? trackTime_ <= 0 : trackTime_ >= getDuration();
}

void TrackEntry::stopLooping() {
    if (!loop_)
        return;
    loop_ = false;
    float duration = getDuration();
    if (duration <= 0)
        return;
    // With duration 2 and track time 5 the pass began at 4: track time becomes 1, and a next delay
    // of 6 becomes 2.
    float passStart = std::floor(trackTime_ / duration) * duration;
    trackTime_ -= passStart;
    if (next_)
        next_->delay_ = std::max(0.f, next_->delay_ - passStart);
}

} // namespace eng::skel
