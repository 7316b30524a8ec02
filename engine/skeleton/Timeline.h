#pragma once
// Timelines: the keys of one property of one bone or slot over an animation's time.
//
// Applying a timeline at a time poses its property from the keys around that time; before its first key it leaves
// the property alone. Bone values are relative to the bone's setup pose (rotation, translation and shear add to it,
// scale multiplies it); slot values (colour, attachment, draw order) are absolute. Event timelines pose nothing;
// the animation state reads their keys as time passes them.

#include "engine/skeleton/Curve.h"
#include "engine/skeleton/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton;

// The kinds of timeline by number. The numbers are fixed because code outside the runtime classifies timelines by
// them; the kinds this runtime does not read (deform, constraints, two-colour) keep their numbers all the same.
enum class TimelineKind : int {
    Rotate = 0,
    Translate = 1,
    Scale = 2,
    Shear = 3,
    Attachment = 4,
    Color = 5,
    Deform = 6,
    Event = 7,
    DrawOrder = 8,
    IkConstraint = 9,
    TransformConstraint = 10,
    PathConstraintPosition = 11,
    PathConstraintSpacing = 12,
    PathConstraintMix = 13,
    TwoColor = 14,
};

class Timeline {
public:
    explicit Timeline(TimelineKind kind) : kind_(kind) {}
    virtual ~Timeline() = default;

    TimelineKind getKind() const { return kind_; }
    int getKindNumber() const { return static_cast<int>(kind_); }
    const std::vector<float>& getTimes() const { return times_; }
    std::size_t frameCount() const { return times_.size(); }
    // Time of the last key.
    float getDuration() const { return times_.empty() ? 0.f : times_.back(); }

    virtual void apply(Skeleton& skeleton, float time) const = 0;

protected:
    // The last key at or before `time`; -1 before the first key.
    int frameAt(float time) const;
    std::vector<float> times_;

private:
    TimelineKind kind_;
};

// Numeric keys with a curve from each key to the next.
class CurveTimeline : public Timeline {
public:
    CurveTimeline(TimelineKind kind, int channels) : Timeline(kind), channels_(channels) {}
    int getChannels() const { return channels_; }
    // Keys must come in time order; the values hold `getChannels()` numbers.
    void addFrame(float time, const float* values, Curve curve);
    // The values at `time`; false before the first key. The first channel of a rotation takes the short way round.
    bool sample(float time, float* out) const;

private:
    int channels_;
    std::vector<float> values_;
    std::vector<Curve> curves_;
};

class BoneTimeline : public CurveTimeline {
public:
    // `kind` is Rotate (one channel: degrees), Translate, Scale or Shear (two channels: x, y).
    BoneTimeline(TimelineKind kind, int boneIndex);
    int getBoneIndex() const { return bone_; }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int bone_;
};

class ColorTimeline : public CurveTimeline {
public:
    explicit ColorTimeline(int slotIndex) : CurveTimeline(TimelineKind::Color, 4), slot_(slotIndex) {}
    int getSlotIndex() const { return slot_; }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slotIndex) : Timeline(TimelineKind::Attachment), slot_(slotIndex) {}
    int getSlotIndex() const { return slot_; }
    // No name clears the slot.
    void addFrame(float time, std::optional<std::string> name);
    void apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    std::vector<std::optional<std::string>> names_;
};

class DrawOrderTimeline : public Timeline {
public:
    DrawOrderTimeline() : Timeline(TimelineKind::DrawOrder) {}
    // `order` lists slot indices back to front; empty means the setup order.
    void addFrame(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time) const override;

private:
    std::vector<std::vector<int>> orders_;
};

class EventTimeline : public Timeline {
public:
    EventTimeline() : Timeline(TimelineKind::Event) {}
    void addFrame(Event event);
    const std::vector<Event>& getEvents() const { return events_; }
    void apply(Skeleton&, float) const override {}

private:
    std::vector<Event> events_;
};

} // namespace eng::skel
