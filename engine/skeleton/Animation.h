#pragma once
// A named set of timelines with a duration (the time of its last key, or more when the file says so).

#include "engine/skeleton/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton;

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return timelines_; }
    // Null when the animation keys no events.
    const EventTimeline* getEventTimeline() const { return events_; }
    // The first key of the named event; null when there is none.
    const Event* findEvent(const std::string& name) const;

    // Poses the skeleton at `time` (0 .. duration) from every timeline.
    void apply(Skeleton& skeleton, float time) const;

    // Timelines made at run time. The duration grows to the new timeline's last key and never shrinks. An
    // animation is shared by every node on its skeleton data, so a change shows in all of them.
    void addTimeline(std::unique_ptr<Timeline> timeline);
    // Removes the bone timelines (rotate, translate, scale, shear) of the bone; answers how many went.
    int removeBoneTimelines(int boneIndex);

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    const EventTimeline* events_ = nullptr;
    float duration_;
};

} // namespace eng::skel
