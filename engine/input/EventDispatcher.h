#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Scene-graph listeners are asked in the reverse of drawing order, so the node drawn on top is asked first; they are
// asked after fixed-priority listeners below 0 and before those above 0 (lower priorities first). The drawing order
// is the one the last tick's visit numbered. Listeners of a node that is not running are paused; a paused or disabled
// listener gets no callbacks, not even for a touch it claimed earlier. Listeners added during a dispatch take effect
// after it; removed ones get nothing more at once.
//
// Multi-touch listeners receive every touch that no one-by-one listener swallowed and no listener stopped; one whose
// began was swallowed or stopped they never see at all.
//
// Fingers: the platform names each finger by its own id; the dispatcher gives each finger that is down the lowest free
// touch id, so the first finger is always touch 0.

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

    // Touch input from the platform: its id for the finger, design coordinates and frame pixels. A began for a finger
    // that is down, or a move or end for one that is not, is ignored.
    void touchBegan(int64_t platformId, Vec2 location, Vec2 viewLocation);
    void touchMoved(int64_t platformId, Vec2 location, Vec2 viewLocation);
    void touchEnded(int64_t platformId, Vec2 location, Vec2 viewLocation);
    void touchCancelled(int64_t platformId);
    // Cancels every finger that is down (the app going to the background).
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return touches_.size(); }

    // Injected touches (console taps, tutorials, tests) take the same path as real ones, at a design location; the
    // frame location follows from the director's view. Their platform ids should stay clear of real fingers'.
    static constexpr int64_t kInjectedTouchId = -1000;
    void injectTouch(EventTouch::Phase phase, int64_t platformId, Vec2 location);
    // A touch down and up at one point.
    void injectTap(Vec2 location);

    // Gives `keeper` a touch that it claimed for itself alone: every other one-by-one listener that claimed the touch
    // is sent a cancel and forgets it. A scroll view does this once a drag that started on a button really scrolls.
    // Returns false, doing nothing, when `keeper` has not claimed the touch.
    bool takeOverTouch(EventListenerTouchOneByOne* keeper, Touch* touch);

    // Applies additions and removals queued during dispatch; the director calls it each tick.
    void flushPending();

private:
    void dispatchTouch(EventTouch::Phase phase, Touch* touch);
    void dispatchKeyboard(EventKeyboard* event);
    std::vector<EventListener*> sortedListeners(const std::string& id);
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    void forgetTouch(Touch* touch);

    struct Finger {
        int64_t platformId;
        Ptr<Touch> touch;
    };
    Finger* findFinger(int64_t platformId);
    int freeTouchId() const;

    std::vector<Ptr<EventListener>> listeners_;
    std::vector<Ptr<EventListener>> toAdd_;
    std::vector<Finger> touches_;
    std::vector<Touch*> hiddenFromAll_;
    int dispatching_ = 0;
    bool enabled_ = true;
    uint64_t seq_ = 0;
};

} // namespace eng
