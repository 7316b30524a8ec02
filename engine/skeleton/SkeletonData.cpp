/*
 * Finds parts of a loaded skeleton by name and adds animations to it at run time. Lookups are
 * linear scans that stop at the first match. Bones and slots live by value in their vectors and
 * are found by index, while skins, events and animations are held by unique_ptr, so a pointer to
 * one of those survives growth of its vector.
 */
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

namespace {
template <class List>
int indexByName(const List& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<int>(i);
    return -1;
}

template <class Owned>
auto* findOwned(const std::vector<std::unique_ptr<Owned>>& list, const std::string& name) {
    for (const auto& item : list)
        if (item->getName() == name)
            return item.get();
    // The cast gives both returns the type Owned*, which the deduced return type needs.
    return static_cast<Owned*>(nullptr);
}
} // namespace

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : &bones_[i];
}
int SkeletonData::findBoneIndex(const std::string& name) const {
    return indexByName(bones_, name);
}
const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}
int SkeletonData::findSlotIndex(const std::string& name) const {
    return indexByName(slots_, name);
}
const Skin* SkeletonData::findSkin(const std::string& name) const {
    return findOwned(skins_, name);
}
const EventData* SkeletonData::findEvent(const std::string& name) const {
    for (const auto& e : events_)
        if (e->name == name)
            return e.get();
    return nullptr;
}
const Animation* SkeletonData::findAnimation(const std::string& name) const {
    return findOwned(animations_, name);
}

Animation* SkeletonData::findAnimationToChange(const std::string& name) {
    return findOwned(animations_, name);
}

Animation* SkeletonData::addAnimation(std::unique_ptr<Animation> animation) {
    if (!animation)
        return nullptr;
    if (Animation* existing = findAnimationToChange(animation->getName()))
        return existing;
    // The name was compared before this move, which leaves `animation` empty.
    animations_.push_back(std::move(animation));
    return animations_.back().get();
}

} // namespace eng::skel
