#pragma once
// Actions that happen at once: visibility, placing, removing the node, and calls into game code.

#include "engine/action/Action.h"
#include "engine/core/Types.h"

#include <functional>

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create() { return createAutoreleased<Show>(); }
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return createAutoreleased<Hide>(); }
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create() { return createAutoreleased<ToggleVisibility>(); }
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override { return create(); }
    ToggleVisibility* reverse() const override { return create(); }
};

// Takes the node out of its parent; with clean-up (the default) its actions, this one included, and timers stop.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true) { return createAutoreleased<RemoveSelf>(cleanup); }
    bool init(bool cleanup) {
        cleanup_ = cleanup;
        return true;
    }
    void update(float t) override;
    RemoveSelf* clone() const override { return create(cleanup_); }
    RemoveSelf* reverse() const override { return create(cleanup_); }

private:
    bool cleanup_ = true;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position) { return createAutoreleased<Place>(position); }
    bool init(const Vec2& position) {
        position_ = position;
        return true;
    }
    void update(float t) override;
    Place* clone() const override { return create(position_); }
    Place* reverse() const override { return create(position_); }

private:
    Vec2 position_{0, 0};
};

// Calls a function. The function may remove the node, stop this action or run others on the node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
    bool init(std::function<void()> fn) {
        fn_ = std::move(fn);
        return true;
    }
    void update(float t) override;
    CallFunc* clone() const override { return create(fn_); }
    CallFunc* reverse() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }
    bool init(std::function<void(Node*)> fn) {
        fn_ = std::move(fn);
        return true;
    }
    void update(float t) override;
    CallFuncN* clone() const override { return create(fn_); }
    CallFuncN* reverse() const override { return create(fn_); }

private:
    std::function<void(Node*)> fn_;
};

} // namespace eng
