/*
 * Combines a bone's local pose with its parent's stored world matrix, or with the skeleton's root
 * placement, and reads rotation, scale and the inverse mapping back from the result.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

namespace eng::skel {

void Bone::updateWorldTransform(const SkeletonRoot& root) {
    const BonePose& p = pose_;
    // The local matrix: the x axis turned by rotation + shearX, the y axis by rotation + 90 + shearY.
    float rx = glm::radians(p.rotation + p.shearX);
    float ry = glm::radians(p.rotation + 90 + p.shearY);
    float la = std::cos(rx) * p.scaleX, lb = std::cos(ry) * p.scaleY;
    float lc = std::sin(rx) * p.scaleX, ld = std::sin(ry) * p.scaleY;
    // Root scale multiplies whole rows, after the bone's own rotation, so a scaleX of -1 mirrors
    // the picture across the vertical axis whatever the bone's angle.
    if (!parent_) {
        a_ = la * root.scaleX;
        b_ = lb * root.scaleX;
        c_ = lc * root.scaleY;
        d_ = ld * root.scaleY;
        worldX_ = p.x * root.scaleX + root.x;
        worldY_ = p.y * root.scaleY + root.y;
        return;
    }
    const Bone& q = *parent_;
    worldX_ = q.a_ * p.x + q.b_ * p.y + q.worldX_;
    worldY_ = q.c_ * p.x + q.d_ * p.y + q.worldY_;
    a_ = q.a_ * la + q.b_ * lc;
    b_ = q.a_ * lb + q.b_ * ld;
    c_ = q.c_ * la + q.d_ * lc;
    d_ = q.c_ * lb + q.d_ * ld;
}

float Bone::getWorldRotationX() const {
    return glm::degrees(std::atan2(c_, a_));
}

// Being a length, this loses the sign of a flip.
float Bone::getWorldScaleX() const {
    return std::sqrt(a_ * a_ + c_ * c_);
}

float Bone::getWorldScaleY() const {
    return std::sqrt(b_ * b_ + d_ * d_);
}

Vec2 Bone::worldToLocal(Vec2 world) const {
    float det = a_ * d_ - b_ * c_;
    // A bone scaled to zero on an axis has no inverse; the origin stands in for the answer.
    if (det == 0)
        return {0, 0};
    float x = world.x - worldX_, y = world.y - worldY_;
    return {(x * d_ - y * b_) / det, (y * a_ - x * c_) / det};
}

} // namespace eng::skel
