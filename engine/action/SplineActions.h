#pragma once
// Moves along a smooth curve through a list of points: a cardinal spline with a tension (0 is loose, 1 is straight
// lines), and the Catmull-Rom spline, which is the cardinal one at tension 0.5. The "by" forms take points as offsets
// from where the node starts; moves stack as in MoveActions.h.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

#include <vector>

namespace eng {

// The cardinal spline through p1 and p2 (with p0 and p3 as neighbours) at t in 0..1.
Vec2 cardinalSplineAt(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float t);

class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension) {
        return points.empty() ? nullptr : createAutoreleased<CardinalSplineTo>(duration, points, tension);
    }
    bool init(float duration, const std::vector<Vec2>& points, float tension);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    CardinalSplineTo* clone() const override { return create(duration_, points_, tension_); }
    CardinalSplineTo* reverse() const override;

    const std::vector<Vec2>& getPoints() const { return points_; }

protected:
    // Where the curve is at t, before the start offset of the "by" form.
    Vec2 pointAt(float t) const;
    virtual Vec2 origin() const { return {0, 0}; }

    std::vector<Vec2> points_;
    float tension_ = 0;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
    Vec2 accumulated_{0, 0};
};

class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, const std::vector<Vec2>& points, float tension) {
        return points.empty() ? nullptr : createAutoreleased<CardinalSplineBy>(duration, points, tension);
    }
    CardinalSplineBy* clone() const override { return create(duration_, points_, tension_); }
    CardinalSplineBy* reverse() const override;

protected:
    Vec2 origin() const override { return start_; }
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static constexpr float kTension = 0.5f;
    static CatmullRomTo* create(float duration, const std::vector<Vec2>& points) {
        return points.empty() ? nullptr : createAutoreleased<CatmullRomTo>(duration, points, kTension);
    }
    CatmullRomTo* clone() const override { return create(duration_, points_); }
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static constexpr float kTension = 0.5f;
    static CatmullRomBy* create(float duration, const std::vector<Vec2>& points) {
        return points.empty() ? nullptr : createAutoreleased<CatmullRomBy>(duration, points, kTension);
    }
    CatmullRomBy* clone() const override { return create(duration_, points_); }
};

} // namespace eng
