#pragma once
// Events and the listeners that receive them.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

// One finger. Locations are in design coordinates (y up); the view location is in frame pixels from the top left.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location, Vec2 viewLocation)
        : id_(id), start_(location), previous_(location), location_(location), view_(viewLocation) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    Vec2 getLocationInView() const { return view_; }
    void moveTo(Vec2 location, Vec2 viewLocation) {
        previous_ = location_;
        location_ = location;
        view_ = viewLocation;
    }

private:
    int id_;
    Vec2 start_, previous_, location_, view_;
};

enum class KeyCode { None = 0, Back = 6, Enter = 35, Space = 59 };

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // No further listener receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (scene-graph listeners), else null.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    EventTouch(Phase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}
    Phase getPhase() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    Phase phase_;
    std::vector<Touch*> touches_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* data = nullptr)
        : Event(Type::Custom), name_(std::move(name)), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }
    void setUserData(void* d) { data_ = d; }

private:
    std::string name_;
    void* data_;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };
    Type getType() const { return type_; }
    // Listeners of one id get the same events: touch listeners share one id per type; custom listeners use the name.
    const std::string& getListenerId() const { return id_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    bool isRegistered() const { return registered_; }
    void setRegistered(bool r) { registered_ = r; }
    Node* getSceneGraphNode() const { return node_; }
    void setSceneGraphNode(Node* n) { node_ = n; }
    int getFixedPriority() const { return fixedPriority_; }
    void setFixedPriority(int p) { fixedPriority_ = p; }
    uint64_t getSequence() const { return seq_; }
    void setSequence(uint64_t s) { seq_ = s; }

protected:
    EventListener(Type type, std::string id) : type_(type), id_(std::move(id)) {}

private:
    Type type_;
    std::string id_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t seq_ = 0;
};

// Receives each touch separately. A touch that `onTouchBegan` claims (returns true for) sends its moves, end or
// cancel to this listener. Claiming, swallowing and stopping are three things: a claimed touch that this listener
// swallows goes to no listener after it (except watching ancestors, below), and a stopped event goes to none at all,
// claimed or not. The swallow flag is read after each callback, so a callback may change it for the touch it is
// handling.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne, "__touch_one_by_one") {}
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    // A watching listener also receives touches that a listener of a node below its own node swallowed. Scroll views
    // watch, so that a drag that starts on one of their buttons still scrolls them.
    void setWatchDescendants(bool on) { watchDescendants_ = on; }
    bool isWatchDescendants() const { return watchDescendants_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    bool hasClaimed(const Touch* touch) const;
    std::vector<Touch*>& claimedTouches() { return claimed_; }

private:
    bool swallow_ = false;
    bool watchDescendants_ = false;
    std::vector<Touch*> claimed_;
};

// Receives all touches of an event at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce, "__touch_all_at_once") {}
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard, "__keyboard") {}
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
    EventListenerCustom(const std::string& name, std::function<void(EventCustom*)> cb)
        : EventListener(Type::Custom, name), onEvent(std::move(cb)) {}
    std::function<void(EventCustom*)> onEvent;
};

} // namespace eng
