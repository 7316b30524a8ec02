#pragma once
// Eases: an interval action whose time runs through a curve before it reaches the inner action.
//
// `ActionEase` is the base for eases of your own: override `ease(t)` for a plain curve, or `update(t)` to also react
// to the time (call `inner_->update(...)` yourself), and give a `clone`. `EaseFunction` wraps a function instead.
// The named curves are `EaseOf<kind>` with the usual names below; `createEase` picks one by kind at run time.
//
// The reverse of an ease plays the reversed inner action through the mirrored curve, so it retraces the motion.

#include "engine/action/Action.h"
#include "engine/action/Easing.h"

#include <functional>

namespace eng {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* action);

    // The progress handed to the inner action at time fraction t; the plain base passes t through.
    virtual float ease(float t) const { return t; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    Ptr<ActionInterval> inner_;
    bool innerRunning_ = false;
};

// An ease whose curve is any function of t.
class EaseFunction : public ActionEase {
public:
    using Curve = std::function<float(float)>;
    static EaseFunction* create(ActionInterval* action, Curve curve) {
        return action ? createAutoreleased<EaseFunction>(action, std::move(curve)) : nullptr;
    }
    bool init(ActionInterval* action, Curve curve);

    float ease(float t) const override { return curve_ ? curve_(t) : t; }
    EaseFunction* clone() const override { return create(inner_->clone(), curve_); }

private:
    Curve curve_;
};

// Eases with a rate: in is t^rate, out is t^(1/rate), in-out joins an in half to an out half.
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 1;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate) {
        return action ? createAutoreleased<EaseIn>(action, rate) : nullptr;
    }
    float ease(float t) const override { return easing::rateIn(t, rate_); }
    EaseIn* clone() const override { return create(inner_->clone(), rate_); }
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate) {
        return action ? createAutoreleased<EaseOut>(action, rate) : nullptr;
    }
    float ease(float t) const override { return easing::rateOut(t, rate_); }
    EaseOut* clone() const override { return create(inner_->clone(), rate_); }
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate) {
        return action ? createAutoreleased<EaseInOut>(action, rate) : nullptr;
    }
    float ease(float t) const override { return easing::rateInOut(t, rate_); }
    EaseInOut* clone() const override { return create(inner_->clone(), rate_); }
};

// One of the thirty named curves. The elastic ones take a period (default 0.3 of the time).
template <EaseKind K>
class EaseOf final : public ActionEase {
public:
    static EaseOf* create(ActionInterval* action) { return make(action, easing::kElasticPeriod); }
    static EaseOf* create(ActionInterval* action, float period) requires(easing::isElastic(K)) {
        return make(action, period);
    }

    bool init(ActionInterval* action, float period) {
        period_ = period;
        return ActionEase::init(action);
    }
    float ease(float t) const override { return easing::apply(K, t, period_); }
    float getPeriod() const { return period_; }
    EaseOf* clone() const override { return make(inner_->clone(), period_); }
    ActionEase* reverse() const override {
        ActionInterval* r = inner_->reverse();
        return r ? EaseOf<easing::reversed(K)>::make(r, period_) : nullptr;
    }

private:
    template <EaseKind>
    friend class EaseOf;
    static EaseOf* make(ActionInterval* action, float period) {
        return action ? createAutoreleased<EaseOf>(action, period) : nullptr;
    }

    float period_ = easing::kElasticPeriod;
};

using EaseBackIn = EaseOf<EaseKind::BackIn>;
using EaseBackOut = EaseOf<EaseKind::BackOut>;
using EaseBackInOut = EaseOf<EaseKind::BackInOut>;
using EaseBounceIn = EaseOf<EaseKind::BounceIn>;
using EaseBounceOut = EaseOf<EaseKind::BounceOut>;
using EaseBounceInOut = EaseOf<EaseKind::BounceInOut>;
using EaseCircleIn = EaseOf<EaseKind::CircleIn>;
using EaseCircleOut = EaseOf<EaseKind::CircleOut>;
using EaseCircleInOut = EaseOf<EaseKind::CircleInOut>;
using EaseCubicIn = EaseOf<EaseKind::CubicIn>;
using EaseCubicOut = EaseOf<EaseKind::CubicOut>;
using EaseCubicInOut = EaseOf<EaseKind::CubicInOut>;
using EaseElasticIn = EaseOf<EaseKind::ElasticIn>;
using EaseElasticOut = EaseOf<EaseKind::ElasticOut>;
using EaseElasticInOut = EaseOf<EaseKind::ElasticInOut>;
using EaseExponentialIn = EaseOf<EaseKind::ExponentialIn>;
using EaseExponentialOut = EaseOf<EaseKind::ExponentialOut>;
using EaseExponentialInOut = EaseOf<EaseKind::ExponentialInOut>;
using EaseQuadraticIn = EaseOf<EaseKind::QuadraticIn>;
using EaseQuadraticOut = EaseOf<EaseKind::QuadraticOut>;
using EaseQuadraticInOut = EaseOf<EaseKind::QuadraticInOut>;
using EaseQuarticIn = EaseOf<EaseKind::QuarticIn>;
using EaseQuarticOut = EaseOf<EaseKind::QuarticOut>;
using EaseQuarticInOut = EaseOf<EaseKind::QuarticInOut>;
using EaseQuinticIn = EaseOf<EaseKind::QuinticIn>;
using EaseQuinticOut = EaseOf<EaseKind::QuinticOut>;
using EaseQuinticInOut = EaseOf<EaseKind::QuinticInOut>;
using EaseSineIn = EaseOf<EaseKind::SineIn>;
using EaseSineOut = EaseOf<EaseKind::SineOut>;
using EaseSineInOut = EaseOf<EaseKind::SineInOut>;

// The named ease of that kind around the action (elastic ones with the default period); null for a null action.
ActionEase* createEase(EaseKind kind, ActionInterval* action);

} // namespace eng
