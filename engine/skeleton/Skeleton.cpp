/*
 * Builds bones and slots from shared data, decides which attachment each slot shows and resets the
 * pose for every frame. A slot has base values, set by code, and current values, set by timelines;
 * startPose copies the first over the second. Slots cache the attachment found for their current
 * name, so a change of skin, name or replacement must be followed by resolveAttachment. Changes to
 * bones or to the root show in world positions only after updateWorldTransform.
 */
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    const auto& boneData = data_->getBones();
    // Bones point at their parents, so the vector must not move once filled.
    bones_.reserve(boneData.size());
    // A parent must come before its children in the data: its address is taken here from the part
    // already filled, and updateWorldTransform relies on the same order.
    for (const BoneData& b : boneData)
        bones_.emplace_back(b, b.parent >= 0 ? &bones_[b.parent] : nullptr);
    slots_.reserve(data_->getSlots().size());
    for (const SlotData& s : data_->getSlots())
        slots_.emplace_back(s, bones_[s.bone]);
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = data_->findBoneIndex(name);
    return i < 0 ? nullptr : &bones_[i];
}
const Bone* Skeleton::findBone(const std::string& name) const {
    return const_cast<Skeleton*>(this)->findBone(name);
}
Slot* Skeleton::findSlot(const std::string& name) {
    int i = data_->findSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}
const Slot* Skeleton::findSlot(const std::string& name) const {
    return const_cast<Skeleton*>(this)->findSlot(name);
}

// Replacements are looked up before the skin, so they stay in force across a skin change, with the
// placement they were made with.
bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin)
        return false;
    skin_ = skin;
    for (Slot& slot : slots_)
        resolveAttachment(slot);
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    // This also catches the -1 that the overload by slot name passes on for an unknown slot.
    if (name.empty() || slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size()))
        return nullptr;
    if (auto it = replaced_.find({slotIndex, name}); it != replaced_.end())
        return it->second.get();
    if (skin_)
        if (const Attachment* a = skin_->getAttachment(slotIndex, name))
            return a;
    const Skin* fallback = data_->getDefaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, name) : nullptr;
}

const Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& name) const {
    return getAttachment(data_->findSlotIndex(slotName), name);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot)
        return false;
    if (!attachmentName.empty() && !getAttachment(slot->getIndex(), attachmentName))
        return false;
    // Writing both names makes the change visible at once and lets it survive the next startPose.
    slot->baseAttachmentName_ = attachmentName;
    slot->attachmentName_ = attachmentName;
    resolveAttachment(*slot);
    return true;
}

bool Skeleton::replaceRegion(const std::string& slotName, const std::string& attachmentName, RegionImage image) {
    Slot* slot = findSlot(slotName);
    if (!slot)
        return false;
    const std::string& name = attachmentName.empty() ? slotName : attachmentName;
    // Replace what the skins hold, not an earlier replacement, so the placement stays the authored one.
    replaced_.erase({slot->getIndex(), name});
    const Attachment* a = getAttachment(slot->getIndex(), name);
    if (!a || a->getKind() != AttachmentKind::Region)
        return false;
    replaced_[{slot->getIndex(), name}] = static_cast<const RegionAttachment*>(a)->withImage(std::move(image));
    // Slots hold plain pointers, so they are resolved again to pick up the new copy.
    for (Slot& s : slots_)
        resolveAttachment(s);
    return true;
}

void Skeleton::resolveAttachment(Slot& slot) {
    slot.attachment_ = getAttachment(slot.getIndex(), slot.attachmentName_);
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_)
        b.setToSetupPose();
}

// Restores the base values first because startPose copies from them. Through startPose, bones and
// draw order are reset too.
void Skeleton::setSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.baseColor_ = s.getData().color;
        s.baseAttachmentName_ = s.getData().attachmentName;
    }
    startPose();
}

void Skeleton::startPose() {
    setBonesToSetupPose();
    for (Slot& s : slots_) {
        s.color_ = s.baseColor_;
        // An unchanged name keeps its cached attachment and saves the lookup each frame; setSkin
        // and replaceRegion have already refreshed it where needed.
        if (s.attachmentName_ != s.baseAttachmentName_ || !s.attachment_) {
            s.attachmentName_ = s.baseAttachmentName_;
            resolveAttachment(s);
        }
    }
    poseDrawOrder({});
}

void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_)
        b.updateWorldTransform(root_);
}

void Skeleton::poseSlotColor(int slotIndex, const RgbaF& color) {
    slots_[slotIndex].color_ = color;
}

// A null name hides the attachment until the next key or startPose; the base name is untouched.
void Skeleton::poseSlotAttachment(int slotIndex, const std::string* name) {
    Slot& s = slots_[slotIndex];
    s.attachmentName_ = name ? *name : std::string();
    resolveAttachment(s);
}

// Indices must be valid slot indices, as they are not checked. With three slots, {2, 0, 1} puts
// slot 2 at the back; a slot left out of a non-empty list is not in the draw order at all.
void Skeleton::poseDrawOrder(const std::vector<int>& order) {
    drawOrder_.clear();
    if (order.empty()) {
        for (Slot& s : slots_)
            drawOrder_.push_back(&s);
        return;
    }
    for (int i : order)
        drawOrder_.push_back(&slots_[i]);
}

void Skeleton::setPosition(float x, float y) {
    root_.x = x;
    root_.y = y;
}

// The name is matched against the attachment, not the slot. Vertices use the bones' last computed
// world transform, so call updateWorldTransform after posing.
std::vector<std::vector<Vec2>> Skeleton::getBoundingPolygons(const std::string& name) const {
    std::vector<std::vector<Vec2>> out;
    for (const Slot* s : drawOrder_) {
        const Attachment* a = s->getAttachment();
        if (!a || a->getKind() != AttachmentKind::BoundingBox || (!name.empty() && a->getName() != name))
            continue;
        out.push_back(static_cast<const BoundingBoxAttachment*>(a)->computeWorldVertices(s->getBone()));
    }
    return out;
}

} // namespace eng::skel
