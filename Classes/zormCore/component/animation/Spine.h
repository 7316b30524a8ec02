#pragma once
// A plain node around one skeleton: what game code creates to play a skeleton directly (special-piece effects,
// obstacles, map and event forms).
//
// Listeners set here that run the caller's code later do so on the next tick, and only while this node exists;
// removing the node from inside a callback is therefore safe. Lookups of missing names answer null, the zero point
// or 1.0 and never log; `create` answers null when the data is missing.

#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/animation/SkeletonAnimation.h"

#include <functional>
#include <string>
#include <vector>

namespace zq {

class Spine : public eng::Node {
public:
    using TrackEntryPtr = eng::skel::TrackEntryPtr;
    using EntryFunction = std::function<void(const TrackEntryPtr&)>;

    static Spine* create(const std::string& name, const std::string& atlasName = "");
    static Spine* create(const AnimationID& id);
    static Spine* create(const AnimationID& id, bool loop);
    using eng::Node::init;
    bool init(SkeletonAnimation* skeleton);

    SkeletonAnimation* getSkeletonAnimation() const { return skeleton_.get(); }
    Spine* clone() const;

    // --- tracks
    // The animation named by the key's action in the skeleton's companion table; loops unless the key plays once.
    TrackEntryPtr setAnimation(int track, const AnimationID& id);
    TrackEntryPtr setAnimation(int track, const AnimationID& id, bool loop);
    TrackEntryPtr setAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0) { skeleton_->clearTrack(track); }
    void clearTracks() { skeleton_->clearTracks(); }
    // The current entry of the track stops looping and ends with its current pass.
    TrackEntryPtr breakTrack(int track) { return skeleton_->stopLooping(track); }
    TrackEntryPtr reverseAnimation(int track) { return skeleton_->reverseAnimation(track); }
    const eng::skel::Animation* createAnimation(const std::string& name, const std::string& source) {
        return skeleton_->createAnimation(name, source);
    }
    void addRotateTimeline(const TrackEntryPtr& entry, const std::string& slot,
                           const std::vector<std::pair<float, float>>& keys) {
        skeleton_->addRotateTimeline(entry, slot, keys);
    }
    TrackEntryPtr nextAnimation(int track) { return skeleton_->nextAnimation(track); }
    void setTimeScale(float scale) { skeleton_->setTimeScale(scale); }
    float getTimeScale() const { return skeleton_->getTimeScale(); }
    void pauseAnimation() { skeleton_->pause(); }
    void resumeAnimation() { skeleton_->resume(); }

    // --- lookups
    bool setSkin(const std::string& name) { return skeleton_->setSkin(name); }
    eng::skel::AnimationState& getState() { return skeleton_->getState(); }
    eng::skel::Skeleton& getSkeleton() { return skeleton_->getSkeleton(); }
    const eng::skel::Animation* findAnimation(const std::string& name) const { return skeleton_->findAnimation(name); }
    eng::skel::Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
    eng::skel::Slot* findSlot(const std::string& name) { return skeleton_->findSlot(name); }
    const eng::skel::Skin* findSkin(const std::string& name) const { return skeleton_->findSkin(name); }
    const eng::skel::EventData* findEventData(const std::string& name) const { return skeleton_->findEventData(name); }
    const eng::skel::Event* findEvent(const TrackEntryPtr& entry, const std::string& name) const {
        return skeleton_->findEvent(entry, name);
    }
    const eng::skel::EventData* findSoundEventData() const { return skeleton_->findSoundEventData(); }
    const eng::skel::Event* findSoundEvent(const TrackEntryPtr& entry) const {
        return skeleton_->findSoundEvent(entry);
    }
    float getEventTime(const TrackEntryPtr& entry, const std::string& name) const {
        return skeleton_->getEventTime(entry, name);
    }
    float getAnimationDuration(const TrackEntryPtr& entry) const { return entry ? entry->getDuration() : 0.f; }
    float getAnimationDuration(const std::string& name) const { return skeleton_->getAnimationDuration(name); }
    // The entry's animation name; without an entry, that of track 0's current one; empty when none.
    std::string getAnimationName(const TrackEntryPtr& entry = nullptr) const;
    int getAnimationsCount() const { return static_cast<int>(skeleton_->getSkeletonData()->getAnimations().size()); }

    // --- listeners
    void setStartListener(EntryFunction fn) { skeleton_->setStartListener(std::move(fn)); }
    void setEndListener(EntryFunction fn) { skeleton_->setEndListener(std::move(fn)); }
    void setEventListener(eng::skel::TrackEventListener fn) { skeleton_->setEventListener(std::move(fn)); }
    void setEventNameListener(std::function<void(const std::string&)> fn);
    // On every completion `onCompleteNow` runs at once and `onComplete` on the next tick while this node exists.
    // An empty `onComplete` removes the listener.
    void setCompleteListener(EntryFunction onComplete, EntryFunction onCompleteNow = nullptr);
    void setTrackCompleteListener(const TrackEntryPtr& entry, EntryFunction onComplete);

    // --- nodes on slots
    void addSlotChild(const std::string& slot, eng::Node* child);
    eng::Node* getSlotChild(const std::string& slot) const;
    void removeSlotChild(const std::string& slot, bool cleanup = true);
    // Removes the slot's first child and returns it alive: cleaned up unless `cleanup` is false, and kept by the
    // returned pointer either way.
    eng::Ptr<eng::Node> shiftSlotChild(const std::string& slot, bool cleanup = true);
    std::vector<eng::Node*> getSlotChildren(const std::string& slot) const;
    void removeSlotAllChildren(const std::string& slot, bool cleanup = true);
    eng::Node* getSlotNode(const std::string& slot) { return skeleton_->getSlotNode(slot); }
    eng::Node* findSlotNode(const std::string& slot) const { return skeleton_->findSlotNode(slot); }

    // --- placement, in this node's space
    eng::Vec2 getSlotPosition(const std::string& slot) const { return skeleton_->getSlotPosition(slot); }
    eng::Vec2 getBonePosition(const std::string& bone) const { return skeleton_->getBonePosition(bone); }
    eng::Vec2 getSlotScale(const std::string& slot) const { return skeleton_->getSlotScale(slot); }
    float getBoneWorldX(const std::string& bone) const { return getBonePosition(bone).x; }
    void setSkeletonFlipX(bool flip) { skeleton_->setFlipX(flip); }
    void setSkeletonFlipY(bool flip) { skeleton_->setFlipY(flip); }
    bool getSkeletonFlipX() const { return skeleton_->getFlipX(); }

    void setAliasTexParameters() { skeleton_->setAliasTexParameters(); }
    bool setAttachmentImage(const std::string& slot, const std::string& image) {
        return skeleton_->setAttachmentImage(slot, image);
    }
    bool setAttachmentImage(const std::string& slot, const std::string& attachment, const std::string& image) {
        return skeleton_->setAttachmentImage(slot, attachment, image);
    }

private:
    // `fn` deferred to the next tick, and dropped when this node is gone by then.
    EntryFunction deferred(EntryFunction fn) const;

    eng::Ptr<SkeletonAnimation> skeleton_;
};

} // namespace zq
