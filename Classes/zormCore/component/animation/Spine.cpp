/*
 * Wraps one SkeletonAnimation in a node and passes calls on to it. A factory obtains the skeleton
 * and hands it to init, which stores it and makes it a child; the other methods then use skeleton_
 * without a check. Calls by AnimationID turn the action index into a name through the skeleton's
 * shared data, while calls by string pass the name straight on. Completion callbacks go through
 * deferred, and slot methods work on the children of the holder node the skeleton gives for a
 * slot.
 */
#include "Classes/zormCore/component/animation/Spine.h"

#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"

namespace zq {

Spine* Spine::create(const std::string& name, const std::string& atlasName) {
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(name, atlasName);
    return skeleton ? eng::createAutoreleased<Spine>(skeleton) : nullptr;
}

Spine* Spine::create(const AnimationID& id) {
    return create(id, id.playState != AniPlayState::Once);
}

// The key serves twice: its animation selects the data, its action the name started on track 0.
// The node is returned even if no track entry could be started.
Spine* Spine::create(const AnimationID& id, bool loop) {
    auto data = EditorDataManager::getInstance().getSpineAnimationDataBy(id.animation);
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(data);
    Spine* spine = skeleton ? eng::createAutoreleased<Spine>(skeleton) : nullptr;
    if (spine)
        spine->setAnimation(0, id, loop);
    return spine;
}

bool Spine::init(SkeletonAnimation* skeleton) {
    if (!skeleton || !eng::Node::init())
        return false;
    skeleton_ = skeleton;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    addChild(skeleton);
    return true;
}

Spine* Spine::clone() const {
    SkeletonAnimation* copy = skeleton_->clone();
    return copy ? eng::createAutoreleased<Spine>(copy) : nullptr;
}

Spine::TrackEntryPtr Spine::setAnimation(int track, const AnimationID& id) {
    return setAnimation(track, id, id.playState != AniPlayState::Once);
}

// Only id.action counts here; id.animation is not compared with the skeleton. A key with action 2
// plays whatever this skeleton's own table lists at 2.
Spine::TrackEntryPtr Spine::setAnimation(int track, const AnimationID& id, bool loop) {
    const auto& data = skeleton_->getSharedData();
    if (!data)
        return nullptr;
    return skeleton_->setAnimation(track, data->getActionNameByIndex(id.action), loop);
}

Spine::TrackEntryPtr Spine::setAnimation(int track, const std::string& name, bool loop) {
    return skeleton_->setAnimation(track, name, loop);
}

Spine::TrackEntryPtr Spine::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return skeleton_->addAnimation(track, name, loop, delay);
}

std::string Spine::getAnimationName(const TrackEntryPtr& entry) const {
    TrackEntryPtr e = entry ? entry : skeleton_->getCurrent(0);
    return e ? e->getAnimationName() : std::string();
}

void Spine::setEventNameListener(std::function<void(const std::string&)> fn) {
    // An empty function must not be wrapped: the lambda would count as a listener, and calling fn
    // inside it would throw.
    if (!fn) {
        skeleton_->setEventListener(nullptr);
        return;
    }
    skeleton_->setEventListener(
        [fn = std::move(fn)](const TrackEntryPtr&, const eng::skel::Event& event) { fn(event.getName()); });
}

// The outer lambda is the listener, the inner one the queued call. Both hold the node weakly,
// because a strong reference would close a cycle from node to skeleton to listener and back. The
// entry is captured by value, so its handle lasts until the queued call runs.
Spine::EntryFunction Spine::deferred(EntryFunction fn) const {
    eng::Weak<Spine> self(const_cast<Spine*>(this));
    return [self, fn = std::move(fn)](const TrackEntryPtr& entry) {
        Tools::pushFunctionToPlimoThread([self, fn, entry] {
            if (self.get())
                fn(entry);
        });
    };
}

void Spine::setCompleteListener(EntryFunction onComplete, EntryFunction onCompleteNow) {
    if (!onComplete) {
        skeleton_->setCompleteListener(nullptr);
        return;
    }
    EntryFunction later = deferred(std::move(onComplete));
    // onCompleteNow runs inside the skeleton's own callback, before the deferred call is even
    // queued.
    skeleton_->setCompleteListener([later, now = std::move(onCompleteNow)](const TrackEntryPtr& entry) {
        if (now)
            now(entry);
        later(entry);
    });
}

void Spine::setTrackCompleteListener(const TrackEntryPtr& entry, EntryFunction onComplete) {
    if (entry)
        entry->setCompleteListener(onComplete ? deferred(std::move(onComplete)) : nullptr);
}

void Spine::addSlotChild(const std::string& slot, eng::Node* child) {
    if (!child)
        return;
    if (eng::Node* holder = skeleton_->getSlotNode(slot))
        holder->addChild(child);
}

eng::Node* Spine::getSlotChild(const std::string& slot) const {
    eng::Node* holder = skeleton_->findSlotNode(slot);
    return holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
}

void Spine::removeSlotChild(const std::string& slot, bool cleanup) {
    if (eng::Node* child = getSlotChild(slot))
        child->removeFromParentAndCleanup(cleanup);
}

eng::Ptr<eng::Node> Spine::shiftSlotChild(const std::string& slot, bool cleanup) {
    // Held before the removal, since the parent's reference may be the last other one.
    eng::Ptr<eng::Node> child(getSlotChild(slot));
    if (child)
        child->removeFromParentAndCleanup(cleanup);
    return child;
}

// The vector is returned by value, so removing children while walking it does not disturb the
// loop.
std::vector<eng::Node*> Spine::getSlotChildren(const std::string& slot) const {
    eng::Node* holder = skeleton_->findSlotNode(slot);
    return holder ? holder->getChildren() : std::vector<eng::Node*>{};
}

void Spine::removeSlotAllChildren(const std::string& slot, bool cleanup) {
    if (eng::Node* holder = skeleton_->findSlotNode(slot))
        holder->removeAllChildrenWithCleanup(cleanup);
}

} // namespace zq
