/*
 * Plays animations on a skeleton. Both factories lead to init, which lets the base class build the
 * skeleton before it creates the animation state that will pose it. From then on update moves both
 * by the same scaled time step and poses the result, while the track methods change the state and
 * pose at once.
 */
#include "engine/skeleton/SkeletonNode.h"

#include "engine/skeleton/SkeletonDataCache.h"

namespace eng::skel {

SkeletonNode* SkeletonNode::create(const std::string& jsonPath, const std::string& atlasPath) {
    return createWithData(SkeletonDataCache::getInstance().get(jsonPath, atlasPath));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return data ? createAutoreleased<SkeletonNode>(std::move(data)) : nullptr;
}

bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    // Passed as a copy, because the state takes over this pointer further down.
    if (!SkeletonRenderer::init(data))
        return false;
    state_ = std::make_unique<AnimationState>(std::move(data));
    // The filter captures a bare this, not a counted reference: the node owns the state, so a
    // counted one would form a cycle and the node would never be freed.
    state_->setEventFilter(
        [this](const TrackEntryPtr& entry, const Event& event) { return consumeEvent(entry, event); });
    scheduleUpdate();
    return true;
}

TrackEntryPtr SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    // Holds the node until refreshPose is done, since that still uses its members after the state
    // call.
    Ptr<Node> keep(this);
    TrackEntryPtr entry = state_->setAnimation(track, name, loop);
    if (entry)
        refreshPose();
    return entry;
}

TrackEntryPtr SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    Ptr<Node> keep(this);
    TrackEntryPtr entry = state_->addAnimation(track, name, loop, delay);
    if (entry)
        refreshPose();
    return entry;
}

void SkeletonNode::clearTrack(int track) {
    Ptr<Node> keep(this);
    state_->clearTrack(track);
    refreshPose();
}

void SkeletonNode::clearTracks() {
    Ptr<Node> keep(this);
    state_->clearTracks();
    refreshPose();
}

TrackEntryPtr SkeletonNode::stopLooping(int track) {
    TrackEntryPtr entry = state_->getCurrent(track);
    if (entry)
        entry->stopLooping();
    return entry;
}

float SkeletonNode::getAnimationDuration(const std::string& name) const {
    const Animation* a = findAnimation(name);
    return a ? a->getDuration() : 0.f;
}

float SkeletonNode::getEventTime(const TrackEntryPtr& entry, const std::string& name) const {
    const Event* e = entry ? entry->getAnimation().findEvent(name) : nullptr;
    return e ? e->time : 0.f;
}

float SkeletonNode::getTime() const {
    // The skeleton's clock runs in scaled time, so 3 seconds on it at a scale of 2 are 1.5 here.
    // At scale 0 the raw clock is returned to avoid dividing by zero.
    return timeScale_ != 0 ? skeleton_->getTime() / timeScale_ : skeleton_->getTime();
}

void SkeletonNode::update(float dt) {
    // A listener may remove this node or drop the last reference to it.
    Ptr<Node> keep(this);
    float scaled = dt * timeScale_;
    skeleton_->update(scaled);
    state_->update(scaled);
    refreshPose();
}

void SkeletonNode::refreshPose() {
    // The state writes the bones' local poses first, because the world transforms are computed
    // from them.
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

} // namespace eng::skel
