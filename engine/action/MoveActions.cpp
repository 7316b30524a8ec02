/*
 * Moves a node straight, in hops or along a cubic Bezier curve by setting its position on update.
 * Starting records the node's position as both start and previous; an update first shifts the
 * start by whatever else moved the node in between, then places the node at the start plus the
 * offset for t. The "to" classes reuse the "by" updates and only turn their goal into an offset,
 * which needs the recorded start, so the base class has to start first.
 */
#include "engine/action/MoveActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

namespace {
Vec3 position3(const Node* node) {
    return {node->getPosition(), node->getPositionZ()};
}

// Applies a stacked move: whatever moved the node since our last update is kept, and our own progress is added.
Vec2 stackedPosition(const Node* node, Vec2& start, Vec2& previous, const Vec2& offset) {
    // With start 10, previous 15 and the node now at 18, something else added 3, so the start
    // becomes 13; an offset of 7 then gives 20.
    start += node->getPosition() - previous;
    previous = start + offset;
    return previous;
}
} // namespace

// --- MoveBy / MoveTo -----------------------------------------------------------------------------------------------

bool MoveBy::init(float duration, const Vec2& delta) {
    init(duration, Vec3(delta, 0));
    // The Vec3 overload sets the flag to true, so it has to be cleared after that call.
    is3D_ = false;
    return true;
}

bool MoveBy::init(float duration, const Vec3& delta) {
    initWithDuration(duration);
    delta_ = delta;
    is3D_ = true;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = position3(target);
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    Vec3 current = position3(target_);
    start_ += current - previous_;
    Vec3 p = start_ + delta_ * t;
    // A flat move does not write z; taking the node's own z keeps previous_ equal to where the
    // node really is.
    if (!is3D_)
        p.z = current.z;
    target_->setPosition(Vec2(p.x, p.y));
    if (is3D_)
        target_->setPositionZ(p.z);
    previous_ = p;
}

MoveBy* MoveBy::clone() const {
    return is3D_ ? create(duration_, delta_) : create(duration_, Vec2(delta_.x, delta_.y));
}

MoveBy* MoveBy::reverse() const {
    return is3D_ ? create(duration_, -delta_) : create(duration_, Vec2(-delta_.x, -delta_.y));
}

bool MoveTo::init(float duration, const Vec2& position) {
    // The offset stays zero until the start; choosing the Vec2 overload is what marks the move as
    // flat.
    MoveBy::init(duration, Vec2(0, 0));
    end_ = Vec3(position, 0);
    return true;
}

bool MoveTo::init(float duration, const Vec3& position) {
    MoveBy::init(duration, Vec3(0, 0, 0));
    end_ = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
    // For a flat move end_.z is 0, so the difference would hold minus the node's own z.
    if (!is3D_)
        delta_.z = 0;
}

MoveTo* MoveTo::clone() const {
    return is3D_ ? create(duration_, end_) : create(duration_, Vec2(end_.x, end_.y));
}

// --- JumpBy / JumpTo -----------------------------------------------------------------------------------------------

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    delta_ = delta;
    height_ = height;
    // A negative count becomes zero, which leaves hop at 0 and the path a straight line.
    jumps_ = std::max(0, jumps);
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_)
        return;
    // The fraction of the current hop: 3 jumps at t 0.5 give 1.5, so 0.5, the top of the second
    // hop. fmod keeps the sign of a negative t, hence the added 1.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.f);
    if (hop < 0)
        hop += 1;
    Vec2 offset = delta_ * t;
    // The parabola 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in its middle, so the peak
    // is exactly height_.
    offset.y += height_ * 4 * hop * (1 - hop);
    target_->setPosition(stackedPosition(target_, start_, previous_, offset));
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    JumpBy::init(duration, {0, 0}, height, jumps);
    end_ = position;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

// --- BezierBy / BezierTo -------------------------------------------------------------------------------------------

float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    initWithDuration(duration);
    config_ = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (!target_)
        return;
    const auto& c = config_;
    // The first point is 0 because the curve is measured from the start.
    Vec2 offset(bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    target_->setPosition(stackedPosition(target_, start_, previous_, offset));
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end: every point measured from the end point.
    const auto& c = config_;
    // With the end at (10, 0), a first control point of (2, 5) becomes the second one at (-8, 5).
    return create(duration_, {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    BezierBy::init(duration, config);
    absolute_ = config;
    return true;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // absolute_ stays unchanged, so a later start from another place works out fresh offsets.
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_, absolute_.endPosition - start_};
}

BezierTo* BezierTo::clone() const {
    return create(duration_, absolute_);
}

} // namespace eng
