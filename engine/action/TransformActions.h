/*
 * Declares timed changes of scale, rotation and skew, each in an absolute form that ends at a
 * given value and a relative form that starts from what the node has. The create functions refer
 * construction to the matching init, and the start values are filled in only when the action meets
 * its node. Clones are built from the requested values, not from the progress of a run.
 */
#pragma once
// Actions that scale, rotate and skew a node. Angles are in degrees, clockwise on screen.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY) {
        return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
    }
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(duration_, endX_, endY_); }
    // The value to go back to is known only once a node is met, so there is no reverse. A sequence
    // or spawn holding such an action therefore has none either.
    ScaleTo* reverse() const override { return nullptr; }

protected:
    float startX_ = 1, startY_ = 1;
    // The relative form overwrites these at each start with the scale it works out from its
    // factors.
    float endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) {
        return createAutoreleased<ScaleBy>(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY) {
        return createAutoreleased<ScaleBy>(duration, factorX, factorY);
    }
    bool init(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    // Copies the factors, because after a start endX_ and endY_ hold absolute scales: factor 2 on
    // a node at scale 3 leaves 6 there.
    ScaleBy* clone() const override { return create(duration_, factorX_, factorY_); }
    ScaleBy* reverse() const override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns the shorter way round to the angle. The 3D form turns about the x, y and z axes, each the shorter way.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }
    static RotateTo* create(float duration, const Vec3& degrees) {
        return createAutoreleased<RotateTo>(duration, degrees);
    }
    bool init(float duration, float degrees);
    bool init(float duration, const Vec3& degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }

private:
    // The angles as requested, not reduced to one turn; the flat form uses only z.
    Vec3 end_{0, 0, 0};
    Vec3 start_{0, 0, 0};
    // Signed turn for each axis, between -180 and 180, set at each start.
    Vec3 diff_{0, 0, 0};
    bool is3D_ = false;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }
    static RotateBy* create(float duration, const Vec3& degrees) {
        return createAutoreleased<RotateBy>(duration, degrees);
    }
    bool init(float duration, float degrees);
    bool init(float duration, const Vec3& degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    // Kept at full size, so turns beyond 360 degrees and their direction survive.
    Vec3 delta_{0, 0, 0};
    Vec3 start_{0, 0, 0};
    // Chooses which rotation of the node is both read at the start and written by update.
    bool is3D_ = false;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY) {
        return createAutoreleased<SkewTo>(duration, skewX, skewY);
    }
    bool init(float duration, float skewX, float skewY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override { return create(duration_, endX_, endY_); }
    SkewTo* reverse() const override { return nullptr; }

protected:
    float startX_ = 0, startY_ = 0;
    // For the relative form these are start plus delta, valid only after a start.
    float endX_ = 0, endY_ = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY) {
        return createAutoreleased<SkewBy>(duration, deltaX, deltaY);
    }
    bool init(float duration, float deltaX, float deltaY);

    void startWithTarget(Node* target) override;
    SkewBy* clone() const override { return create(duration_, deltaX_, deltaY_); }
    // Negating the deltas is enough, as skew adds up: +15 followed by -15 returns to where it
    // began.
    SkewBy* reverse() const override { return create(duration_, -deltaX_, -deltaY_); }

private:
    float deltaX_ = 0, deltaY_ = 0;
};

} // namespace eng
