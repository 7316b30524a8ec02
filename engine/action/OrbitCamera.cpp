#include "engine/action/OrbitCamera.h"

#include "engine/scene/Node.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace eng {

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                       float deltaAngleX) {
    radius_ = radius;
    deltaRadius_ = deltaRadius;
    angleZ_ = angleZ;
    deltaAngleZ_ = deltaAngleZ;
    angleX_ = angleX;
    deltaAngleX_ = deltaAngleX;
    return initWithDuration(duration);
}

Vec3 OrbitCamera::rotationFor(float zenith, float azimuth) {
    // A camera swung towards +x sees the node turned about the y axis; swung towards +y, about the x axis.
    float a = glm::radians(azimuth);
    return {-zenith * std::sin(a), zenith * std::cos(a), 0};
}

void OrbitCamera::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angles are where the camera is, not a turn added to the node's: a flip in two halves (0 to 90, then 270
    // to 360) ends facing front. The node's own turn in the screen plane is kept.
    flatTurn_ = target->getRotation3D().z;
}

void OrbitCamera::update(float t) {
    if (!target_)
        return;
    Vec3 r = rotationFor(angleZ_ + deltaAngleZ_ * t, angleX_ + deltaAngleX_ * t);
    r.z = flatTurn_;
    target_->setRotation3D(r);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

OrbitCamera* OrbitCamera::reverse() const {
    return create(duration_, radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

} // namespace eng
