/*
 * Plays one action at a time on a skeleton that can be replaced under the player. The factories
 * fetch shared data and init builds the skeleton from it; setActionID restarts the existing
 * skeleton, and resetAnimation rebuilds it only when the data differs. Callbacks, rate and play
 * state live in the player, so buildSkeleton can apply them to each new skeleton. setPlayRate,
 * setExDuration and onTickVisit share the skeleton's time scale through holdTicks_, while update
 * switches the skeleton's own updating with the parent's visibility.
 */
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"

#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"

namespace zq {

namespace {
// How far a new action is advanced at once, so its first frame shows before the next tick.
constexpr float kFirstStep = 0.016f;
// An extra duration of n steps holds the skeleton still for 2n ticks.
constexpr int kHoldTicksPerStep = 2;
} // namespace

SpineAniPlayer* SpineAniPlayer::create(const AnimationID& id) {
    return create(id.animation, id.action, id.sequence, id.selfUpdate, id.playState, id.playType);
}

// The unnamed sequence and play type parameters have no effect on a skeleton player.
SpineAniPlayer* SpineAniPlayer::create(int animation, int action, int, bool selfUpdate, AniPlayState state,
                                       AniPlayType) {
    auto data = EditorDataManager::getInstance().getSpineAnimationDataBy(animation);
    if (!data)
        return nullptr;
    auto* player = eng::createAutoreleased<SpineAniPlayer>(std::move(data), action, state);
    if (player) {
        player->animationId_ = animation;
        player->setSelfUpdate(selfUpdate);
    }
    return player;
}

SpineAniPlayer* SpineAniPlayer::create(const std::string& fileName, int action, int, bool selfUpdate,
                                       AniPlayState state, AniPlayType) {
    auto data = EditorDataManager::getInstance().getSpineAnimationDataBy(fileName);
    if (!data)
        return nullptr;
    auto* player = eng::createAutoreleased<SpineAniPlayer>(std::move(data), action, state);
    if (player)
        player->setSelfUpdate(selfUpdate);
    return player;
}

bool SpineAniPlayer::init(std::shared_ptr<SpineAnimationData> data, int action, AniPlayState state) {
    if (!data || !eng::Node::init())
        return false;
    data_ = std::move(data);
    actionId_ = baseActionId_ = action;
    playState_ = state;
    buildSkeleton();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setWantsTickVisit(true);
    return true;
}

// The early returns leave skeleton_ as it was, so a previous skeleton has to be dropped before
// this is called.
void SpineAniPlayer::buildSkeleton() {
    const std::string& name = data_->getActionNameByIndex(actionId_);
    if (name.empty())
        return;
    skeleton_ = SkeletonAnimation::createWithData(data_);
    if (!skeleton_)
        return;
    skeleton_->setCascadeColorEnabled(true);
    skeleton_->setCascadeOpacityEnabled(true);
    skeleton_->setTimeScale(playRate_);
    skeleton_->setAnimation(0, name, loops());
    // Poses the skeleton at time zero before the listeners go on, so this call cannot reach the
    // caller's callbacks.
    skeleton_->update(0);
    skeletonUpdateRunning_ = true;
    installListeners();
    addChild(skeleton_.get());
}

void SpineAniPlayer::dropSkeleton() {
    if (!skeleton_)
        return;
    // Moving the pointer out empties skeleton_ at once, so a successor can be built while the old
    // node is still a child. Hiding the old one keeps both from showing together, and clearing its
    // listeners stops it from reporting to callbacks now meant for the new one.
    eng::Ptr<SkeletonAnimation> old = std::move(skeleton_);
    old->setVisible(false);
    old->setCompleteListener(nullptr);
    old->setEventListener(nullptr);
    // The captured pointer keeps the old node alive until the queued call has removed it.
    Tools::pushFunctionToPlimoThread([old] { old->removeFromParent(); });
}

// Without a skeleton the callbacks simply wait in their members; buildSkeleton calls this again
// once there is one.
void SpineAniPlayer::installListeners() {
    if (!skeleton_)
        return;
    if (playOver_) {
        PlayOverFunction fn = playOver_;
        skeleton_->setCompleteListener([fn](const eng::skel::TrackEntryPtr& entry) { fn(entry.get()); });
    } else {
        skeleton_->setCompleteListener(nullptr);
    }
    if (eventNames_) {
        EventNameListener fn = eventNames_;
        // The listener gets a bare character pointer, so one that keeps the name beyond the call
        // must copy the text.
        skeleton_->setEventListener(
            [fn](const eng::skel::TrackEntryPtr&, const eng::skel::Event& e) { fn(e.getName().c_str()); });
    } else {
        skeleton_->setEventListener(nullptr);
    }
}

void SpineAniPlayer::setActionID(int action, bool force, int) {
    // Asking for the current action again lets it run on undisturbed; reset() passes force to
    // start it over.
    if (!force && action == actionId_)
        return;
    actionId_ = baseActionId_ = action;
    const std::string& name = data_ ? data_->getActionNameByIndex(action) : std::string();
    if (skeleton_ && !name.empty()) {
        // Kept alive in case a listener fired by the first step resets this player.
        eng::Ptr<SkeletonAnimation> skeleton = skeleton_;
        skeleton->setAnimation(0, name, loops());
        skeleton->update(0);
        skeleton->update(kFirstStep);
        eng::Rect box = data_->getCollisionBox(action);
        setContentSize(box.size);
        skeleton->setContentSize(box.size);
    }
    // Cleared after the steps above, so a completion they raise does not leave the new run marked
    // as over.
    playOverFlag_ = false;
}

// The bool is ignored and the action always restarts, because looping is decided at the moment an
// animation is set on the track.
void SpineAniPlayer::setPlayState(AniPlayState state, bool) {
    playState_ = state;
    setActionID(actionId_, true);
    if (state == AniPlayState::Once) {
        // Installed after setActionID has cleared the flag. It takes the place of any play-over
        // callback set earlier, so a caller who wants its own must set it after this call. The
        // weak reference keeps the stored callback from owning the player that stores it.
        eng::Weak<SpineAniPlayer> self(this);
        setPlayOverFunction([self](void*) {
            if (SpineAniPlayer* player = self.get())
                player->playOverFlag_ = true;
        });
    }
}

void SpineAniPlayer::setPlayOverFunction(PlayOverFunction fn) {
    playOver_ = std::move(fn);
    installListeners();
}

void SpineAniPlayer::setEventNameListener(EventNameListener fn) {
    eventNames_ = std::move(fn);
    installListeners();
}

void SpineAniPlayer::resetAnimation(const AnimationID& id) {
    auto data = EditorDataManager::getInstance().getSpineAnimationDataBy(id.animation);
    if (!data)
        return;
    // The same data object means the present skeleton still fits, so the action restarts on it and
    // no node is swapped.
    if (data == data_) {
        playState_ = id.playState;
        setActionID(id.action, true);
        return;
    }
    // The old skeleton goes first and buildSkeleton comes last, since it reads the data, action
    // and play state assigned in between.
    dropSkeleton();
    data_ = std::move(data);
    animationId_ = id.animation;
    actionId_ = baseActionId_ = id.action;
    playState_ = id.playState;
    playOverFlag_ = false;
    buildSkeleton();
}

// The copy shares data_ but has its own skeleton, which starts the current action from the
// beginning. Callbacks, play rate and a running hold are not carried over.
BaseAniPlayer* SpineAniPlayer::clone(bool) const {
    auto* copy = eng::createAutoreleased<SpineAniPlayer>(data_, actionId_, playState_);
    if (copy) {
        copy->animationId_ = animationId_;
        copy->setSelfUpdate(selfUpdate_);
    }
    return copy;
}

void SpineAniPlayer::breakTrack(int track) {
    if (skeleton_)
        skeleton_->stopLooping(track);
}

void SpineAniPlayer::setPlayRate(float rate) {
    playRate_ = rate;
    // During a hold the rate is only stored; applying it would set the frozen skeleton moving.
    // onTickVisit applies it when the hold ends.
    if (skeleton_ && holdTicks_ == 0)
        skeleton_->setTimeScale(rate);
}

void SpineAniPlayer::setExDuration(int steps) {
    // A negative count becomes 0. Zero sets no hold and cancels a running one, with the rate
    // restored at the next onTickVisit.
    holdTicks_ = kHoldTicksPerStep * std::max(steps, 0);
    if (skeleton_ && holdTicks_ > 0)
        skeleton_->setTimeScale(0);
}

void SpineAniPlayer::onTickVisit() {
    // For setExDuration(3) the counter starts at 6: five visits count it down to 1 and return, the
    // sixth reaches 0 and restores the rate. The first test keeps the counter from going below
    // zero.
    if (holdTicks_ > 0 && --holdTicks_ > 0)
        return;
    if (skeleton_)
        skeleton_->setTimeScale(playRate_);
}

// The box is the one stored in the data for the current action; this node's position and scale are
// not applied.
eng::Rect SpineAniPlayer::getAttackBox() const {
    return data_ ? data_->getAttackBox(actionId_) : eng::Rect();
}

eng::Rect SpineAniPlayer::getCollisionBox() const {
    return data_ ? data_->getCollisionBox(actionId_) : eng::Rect();
}

std::vector<std::vector<eng::Vec2>> SpineAniPlayer::getCollisionPolygons(const std::string& name) const {
    return skeleton_ ? skeleton_->getSkeleton().getBoundingPolygons(name) : std::vector<std::vector<eng::Vec2>>{};
}

void SpineAniPlayer::addSlotChild(const std::string& slot, eng::Node* child) {
    if (!skeleton_ || !child)
        return;
    if (eng::Node* holder = skeleton_->getSlotNode(slot))
        holder->addChild(child);
}

eng::Node* SpineAniPlayer::getSlotChild(const std::string& slot) const {
    eng::Node* holder = skeleton_ ? skeleton_->findSlotNode(slot) : nullptr;
    return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
}

// The child is removed without cleanup, and the pointer taken beforehand keeps it alive for the
// caller.
eng::Ptr<eng::Node> SpineAniPlayer::shiftSlotChild(const std::string& slot) {
    eng::Ptr<eng::Node> child(getSlotChild(slot));
    if (child)
        child->removeFromParentAndCleanup(false);
    return child;
}

std::vector<eng::Node*> SpineAniPlayer::getSlotChildren(const std::string& slot) const {
    eng::Node* holder = skeleton_ ? skeleton_->findSlotNode(slot) : nullptr;
    return holder ? holder->getChildren() : std::vector<eng::Node*>{};
}

void SpineAniPlayer::removeSlotAllChildren(const std::string& slot, bool cleanup) {
    if (eng::Node* holder = skeleton_ ? skeleton_->findSlotNode(slot) : nullptr)
        holder->removeAllChildrenWithCleanup(cleanup);
}

void SpineAniPlayer::onEnter() {
    BaseAniPlayer::onEnter();
    scheduleUpdate();
}

// Compares the parent's visibility with skeletonUpdateRunning_, so the skeleton is scheduled or
// unscheduled only on a change. Hiding stops it only if pauseWhileHidden_ is set, but showing
// restarts it regardless of that setting.
void SpineAniPlayer::update(float) {
    if (!parent_ || !skeleton_)
        return;
    if (parent_->isVisible()) {
        if (!skeletonUpdateRunning_) {
            skeleton_->scheduleUpdate();
            skeletonUpdateRunning_ = true;
        }
    } else if (pauseWhileHidden_ && skeletonUpdateRunning_) {
        skeleton_->unscheduleUpdate();
        skeletonUpdateRunning_ = false;
    }
}

} // namespace zq
