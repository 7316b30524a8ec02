#pragma once
// A skeleton that animates itself: a SkeletonRenderer with an animation state, advanced by its own per-frame update
// while the node is in the running scene.
//
// Each update advances the skeleton's clock and the state by dt times the node's time scale, lets the listeners
// hear what happened, then poses the skeleton. Changes made through the node (animations, skins, attachments) pose
// it at once, so queries and drawing see them before the next update. A listener may remove the node, or drop the
// last reference to it: the node stays alive until its update returns.
//
// Events pass through consumeEvent before the listeners; a subclass that handles some events itself (sounds)
// returns true for those.

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace eng::skel {

class SkeletonNode : public SkeletonRenderer {
public:
    static SkeletonNode* create(const std::string& jsonPath, const std::string& atlasPath);
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    using SkeletonRenderer::init;
    bool init(std::shared_ptr<const SkeletonData> data) override;

    AnimationState& getState() { return *state_; }

    // --- tracks; unknown names or tracks return null and change nothing
    TrackEntryPtr setAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    TrackEntryPtr getCurrent(int track = 0) const { return state_->getCurrent(track); }
    // The current entry of the track stops looping and ends at the end of its current pass; returns it.
    TrackEntryPtr stopLooping(int track);

    // --- lookups
    const Animation* findAnimation(const std::string& name) const { return getSkeletonData()->findAnimation(name); }
    const EventData* findEventData(const std::string& name) const { return getSkeletonData()->findEvent(name); }
    // 0 when the animation is unknown.
    float getAnimationDuration(const std::string& name) const;
    // The time of the first key of the named event in the entry's animation; 0 when there is none.
    float getEventTime(const TrackEntryPtr& entry, const std::string& name) const;

    // --- time
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Seconds of skeleton time, in the node's unscaled time.
    float getTime() const;
    // Advances the node by `seconds` as its update would.
    void setTime(float seconds) { update(seconds); }

    // --- listeners for every entry (entries have their own too)
    void setStartListener(TrackListener fn) { state_->setStartListener(std::move(fn)); }
    void setEndListener(TrackListener fn) { state_->setEndListener(std::move(fn)); }
    void setCompleteListener(TrackListener fn) { state_->setCompleteListener(std::move(fn)); }
    void setEventListener(TrackEventListener fn) { state_->setEventListener(std::move(fn)); }

    void update(float dt) override;
    void refreshPose() override;

protected:
    virtual bool consumeEvent(const TrackEntryPtr& entry, const Event& event) { return false; }

private:
    std::unique_ptr<AnimationState> state_;
    float timeScale_ = 1;
};

} // namespace eng::skel
