/*
 * Animates a node's scale, rotation and skew by blending between values fixed when the action
 * starts. Each startWithTarget reads the node, and each update writes start plus change times t,
 * so a fraction that repeats, runs backwards or passes 1 needs no history. The relative scale and
 * skew only work out their end value at the start and leave the blending to the absolute form they
 * derive from. Since values are written outright, a change made to the same property by something
 * else meanwhile is overwritten.
 */
#include "engine/action/TransformActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kFullTurn = 360;
constexpr float kHalfTurn = 180;

// Brings the start into (-360, 360) and returns the turn to `end` that goes the shorter way.
float shorterTurn(float& start, float end) {
    // The reduced start is written back, so 725 begins at 5, which looks the same. From 350 to 10
    // the difference of -340 becomes +20, and the node ends at 370 rather than 10. A difference of
    // exactly 180 keeps its sign.
    start = std::fmod(start, kFullTurn);
    float diff = std::fmod(end - start, kFullTurn);
    if (diff > kHalfTurn)
        diff -= kFullTurn;
    if (diff < -kHalfTurn)
        diff += kFullTurn;
    return diff;
}
} // namespace

// --- scale -------------------------------------------------------------------------------------------------------

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    initWithDuration(duration);
    endX_ = scaleX;
    endY_ = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    // This puts the factors into endX_ and endY_ only for the time being; startWithTarget replaces
    // them with real scales.
    ScaleTo::init(duration, factorX, factorY);
    factorX_ = factorX;
    factorY_ = factorY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start values the base call has just read. A scale of 2 with factor 1.5 ends at 3,
    // and starting again from there ends at 4.5.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 cannot be undone; its reverse keeps the scale at 0 rather than dividing by zero.
    auto inverse = [](float f) { return f != 0 ? 1 / f : 0.f; };
    return create(duration_, inverse(factorX_), inverse(factorY_));
}

// --- rotate ------------------------------------------------------------------------------------------------------

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    end_ = {0, 0, degrees};
    is3D_ = false;
    return true;
}

bool RotateTo::init(float duration, const Vec3& degrees) {
    initWithDuration(duration);
    end_ = degrees;
    is3D_ = true;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = is3D_ ? target->getRotation3D() : Vec3(0, 0, target->getRotation());
    // The flat form turns about z alone, so x and y stay 0 and only the 3D form works them out.
    diff_ = {0, 0, shorterTurn(start_.z, end_.z)};
    if (is3D_) {
        diff_.x = shorterTurn(start_.x, end_.x);
        diff_.y = shorterTurn(start_.y, end_.y);
    }
}

void RotateTo::update(float t) {
    if (!target_)
        return;
    Vec3 r = start_ + diff_ * t;
    if (is3D_)
        target_->setRotation3D(r);
    else
        target_->setRotation(r.z);
}

RotateTo* RotateTo::clone() const {
    // Picking the overload by is3D_ keeps the copy writing the same node property as this action.
    return is3D_ ? create(duration_, end_) : create(duration_, end_.z);
}

bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    delta_ = {0, 0, degrees};
    is3D_ = false;
    return true;
}

bool RotateBy::init(float duration, const Vec3& degrees) {
    initWithDuration(duration);
    delta_ = degrees;
    is3D_ = true;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is not reduced and the delta is used whole, so a delta of 720 makes two full
    // turns.
    start_ = is3D_ ? target->getRotation3D() : Vec3(0, 0, target->getRotation());
}

void RotateBy::update(float t) {
    if (!target_)
        return;
    Vec3 r = start_ + delta_ * t;
    if (is3D_)
        target_->setRotation3D(r);
    else
        target_->setRotation(r.z);
}

RotateBy* RotateBy::clone() const {
    return is3D_ ? create(duration_, delta_) : create(duration_, delta_.z);
}

RotateBy* RotateBy::reverse() const {
    return is3D_ ? create(duration_, -delta_) : create(duration_, -delta_.z);
}

// --- skew --------------------------------------------------------------------------------------------------------

bool SkewTo::init(float duration, float skewX, float skewY) {
    // Skew has no shorter way round: going from 10 to 350 passes through all 340 degrees between.
    initWithDuration(duration);
    endX_ = skewX;
    endY_ = skewY;
    return true;
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getSkewX();
    startY_ = target->getSkewY();
}

void SkewTo::update(float t) {
    if (!target_)
        return;
    target_->setSkewX(startX_ + (endX_ - startX_) * t);
    target_->setSkewY(startY_ + (endY_ - startY_) * t);
}

bool SkewBy::init(float duration, float deltaX, float deltaY) {
    SkewTo::init(duration, deltaX, deltaY);
    deltaX_ = deltaX;
    deltaY_ = deltaY;
    return true;
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // Worked out afresh at each start, so a delta of 10 played twice from 0 ends at 20.
    endX_ = startX_ + deltaX_;
    endY_ = startY_ + deltaY_;
}

} // namespace eng
