#pragma once
// A slot of a skeleton instance: which attachment it shows, in which colour, on which bone.
//
// Besides the current state, which animations overwrite every frame, a slot keeps a base state (its setup colour
// and attachment, or what code set since) that each frame starts from. So an animation changes only what it keys,
// and what code sets on a slot stays until an animation keys that slot.

#include "engine/core/Types.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Bone;

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}

    const SlotData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    int getIndex() const { return data_->index; }
    Bone& getBone() const { return *bone_; }

    const RgbaF& getColor() const { return color_; }
    // Animations key colour over this each frame; see the class comment.
    void setColor(const RgbaF& color) { color_ = baseColor_ = color; }

    const Attachment* getAttachment() const { return attachment_; }
    const std::string& getAttachmentName() const { return attachmentName_; }

private:
    friend class Skeleton;
    const SlotData* data_;
    Bone* bone_;
    RgbaF color_, baseColor_;
    const Attachment* attachment_ = nullptr;
    std::string attachmentName_;
    std::string baseAttachmentName_;
};

} // namespace eng::skel
