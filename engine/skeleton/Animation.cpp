/*
 * Holds the timelines of one animation and applies them to a skeleton at a given time. The
 * constructor and addTimeline keep the duration at least as long as the longest timeline added,
 * and remember the first event timeline for findEvent.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

namespace eng::skel {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {
    // Entries must not be null here, whereas addTimeline ignores a null one. events_ borrows an
    // object that timelines_ owns; growth of the vector moves the owning pointers, not the object.
    for (const auto& t : timelines_) {
        duration_ = std::max(duration_, t->getDuration());
        if (t->getKind() == TimelineKind::Event && !events_)
            events_ = static_cast<const EventTimeline*>(t.get());
    }
}

const Event* Animation::findEvent(const std::string& name) const {
    if (!events_)
        return nullptr;
    for (const Event& e : events_->getEvents())
        if (e.getName() == name)
            return &e;
    return nullptr;
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const auto& t : timelines_)
        t->apply(skeleton, time);
}

void Animation::addTimeline(std::unique_ptr<Timeline> timeline) {
    if (!timeline)
        return;
    duration_ = std::max(duration_, timeline->getDuration());
    if (timeline->getKind() == TimelineKind::Event && !events_)
        events_ = static_cast<const EventTimeline*>(timeline.get());
    // Has to come last, since the move leaves timeline null.
    timelines_.push_back(std::move(timeline));
}

// Returns how many timelines were removed. The cast gives null for timelines not tied to a bone,
// so those stay, and duration_ is left unchanged.
int Animation::removeBoneTimelines(int boneIndex) {
    auto ofBone = [boneIndex](const std::unique_ptr<Timeline>& t) {
        const auto* bone = dynamic_cast<const BoneTimeline*>(t.get());
        return bone && bone->getBoneIndex() == boneIndex;
    };
    auto before = timelines_.size();
    std::erase_if(timelines_, ofBone);
    return static_cast<int>(before - timelines_.size());
}

} // namespace eng::skel
