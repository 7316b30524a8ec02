#pragma once
// One posed instance of shared skeleton data: bones, slots, draw order, the current skin and per-instance region
// replacements. The world pose is valid as soon as the skeleton is made.
//
// Each frame the animation state starts from the base pose (startPose), lets its tracks key what they animate and
// then the world transform is recomputed. The base pose is the setup pose plus what code set on slots.

#include "engine/core/Types.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::skel {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& getDataPtr() const { return data_; }

    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    // Slots back to front.
    const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }

    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);
    const Slot* findSlot(const std::string& name) const;

    // --- skins
    // False, and nothing changes, when the skin does not exist. Slots keep the attachment names they show and take
    // those attachments from the new skin (or the default skin).
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return skin_; }

    // --- attachments
    // The attachment of that name for the slot: a replacement of this instance, else the current skin's, else the
    // default skin's. Null when none.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const Attachment* getAttachment(const std::string& slotName, const std::string& name) const;
    // Sets the slot's base attachment; an empty name clears it. False when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // This instance shows `image` in place of the region attachment of that name (empty: the slot's name) of the
    // slot. False when the slot or a region attachment of that name is missing.
    bool replaceRegion(const std::string& slotName, const std::string& attachmentName, RegionImage image);

    // --- pose
    void setToSetupPose();
    void setBonesToSetupPose();
    // Also forgets what code set on slots.
    void setSlotsToSetupPose();
    // Back to the base pose before the animations key the frame.
    void startPose();
    void updateWorldTransform();

    // Used by timelines while posing a frame: change the current state only.
    void poseSlotColor(int slotIndex, const RgbaF& color);
    void poseSlotAttachment(int slotIndex, const std::string* name);
    // `order` lists slot indices back to front; empty restores the setup order.
    void poseDrawOrder(const std::vector<int>& order);

    // --- placement and look
    const SkeletonRoot& getRoot() const { return root_; }
    void setPosition(float x, float y);
    // -1 flips.
    void setScaleX(float s) { root_.scaleX = s; }
    void setScaleY(float s) { root_.scaleY = s; }
    float getScaleX() const { return root_.scaleX; }
    float getScaleY() const { return root_.scaleY; }
    const RgbaF& getColor() const { return color_; }
    void setColor(const RgbaF& c) { color_ = c; }

    // Seconds the skeleton has been advanced.
    float getTime() const { return time_; }
    void update(float dt) { time_ += dt; }

    // World polygons of the slots whose current attachment is a bounding box of that name (every one when the name
    // is empty), in draw order.
    std::vector<std::vector<Vec2>> getBoundingPolygons(const std::string& name) const;

private:
    void resolveAttachment(Slot& slot);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
    std::map<std::pair<int, std::string>, std::unique_ptr<RegionAttachment>> replaced_;
    SkeletonRoot root_;
    RgbaF color_;
    float time_ = 0;
};

} // namespace eng::skel
