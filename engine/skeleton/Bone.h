#pragma once
// A bone of a skeleton instance: its local pose and the world transform computed from it and its parent's.
//
// "World" is the skeleton's own space, which the renderer node maps onto the node's local space. The world
// transform is the 2x2 matrix [a b; c d] and the position (worldX, worldY); it is valid after the skeleton's
// updateWorldTransform.

#include "engine/core/Types.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

// Where the skeleton's root bones hang: the skeleton's position and scale (-1 flips).
struct SkeletonRoot {
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
};

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent), pose_(data.setup) {}

    const BoneData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone* getParent() const { return parent_; }

    BonePose& pose() { return pose_; }
    const BonePose& pose() const { return pose_; }
    void setToSetupPose() { pose_ = data_->setup; }

    // Parents must be updated first.
    void updateWorldTransform(const SkeletonRoot& root);

    float getA() const { return a_; }
    float getB() const { return b_; }
    float getC() const { return c_; }
    float getD() const { return d_; }
    float getWorldX() const { return worldX_; }
    float getWorldY() const { return worldY_; }
    Vec2 getWorldPosition() const { return {worldX_, worldY_}; }
    // Degrees, counter-clockwise, of the bone's x axis in the world.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;

    Vec2 localToWorld(Vec2 local) const {
        return {a_ * local.x + b_ * local.y + worldX_, c_ * local.x + d_ * local.y + worldY_};
    }
    Vec2 worldToLocal(Vec2 world) const;

private:
    const BoneData* data_;
    Bone* parent_;
    BonePose pose_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
};

} // namespace eng::skel
