#pragma once
// The player of skeleton animations: one skeleton node on shared data, whose action index names the animation
// through the skeleton's companion table.
//
// Every play state but Once loops. The play-over callback is the skeleton's completion listener, so it hears every
// completion, loops included; the last callback installed wins (setting Once installs one that raises play over).
// An action with no name in the table leaves the player without a skeleton: a valid node that shows nothing.
// Replacing the skeleton always releases the old one on the next tick, so a reset from inside one of its own
// listeners never destroys the node that is running.

#include "Classes/zormCore/component/animation/BaseAniPlayer.h"
#include "Classes/zormCore/component/animation/SkeletonAnimation.h"

#include <memory>

namespace zq {

class SpineAniPlayer : public BaseAniPlayer {
public:
    static SpineAniPlayer* create(const AnimationID& id);
    static SpineAniPlayer* create(int animation, int action, int sequence = 0, bool selfUpdate = true,
                                  AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    static SpineAniPlayer* create(const std::string& fileName, int action, int sequence = 0, bool selfUpdate = true,
                                  AniPlayState state = AniPlayState::Loop, AniPlayType type = AniPlayType::Forward);
    using BaseAniPlayer::init;
    bool init(std::shared_ptr<SpineAnimationData> data, int action, AniPlayState state);

    SkeletonAnimation* getSkeleton() const { return skeleton_.get(); }
    const std::shared_ptr<SpineAnimationData>& getData() const { return data_; }

    AniPlayerType getPlayerType() const override { return AniPlayerType::Skeleton; }
    BaseAniPlayer* clone(bool) const override;
    void reset() override { setActionID(baseActionId_, true); }
    void resetAnimation(const AnimationID& id) override;
    void setPlayState(AniPlayState state, bool reset = true) override;
    void setActionID(int action, bool force = false, int = 0) override;
    int getActionCount() const override { return data_ ? data_->getActionCount() : 0; }
    void setSelfUpdate(bool on) override { selfUpdate_ = on; }
    void breakTrack(int track) override;
    void setPlayRate(float rate) override;
    void setExDuration(int steps) override;
    void setPlayOverFunction(PlayOverFunction fn) override;
    void setEventNameListener(EventNameListener fn) override;
    eng::Rect getAttackBox() const override;
    eng::Rect getCollisionBox() const override;
    std::vector<std::vector<eng::Vec2>> getCollisionPolygons(const std::string& name) const override;

    // Nodes on slots, forwarded to the skeleton; nothing without one.
    void addSlotChild(const std::string& slot, eng::Node* child);
    eng::Node* getSlotChild(const std::string& slot) const;
    // Removes the slot's first child and hands it back alive (the caller's Ptr keeps it).
    eng::Ptr<eng::Node> shiftSlotChild(const std::string& slot);
    std::vector<eng::Node*> getSlotChildren(const std::string& slot) const;
    void removeSlotAllChildren(const std::string& slot, bool cleanup = true);
    bool setSkin(const std::string& name) { return skeleton_ && skeleton_->setSkin(name); }

    void onEnter() override;
    void update(float dt) override;
    void onTickVisit() override;

private:
    // Builds the skeleton for the current action and play state on the current data.
    void buildSkeleton();
    // The old skeleton leaves on the next tick.
    void dropSkeleton();
    void installListeners();
    bool loops() const { return playState_ != AniPlayState::Once; }

    eng::Ptr<SkeletonAnimation> skeleton_;
    std::shared_ptr<SpineAnimationData> data_;
    bool skeletonUpdateRunning_ = true;
    EventNameListener eventNames_;
    // Ticks left to hold the skeleton still (setExDuration).
    int holdTicks_ = 0;
};

} // namespace zq
