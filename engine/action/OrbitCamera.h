#pragma once
// Swings the point of view round the node, as a camera on a sphere would: the zenith angle (from straight in front)
// and the azimuth (the direction of the swing in the screen plane) run from their start values by their deltas.
//
// Our drawing is orthographic, so the camera's distance does not show; the swing is shown by turning the node in 3D
// about the axis in the screen plane that lies across the swing. Turning 90 degrees edge-on is the classic card
// flip. The radius values are kept for the editor's data but change nothing on screen.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

namespace eng {

class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX) {
        return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
    }
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

    // The node's 3D rotation for a zenith and an azimuth, in degrees.
    static Vec3 rotationFor(float zenith, float azimuth);

private:
    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
    float flatTurn_ = 0;
};

} // namespace eng
