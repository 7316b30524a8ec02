/*
 * Stores animation keys and turns a time into a pose. frameAt finds the key in force by binary
 * search, so keys must be added in time order. Bone and colour timelines go through sample, which
 * blends towards the next key, while attachment and draw order keys hold until the next one. Times
 * and their values sit in parallel arrays under one key index.
 */
#include "engine/skeleton/Timeline.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng::skel {

namespace {
constexpr float kFullTurn = 360.f;

// The same direction as `degrees`, within -180 .. 180.
float wrapDegrees(float degrees) {
    // Removes the nearest whole number of turns: 350 becomes -10 and 190 becomes -170.
    return degrees - kFullTurn * std::round(degrees / kFullTurn);
}
} // namespace

int Timeline::frameAt(float time) const {
    // Finds the first key strictly later and steps back one. With keys at 0, 0.5 and 1, time 0.5
    // gives 1 and a time below 0 gives -1; of several keys at the same time the last one wins.
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(it - times_.begin()) - 1;
}

void CurveTimeline::addFrame(float time, const float* values, Curve curve) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    curves_.push_back(curve);
}

bool CurveTimeline::sample(float time, float* out) const {
    int i = frameAt(time);
    if (i < 0)
        return false;
    // Values lie flat, one group of channels per key, so key 3 of a two-channel timeline starts at
    // index 6.
    const float* from = &values_[static_cast<std::size_t>(i) * channels_];
    int last = static_cast<int>(times_.size()) - 1;
    // The last key has no successor to blend with, so its values hold from there on.
    if (i == last) {
        std::copy(from, from + channels_, out);
        return true;
    }
    const float* to = from + channels_;
    float span = times_[i + 1] - times_[i];
    // The curve bends the linear fraction: between keys at 1 and 3, time 1.5 passes 0.25 into it.
    float k = curves_[i].apply(span > 0 ? (time - times_[i]) / span : 1.f);
    bool rotation = getKind() == TimelineKind::Rotate;
    for (int c = 0; c < channels_; ++c) {
        float delta = to[c] - from[c];
        // From 170 to -170 the plain difference is -340; wrapped it is 20, so the bone turns
        // through 180 and not back through 0.
        if (rotation && c == 0)
            delta = wrapDegrees(delta);
        out[c] = from[c] + delta * k;
    }
    return true;
}

BoneTimeline::BoneTimeline(TimelineKind kind, int boneIndex)
    : CurveTimeline(kind, kind == TimelineKind::Rotate ? 1 : 2), bone_(boneIndex) {}

void BoneTimeline::apply(Skeleton& skeleton, float time) const {
    float v[2];
    if (!sample(time, v))
        return;
    Bone& bone = skeleton.getBones()[bone_];
    const BonePose& setup = bone.getData().setup;
    BonePose& p = bone.pose();
    switch (getKind()) {
    // Wrapped again because blending can leave the range, as 170 plus three quarters of 20 gives
    // 185, which becomes -175. Each case writes setup plus or times key, so applying repeatedly
    // does not accumulate.
    case TimelineKind::Rotate: p.rotation = setup.rotation + wrapDegrees(v[0]); break;
    case TimelineKind::Translate:
        p.x = setup.x + v[0];
        p.y = setup.y + v[1];
        break;
    case TimelineKind::Scale:
        p.scaleX = setup.scaleX * v[0];
        p.scaleY = setup.scaleY * v[1];
        break;
    case TimelineKind::Shear:
        p.shearX = setup.shearX + v[0];
        p.shearY = setup.shearY + v[1];
        break;
    default: break;
    }
}

void ColorTimeline::apply(Skeleton& skeleton, float time) const {
    float v[4];
    if (!sample(time, v))
        return;
    auto unit = [](float x) { return std::clamp(x, 0.f, 1.f); };
    skeleton.poseSlotColor(slot_, {unit(v[0]), unit(v[1]), unit(v[2]), unit(v[3])});
}

void AttachmentTimeline::addFrame(float time, std::optional<std::string> name) {
    times_.push_back(time);
    names_.push_back(std::move(name));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    int i = frameAt(time);
    if (i < 0)
        return;
    const auto& name = names_[i];
    skeleton.poseSlotAttachment(slot_, name ? &*name : nullptr);
}

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time) const {
    int i = frameAt(time);
    if (i >= 0)
        skeleton.poseDrawOrder(orders_[i]);
}

void EventTimeline::addFrame(Event event) {
    times_.push_back(event.time);
    events_.push_back(std::move(event));
}

} // namespace eng::skel
