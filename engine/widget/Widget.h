#pragma once
// A node that takes touches for itself.
//
// A widget with touch enabled owns a one-by-one touch listener with scene-graph priority, so the widget drawn on top
// is asked first. It claims a touch that starts inside its content rectangle while it is enabled, visible on screen
// and not clipped away by an ancestor that clips (a scroll view). It swallows what it claims unless told otherwise.
// Touch handling survives a clean-up: a widget taken out with clean-up and added again listens again.

#include "engine/input/Event.h"
#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;

    static Widget* create() { return createAutoreleased<Widget>(); }

    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget claims no new touch; one it holds goes on to its end.
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }

    // Told of each phase of the touches this widget claims; replaces the previous callback.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Whether a point in world space lies in the content rectangle.
    virtual bool hitTest(const Vec2& world) const;
    // False when an ancestor that clips its children does not contain the point.
    bool isClippingParentContainsPoint(const Vec2& world) const;
    // Whether this widget clips its children to its content rectangle.
    virtual bool clipsChildren() const { return false; }

    Vec2 getTouchBeganPosition() const { return beganAt_; }
    Vec2 getTouchMovePosition() const { return movedAt_; }
    Vec2 getTouchEndPosition() const { return endedAt_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;

protected:
    void fireTouchEvent(TouchEventType type);
    void registerListener();

    // Set before touch is enabled by widgets that must hear touches their children swallow.
    bool watchDescendants_ = false;

private:
    Ptr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    Vec2 beganAt_{0, 0}, movedAt_{0, 0}, endedAt_{0, 0};
};

} // namespace eng
