#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Scene-graph listeners are asked in the reverse of drawing order, so the node drawn on top is asked first; they are
// asked after fixed-priority listeners below 0 and before those above 0 (lower priorities first). Listeners of a
// node that is not running are paused. Listeners added or removed during a dispatch take effect after it.

#include "engine/input/Event.h"

#include <string>
#include <vector>

namespace eng {

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive);
    void removeCustomEventListeners(const std::string& name);
    void removeAllListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive);
    void resumeEventListenersForTarget(Node* node, bool recursive);
    bool hasEventListener(const std::string& listenerId) const;

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Touch input from the platform or the console: design coordinates and frame pixels.
    void touchBegan(int id, Vec2 location, Vec2 viewLocation);
    void touchMoved(int id, Vec2 location, Vec2 viewLocation);
    void touchEnded(int id, Vec2 location, Vec2 viewLocation);
    void touchCancelled(int id);
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return touches_.size(); }

    // Applies additions and removals queued during dispatch; the director calls it each tick.
    void flushPending();

private:
    void dispatchTouch(EventTouch::Phase phase, Touch* touch);
    void dispatchKeyboard(EventKeyboard* event);
    std::vector<EventListener*> sortedListeners(const std::string& id);
    void addListener(EventListener* listener);

    std::vector<Ptr<EventListener>> listeners_;
    std::vector<Ptr<EventListener>> toAdd_;
    std::vector<Ptr<Touch>> touches_;
    int dispatching_ = 0;
    bool enabled_ = true;
    uint64_t seq_ = 0;
};

} // namespace eng
