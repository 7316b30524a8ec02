#pragma once
// A node that draws one skeleton instance in its local space (the skeleton's origin at the node's origin).
//
// Slots are drawn back to front, each region as one quad with its page texture and the slot's blending; a clipping
// attachment masks the slots after it up to its end slot. Around every slot, also one that shows nothing, the node
// calls beforeSlot and afterSlot, so a subclass can draw things in the skeleton's draw order (nodes that ride on a
// slot). Children for which isDrawnBySlot is true are left out of the ordinary visit for that reason.
//
// The node's displayed colour and opacity tint the skeleton, and it cascades both to its children.

#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"

#include <memory>
#include <string>

namespace eng::skel {

class SkeletonRenderer : public Node {
public:
    // From the shared data cache; null when the files cannot be loaded.
    static SkeletonRenderer* create(const std::string& jsonPath, const std::string& atlasPath);
    static SkeletonRenderer* createWithData(std::shared_ptr<const SkeletonData> data);
    using Node::init;
    virtual bool init(std::shared_ptr<const SkeletonData> data);

    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    const std::shared_ptr<const SkeletonData>& getSkeletonData() const { return skeleton_->getDataPtr(); }

    // --- lookups and queries; missing names give null, the zero point or a scale of 1, and never log
    Bone* findBone(const std::string& name) { return skeleton_->findBone(name); }
    Slot* findSlot(const std::string& name) { return skeleton_->findSlot(name); }
    const Skin* findSkin(const std::string& name) const { return getSkeletonData()->findSkin(name); }
    // In node space.
    Vec2 getBonePosition(const std::string& bone) const;
    Vec2 getSlotPosition(const std::string& slot) const;
    // The world scale of the slot's bone.
    Vec2 getSlotScale(const std::string& slot) const;
    const Attachment* getAttachment(const std::string& slot, const std::string& attachment) const {
        return skeleton_->getAttachment(slot, attachment);
    }

    // --- changes that show at once
    // False, and nothing changes, for an unknown skin.
    bool setSkin(const std::string& name);
    bool setAttachment(const std::string& slot, const std::string& attachment);
    bool replaceRegion(const std::string& slot, const std::string& attachment, RegionImage image);
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool getFlipX() const { return skeleton_->getScaleX() < 0; }
    bool getFlipY() const { return skeleton_->getScaleY() < 0; }
    // Recomputes the world pose after the skeleton was changed directly.
    virtual void refreshPose();

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    // Numbers the children in the order they are drawn: riders of slots in the skeleton's draw order, right after
    // the skeleton, so a touch asks the rider drawn on top first.
    void tickVisit(uint64_t& order, bool shown = true) override;

protected:
    virtual void beforeSlot(Renderer& renderer, const Mat4& transform, uint32_t flags, const Slot& slot) {}
    virtual void afterSlot(Renderer& renderer, const Mat4& transform, uint32_t flags, const Slot& slot) {}
    virtual bool isDrawnBySlot(const Node* child) const { return false; }
    // The child drawn right after this slot by afterSlot, or null.
    virtual Node* slotRider(const Slot& slot) const { return nullptr; }

    std::unique_ptr<Skeleton> skeleton_;
};

} // namespace eng::skel
