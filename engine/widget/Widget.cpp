/*
 * Turns touches from the event dispatcher into a widget's Began, Moved, Ended and Cancelled
 * events. One listener per widget forwards to virtual methods, so a subclass such as ScrollView
 * can step in and call the base version. Position, visibility and clipping are tested only when a
 * touch begins; later calls just record the location and report it.
 */
#include "engine/widget/Widget.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
EventDispatcher& dispatcher() {
    return Director::getInstance().getEventDispatcher();
}
} // namespace

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_)
        return;
    touchEnabled_ = on;
    if (on) {
        registerListener();
    } else if (listener_) {
        dispatcher().removeEventListener(listener_.get());
        listener_.reset();
    }
}

// Can be called repeatedly: it reuses the listener, copies the current flags into it and adds it
// only when it is not registered.
void Widget::registerListener() {
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    listener_->setSwallowTouches(swallow_);
    listener_->setWatchDescendants(watchDescendants_);
    if (!listener_->isRegistered())
        dispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_)
        listener_->setSwallowTouches(on);
}

void Widget::onEnter() {
    // A clean-up removed the listener; a widget that still wants touches registers again.
    if (touchEnabled_)
        registerListener();
    Node::onEnter();
}

// Tested in the widget's own space, so its position, scale and rotation are accounted for.
bool Widget::hitTest(const Vec2& world) const {
    Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(p);
}

// Checks the whole chain of ancestors, so a button scrolled out of its view cannot be pressed
// there, even though its own rectangle contains the point.
bool Widget::isClippingParentContainsPoint(const Vec2& world) const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<const Widget*>(n); w && w->clipsChildren() && !w->hitTest(world))
            return false;
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    if (!enabled_ || !isVisibleOnScreen() || !isRunning() || !hitTest(at) || !isClippingParentContainsPoint(at))
        return false;
    beganAt_ = movedAt_ = at;
    fireTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    movedAt_ = touch->getLocation();
    fireTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    endedAt_ = touch->getLocation();
    fireTouchEvent(TouchEventType::Ended);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    endedAt_ = touch->getLocation();
    fireTouchEvent(TouchEventType::Cancelled);
}

void Widget::fireTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        Ptr<Widget> keep(this); // the callback may remove this widget
        // A copy, so the callback can replace touchCallback_ while it is running.
        auto call = touchCallback_;
        call(this, type);
    }
}

} // namespace eng
