#include "engine/action/SplineActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t) {
    float t2 = t * t, t3 = t2 * t;
    // Hermite blend whose tangents are the neighbours' chords scaled by (1 - tension) / 2.
    float s = (1 - tension) / 2;
    float b1 = s * (-t3 + 2 * t2 - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension) {
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    accumulated_ = {0, 0};
}

Vec2 CardinalSplineTo::pointAt(float t) const {
    auto count = static_cast<int>(points_.size());
    if (count == 1)
        return points_[0];
    // Each of the count - 1 segments takes an equal share of the time.
    float segments = static_cast<float>(count - 1);
    float scaled = std::clamp(t, 0.f, 1.f) * segments;
    int segment = std::min(static_cast<int>(std::floor(scaled)), count - 2);
    float local = scaled - static_cast<float>(segment);
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    return cardinalSplineAt(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension_, local);
}

void CardinalSplineTo::update(float t) {
    if (!target_)
        return;
    // Keep what else moved the node since the last update, as the other moves do.
    accumulated_ += target_->getPosition() - previous_;
    Vec2 p = origin() + pointAt(t) + accumulated_;
    target_->setPosition(p);
    previous_ = p;
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    std::vector<Vec2> reversed(points_.rbegin(), points_.rend());
    return create(duration_, reversed, tension_);
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // Walk the same path back from its end: offsets measured from the last point.
    std::vector<Vec2> reversed;
    Vec2 end = points_.back();
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        reversed.push_back(*it - end);
    return create(duration_, reversed, tension_);
}

} // namespace eng
