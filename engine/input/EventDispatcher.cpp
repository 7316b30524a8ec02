/*
 * Routes touches, key presses and named events to registered listeners in priority order. Platform
 * and injected touches are first matched to a tracked finger, whose `Touch` object then goes
 * through `dispatchTouch` for each phase; other events enter at `dispatchEvent`. Each dispatch
 * works on a sorted snapshot, so callbacks may add or remove listeners freely. Removal only clears
 * the registered flag, and additions wait in `toAdd_`. `flushPending` applies both once
 * `dispatching_` is back to zero, which with nested dispatches means after the outermost one.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// The new listener's one reference goes to the autorelease pool, so it must be registered or
// retained before the next drain. The other `create` functions work the same way.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* l = new EventListenerTouchAllAtOnce();
    l->autorelease();
    return l;
}
EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(claimed_.begin(), claimed_.end(), touch) != claimed_.end();
}

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> cb) {
    auto* l = new EventListenerCustom(name, std::move(cb));
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() = default;

namespace {
// These must equal the ids that the listener constructors in Event.h pass on; `sortedListeners`
// matches by string, so a differing id would find no listeners.
constexpr const char* kOneByOneId = "__touch_one_by_one";
constexpr const char* kAllAtOnceId = "__touch_all_at_once";

// A node counts as being under itself.
bool nodeIsUnder(const Node* n, const Node* root) {
    for (; n; n = n->getParent())
        if (n == root)
            return true;
    return false;
}

// Asked again right before each callback, because an earlier callback in the same dispatch may
// have removed, disabled or paused the listener.
bool live(EventListener* l) {
    return l->isRegistered() && l->isEnabled() && !l->isPaused();
}

// After `swallower` swallowed a touch, only listeners that watch their descendants and sit above it still hear it.
bool hearsSwallowed(EventListenerTouchOneByOne* l, const Node* swallower) {
    // If the swallower has no node, as with a fixed priority, there is nothing to sit above and no
    // later listener hears the touch. Another listener on the swallower's own node does not hear
    // it either.
    const Node* own = l->getSceneGraphNode();
    return l->isWatchDescendants() && own && swallower && swallower != own && nodeIsUnder(swallower, own);
}

// An unset callback is skipped silently.
template <class F>
void callCopy(const F& fn, auto&&... args) {
    // A callback may replace itself or remove its listener; run a copy.
    if (fn) {
        auto call = fn;
        call(args...);
    }
}
} // namespace

void EventDispatcher::addListener(EventListener* listener) {
    // The number is renewed on every registration, so a fixed-priority listener that is removed
    // and added again sorts behind its equals.
    listener->setSequence(++seq_);
    // A listener removed during this dispatch may still be in a list, waiting for the flush: re-arm it in place.
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l.get() == listener) {
                listener->setRegistered(true);
                return;
            }
    listener->setRegistered(true);
    if (dispatching_ > 0)
        toAdd_.emplace_back(listener);
    else
        listeners_.emplace_back(listener);
}

// Only marks the listener and leaves it in its list, so this may be called while the lists are
// being walked. The claims are cleared so that a listener added again does not receive the rest of
// an old touch.
void EventDispatcher::unregister(EventListener* listener) {
    listener->setRegistered(false);
    listener->setSceneGraphNode(nullptr);
    if (listener->getType() == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches().clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A registered listener is left untouched; to move it to another node or priority, remove it
    // first.
    if (!listener || !node || listener->isRegistered())
        return;
    listener->setSceneGraphNode(node);
    listener->setFixedPriority(0);
    // On a node that is not running, the listener stays silent until
    // `resumeEventListenersForTarget` reaches it.
    listener->setPaused(!node->isRunning());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is the value scene-graph listeners carry, so it is refused here and the listener stays
    // unregistered.
    if (!listener || listener->isRegistered() || priority == 0)
        return;
    listener->setSceneGraphNode(nullptr);
    listener->setFixedPriority(priority);
    // Clears a pause that may be left from an earlier registration on a node.
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 puts these after the scene-graph listeners, and among themselves in the order
    // they were registered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered())
        return;
    unregister(listener);
    flushPending();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Waiting listeners are included, so one added earlier in the same dispatch is removed as
    // well. The recursive case climbs the parent links, so it reaches only listeners whose nodes
    // are still attached below `node` at this moment.
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list) {
            Node* owner = l->getSceneGraphNode();
            if (owner && (owner == node || (recursive && nodeIsUnder(owner, node))))
                unregister(l.get());
        }
    flushPending();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l->getType() == EventListener::Type::Custom && l->getListenerId() == name)
                unregister(l.get());
    flushPending();
}

void EventDispatcher::removeAllListeners() {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            unregister(l.get());
    flushPending();
}

// Sets a flag and keeps the claims. A listener paused in mid-touch misses the moves; if it is
// still paused when the finger lifts, it loses its claim without a callback.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list) {
            Node* owner = l->getSceneGraphNode();
            if (owner && (owner == node || (recursive && nodeIsUnder(owner, node))))
                l->setPaused(true);
        }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list) {
            Node* owner = l->getSceneGraphNode();
            if (owner && (owner == node || (recursive && nodeIsUnder(owner, node))))
                l->setPaused(false);
        }
}

// Paused, disabled and still waiting listeners count too, so true does not mean that an event
// would be heard now.
bool EventDispatcher::hasEventListener(const std::string& id) const {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l->isRegistered() && l->getListenerId() == id)
                return true;
    return false;
}

// Does nothing inside a dispatch. Outside one, it first drops the unregistered entries, then
// appends the waiting ones in the order they were added, leaving out those removed while waiting.
void EventDispatcher::flushPending() {
    if (dispatching_ > 0)
        return;
    std::erase_if(listeners_, [](auto& l) { return !l->isRegistered(); });
    for (auto& l : toAdd_)
        if (l->isRegistered())
            listeners_.push_back(l);
    toAdd_.clear();
}

// Fixed priorities below 0, then scene-graph listeners from the top-most node down, then fixed priorities above 0.
std::vector<EventListener*> EventDispatcher::sortedListeners(const std::string& id) {
    std::vector<EventListener*> out;
    // `toAdd_` is not consulted, so a listener added during a dispatch first hears a later one.
    for (auto& l : listeners_)
        if (l->isRegistered() && l->getListenerId() == id)
            out.push_back(l.get());
    // Fixed -5, fixed -1, node with visit order 9, node with visit order 3, fixed 1, fixed 2 is a
    // complete example of the order. The sort is stable, so listeners with the same visit order
    // keep their order in `listeners_`.
    std::stable_sort(out.begin(), out.end(), [](EventListener* a, EventListener* b) {
        auto rank = [](EventListener* l) { return l->getSceneGraphNode() ? 0 : (l->getFixedPriority() < 0 ? -1 : 1); };
        int ra = rank(a), rb = rank(b);
        if (ra != rb)
            return ra < rb;
        // Reads through the raw node pointer, so a node's listeners must be removed before the
        // node is destroyed.
        if (ra == 0)
            return a->getSceneGraphNode()->getVisitOrder() > b->getSceneGraphNode()->getVisitOrder();
        if (a->getFixedPriority() != b->getFixedPriority())
            return a->getFixedPriority() < b->getFixedPriority();
        return a->getSequence() < b->getSequence();
    });
    return out;
}

// Claims are plain pointers compared by address. One left behind could match a later `Touch`
// created at the same place.
void EventDispatcher::forgetTouch(Touch* touch) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l->getType() == EventListener::Type::TouchOneByOne)
                std::erase(static_cast<EventListenerTouchOneByOne*>(l.get())->claimedTouches(), touch);
}

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, Touch* touch) {
    if (!enabled_)
        return;
    using Phase = EventTouch::Phase;
    // Holds a reference of its own, since a callback may cause the others to be dropped.
    Ptr<Touch> keepTouch(touch);
    ++dispatching_;
    EventTouch event(phase, {touch});
    const Node* swallower = nullptr;
    bool swallowed = false;
    auto oneByOne = sortedListeners(kOneByOneId);
    // The sorted list holds raw pointers. These references keep each listener alive to the end of
    // the dispatch, even if a callback removes it.
    std::vector<Ptr<EventListener>> keep(oneByOne.begin(), oneByOne.end());
    for (auto* base : oneByOne) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        // Suppose a button swallows a touch inside a watching scroll view. The button sorts first,
        // the scroll view still passes this test, and a listener on an unrelated node behind them
        // is skipped.
        if (swallowed && !hearsSwallowed(l, swallower))
            continue;
        bool heard = false;
        if (phase == Phase::Began) {
            if (!live(l) || !l->onTouchBegan)
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            // Copied by hand because `callCopy` returns no result, and the answer decides the
            // claim.
            auto began = l->onTouchBegan;
            // A listener that removed itself while claiming still swallows what it claimed.
            heard = began(touch, &event);
            // Without a registration there is no claim, so a listener that removed itself gets
            // none of the later phases.
            if (heard && l->isRegistered())
                l->claimedTouches().push_back(touch);
        } else {
            // Checked afresh for each listener: when an earlier callback called `takeOverTouch`,
            // the listeners it cancelled drop out here and do not also get the move.
            if (!l->hasClaimed(touch))
                continue;
            // The claim goes before the callback and before the `live` test, so a paused or
            // disabled listener gives it up too.
            if (phase != Phase::Moved)
                std::erase(l->claimedTouches(), touch);
            if (!live(l))
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            callCopy(phase == Phase::Moved   ? l->onTouchMoved
                     : phase == Phase::Ended ? l->onTouchEnded
                                             : l->onTouchCancelled,
                     touch, &event);
            heard = true;
        }
        // Read after the callback: it may have turned swallowing on or off for this very touch.
        if (heard && !swallowed && l->isSwallowTouches()) {
            // The first swallower is kept. A watching ancestor that also swallows therefore does
            // not shut out watchers further up.
            swallowed = true;
            swallower = l->getSceneGraphNode();
        }
        if (event.isStopped())
            break;
    }
    // A touch whose began was swallowed or stopped stays hidden from multi-touch listeners to its end, so that they
    // never see an end without a began.
    if (phase == Phase::Began && (swallowed || event.isStopped()))
        hiddenFromAll_.push_back(touch);
    // Looked up before the entry is erased below, so that the end of a hidden touch is itself
    // still hidden.
    bool hidden = std::find(hiddenFromAll_.begin(), hiddenFromAll_.end(), touch) != hiddenFromAll_.end();
    // A finger that is up belongs to nobody any more, also where a swallow or a stop kept the end from a claimant.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        forgetTouch(touch);
        std::erase(hiddenFromAll_, touch);
    }
    if (!hidden && !swallowed && !event.isStopped()) {
        // Sorted only now, so listeners that the callbacks above removed are not in the list.
        auto all = sortedListeners(kAllAtOnceId);
        keep.insert(keep.end(), all.begin(), all.end());
        for (auto* base : all) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!live(l))
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            // Each dispatch carries one finger, so the vector passed on holds a single touch even
            // when several fingers are down.
            callCopy(phase == Phase::Began   ? l->onTouchesBegan
                     : phase == Phase::Moved ? l->onTouchesMoved
                     : phase == Phase::Ended ? l->onTouchesEnded
                                             : l->onTouchesCancelled,
                     event.getTouches(), &event);
            if (event.isStopped())
                break;
        }
    }
    --dispatching_;
    flushPending();
}

// Makes `keeper` the only registered claimant: the others receive a cancel, and later moves and
// the end go to `keeper` alone. Returns false, changing nothing, if `keeper` has not claimed the
// touch, and true even if there was nobody to cancel. The finger itself stays tracked.
bool EventDispatcher::takeOverTouch(EventListenerTouchOneByOne* keeper, Touch* touch) {
    if (!keeper || !touch || !keeper->hasClaimed(touch))
        return false;
    Ptr<Touch> keepTouch(touch);
    ++dispatching_;
    auto oneByOne = sortedListeners(kOneByOneId);
    std::vector<Ptr<EventListener>> keep(oneByOne.begin(), oneByOne.end());
    EventTouch event(EventTouch::Phase::Cancelled, {touch});
    for (auto* base : oneByOne) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (l == keeper || !l->hasClaimed(touch))
            continue;
        // Erased before the callback, so a nested takeover or dispatch does not notify this
        // listener a second time.
        std::erase(l->claimedTouches(), touch);
        if (!live(l))
            continue;
        event.setCurrentTarget(l->getSceneGraphNode());
        // The stopped flag is not looked at: each of the other claimants must learn that its touch
        // is over.
        callCopy(l->onTouchCancelled, touch, &event);
    }
    --dispatching_;
    flushPending();
    return true;
}

// Leaves the `dispatching_` count and the flush to `dispatchEvent`, which calls it in between the
// two.
void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    auto list = sortedListeners("__keyboard");
    std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
    for (auto* base : list) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!live(l))
            continue;
        event->setCurrentTarget(l->getSceneGraphNode());
        callCopy(event->isPressed() ? l->onKeyPressed : l->onKeyReleased, event->getKeyCode(), event);
        if (event->isStopped())
            break;
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_)
        return;
    if (event->getType() == Event::Type::Touch) {
        // Touch events come through the touch entry points, which track fingers.
        auto* t = static_cast<EventTouch*>(event);
        // Each touch gets an `EventTouch` of its own in `dispatchTouch`. Stopping one touch thus
        // neither stops the others nor marks the event passed in here.
        for (Touch* touch : t->getTouches())
            dispatchTouch(t->getPhase(), touch);
        return;
    }
    ++dispatching_;
    if (event->getType() == Event::Type::Keyboard) {
        dispatchKeyboard(static_cast<EventKeyboard*>(event));
    } else {
        auto* custom = static_cast<EventCustom*>(event);
        auto list = sortedListeners(custom->getEventName());
        std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
        for (auto* base : list) {
            auto* l = static_cast<EventListenerCustom*>(base);
            if (!live(l))
                continue;
            event->setCurrentTarget(l->getSceneGraphNode());
            callCopy(l->onEvent, custom);
            if (event->isStopped())
                break;
        }
    }
    --dispatching_;
    flushPending();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    // The event lives on the stack for this one call, so a listener must not keep the pointer.
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

// --- fingers -----------------------------------------------------------------------------------------------------

EventDispatcher::Finger* EventDispatcher::findFinger(int64_t platformId) {
    for (auto& f : touches_)
        if (f.platformId == platformId)
            return &f;
    return nullptr;
}

// Gives the lowest number not in use: with touches 0 and 2 down, the next finger becomes 1.
int EventDispatcher::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(), [id](auto& f) { return f.touch->getId() == id; });
        if (!used)
            return id;
    }
}

void EventDispatcher::touchBegan(int64_t platformId, Vec2 location, Vec2 viewLocation) {
    // A second began for a finger that is already down is ignored, and its first touch carries on.
    if (findFinger(platformId))
        return;
    Ptr<Touch> touch(new Touch(freeTouchId(), location, viewLocation));
    touch->release(); // the Ptr holds the only reference
    touches_.push_back({platformId, touch});
    dispatchTouch(EventTouch::Phase::Began, touch.get());
}

void EventDispatcher::touchMoved(int64_t platformId, Vec2 location, Vec2 viewLocation) {
    if (Finger* f = findFinger(platformId)) {
        // Held locally because a callback may end this very finger, which removes the entry `f`
        // points to.
        Ptr<Touch> touch = f->touch;
        touch->moveTo(location, viewLocation);
        dispatchTouch(EventTouch::Phase::Moved, touch.get());
    }
}

void EventDispatcher::touchEnded(int64_t platformId, Vec2 location, Vec2 viewLocation) {
    Finger* f = findFinger(platformId);
    if (!f)
        return;
    Ptr<Touch> touch = f->touch;
    // Removed before the dispatch: inside the callbacks the finger is already up, and its id can
    // be given to a new touch. `f` must not be used after this line.
    std::erase_if(touches_, [&](auto& g) { return g.platformId == platformId; });
    // Moves the touch first, so listeners see the release position and the delta since the last
    // move.
    touch->moveTo(location, viewLocation);
    dispatchTouch(EventTouch::Phase::Ended, touch.get());
}

void EventDispatcher::touchCancelled(int64_t platformId) {
    Finger* f = findFinger(platformId);
    if (!f)
        return;
    Ptr<Touch> touch = f->touch;
    std::erase_if(touches_, [&](auto& g) { return g.platformId == platformId; });
    dispatchTouch(EventTouch::Phase::Cancelled, touch.get());
}

// Each `touchCancelled` removes its entry before running callbacks, so the list shrinks. The last
// entry is read anew on every pass because those callbacks may change the list.
void EventDispatcher::cancelAllTouches() {
    while (!touches_.empty())
        touchCancelled(touches_.back().platformId);
}

// Takes design coordinates and derives the frame position from them, then follows the same path as
// a real finger, including the checks for duplicate and unknown ids.
void EventDispatcher::injectTouch(EventTouch::Phase phase, int64_t platformId, Vec2 location) {
    Vec2 view = Director::getInstance().getView().designToFrame(location);
    switch (phase) {
    case EventTouch::Phase::Began: touchBegan(platformId, location, view); break;
    case EventTouch::Phase::Moved: touchMoved(platformId, location, view); break;
    case EventTouch::Phase::Ended: touchEnded(platformId, location, view); break;
    case EventTouch::Phase::Cancelled: touchCancelled(platformId); break;
    }
}

// Both phases run before this returns, with no tick in between, and at the same location, so the
// delta at the end is zero.
void EventDispatcher::injectTap(Vec2 location) {
    injectTouch(EventTouch::Phase::Began, kInjectedTouchId, location);
    injectTouch(EventTouch::Phase::Ended, kInjectedTouchId, location);
}

} // namespace eng
