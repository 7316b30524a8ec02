#pragma once
// Actions that move a node: straight, in jumps, and along a cubic Bezier curve.
//
// Moves stack: each one adds its own progress to wherever the node is, so two moves running together (or a move and
// game code that nudges the node) add up instead of fighting. The "to" forms work out their offset when they start.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }
    // Also moves along z.
    static MoveBy* create(float duration, const Vec3& delta) { return createAutoreleased<MoveBy>(duration, delta); }
    bool init(float duration, const Vec2& delta);
    bool init(float duration, const Vec3& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec3 delta_{0, 0, 0};
    Vec3 start_{0, 0, 0};
    Vec3 previous_{0, 0, 0};
    bool is3D_ = false;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position) {
        return createAutoreleased<MoveTo>(duration, position);
    }
    static MoveTo* create(float duration, const Vec3& position) {
        return createAutoreleased<MoveTo>(duration, position);
    }
    bool init(float duration, const Vec2& position);
    bool init(float duration, const Vec3& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }

private:
    Vec3 end_{0, 0, 0};
};

// Hops `jumps` times along the offset, each hop rising `height` above the straight line.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps) {
        return createAutoreleased<JumpBy>(duration, delta, height, jumps);
    }
    bool init(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 delta_{0, 0};
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps) {
        return createAutoreleased<JumpTo>(duration, position, height, jumps);
    }
    bool init(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Vec2 end_{0, 0};
};

// A cubic Bezier curve from the node's position: two control points and the end point.
struct BezierConfig {
    Vec2 controlPoint1{0, 0};
    Vec2 controlPoint2{0, 0};
    Vec2 endPosition{0, 0};
};

// The one-dimensional cubic Bezier through a, b, c, d at t.
float bezierAt(float a, float b, float c, float d, float t);

// The points are offsets from where the node starts.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config) {
        return createAutoreleased<BezierBy>(duration, config);
    }
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig config_;
    Vec2 start_{0, 0};
    Vec2 previous_{0, 0};
};

// The points are positions in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config) {
        return createAutoreleased<BezierTo>(duration, config);
    }
    bool init(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

private:
    BezierConfig absolute_;
};

} // namespace eng
