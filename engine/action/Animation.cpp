/*
 * Holds the timed frame list and finds the frame for a moment of playback. The frames come in
 * through addSpriteFrame, also from init, which keeps the running sum of delay units equal to the
 * list; the duration and the frame lookup both depend on that sum.
 */
#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    std::vector<AnimationFrame> timed;
    timed.reserve(frames.size());
    for (SpriteFrame* f : frames)
        if (f)
            timed.push_back({f, 1});
    return create(timed, delayPerUnit, loops);
}

bool Animation::init(const std::vector<AnimationFrame>& frames, float delayPerUnit, unsigned loops) {
    frames_.clear();
    totalUnits_ = 0;
    for (const auto& f : frames)
        addSpriteFrame(f.frame.get(), f.delayUnits);
    delayPerUnit_ = std::max(0.f, delayPerUnit);
    loops_ = loops;
    return true;
}

// Null frames are dropped and negative delays become 0, so frame starts never run backwards.
void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame)
        return;
    delayUnits = std::max(0.f, delayUnits);
    frames_.push_back({frame, delayUnits});
    totalUnits_ += delayUnits;
}

int Animation::frameIndexAt(float t) const {
    if (frames_.empty())
        return -1;
    auto last = static_cast<int>(frames_.size()) - 1;
    // At t = 1 the wrapping below would land on the first frame again, so the end is handled
    // apart. Without any delay there is no position to work out either.
    if (t >= 1 || totalUnits_ <= 0)
        return last;
    // Position within the current loop, in delay units.
    float loops = static_cast<float>(std::max(1u, loops_));
    // With frames of 1, 2 and 1 units played twice, t = 0.625 is 1.25 loops, so 0.25 of a loop or
    // 1 unit in: the second frame, index 1, starts there.
    float within = t * loops;
    within = (within - std::floor(within)) * totalUnits_;
    // Ticks of 1/60 s add up a hair short of a frame's start; a thousandth of a frame counts as there.
    constexpr float kUnitSlack = 1e-3f;
    float start = 0;
    for (int i = 0; i < last; ++i) {
        start += frames_[static_cast<std::size_t>(i)].delayUnits;
        if (within + kUnitSlack < start)
            return i;
    }
    return last;
}

Animation* Animation::clone() const {
    Animation* copy = create(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

// Each delay moves with its frame.
Animation* Animation::reversed() const {
    std::vector<AnimationFrame> frames(frames_.rbegin(), frames_.rend());
    Animation* copy = create(frames, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace eng
