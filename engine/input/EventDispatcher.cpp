#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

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
EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> cb) {
    auto* l = new EventListenerCustom(name, std::move(cb));
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() = default;

namespace {
bool nodeIsUnder(const Node* n, const Node* root) {
    for (; n; n = n->getParent())
        if (n == root)
            return true;
    return false;
}
} // namespace

void EventDispatcher::addListener(EventListener* listener) {
    listener->setRegistered(true);
    listener->setSequence(++seq_);
    if (dispatching_ > 0)
        toAdd_.emplace_back(listener);
    else
        listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered())
        return;
    listener->setSceneGraphNode(node);
    listener->setFixedPriority(0);
    listener->setPaused(!node->isRunning());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->isRegistered() || priority == 0)
        return;
    listener->setSceneGraphNode(nullptr);
    listener->setFixedPriority(priority);
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(name, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener)
        return;
    listener->setRegistered(false);
    listener->setSceneGraphNode(nullptr);
    if (dispatching_ == 0)
        flushPending();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list) {
            Node* owner = l->getSceneGraphNode();
            if (owner && (owner == node || (recursive && nodeIsUnder(owner, node)))) {
                l->setRegistered(false);
                l->setSceneGraphNode(nullptr);
            }
        }
    if (dispatching_ == 0)
        flushPending();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l->getType() == EventListener::Type::Custom && l->getListenerId() == name)
                l->setRegistered(false);
    if (dispatching_ == 0)
        flushPending();
}

void EventDispatcher::removeAllListeners() {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list) {
            l->setRegistered(false);
            l->setSceneGraphNode(nullptr);
        }
    if (dispatching_ == 0)
        flushPending();
}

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

bool EventDispatcher::hasEventListener(const std::string& id) const {
    for (auto* list : {&listeners_, &toAdd_})
        for (auto& l : *list)
            if (l->isRegistered() && l->getListenerId() == id)
                return true;
    return false;
}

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
    for (auto& l : listeners_)
        if (l->isRegistered() && l->getListenerId() == id)
            out.push_back(l.get());
    std::stable_sort(out.begin(), out.end(), [](EventListener* a, EventListener* b) {
        auto rank = [](EventListener* l) { return l->getSceneGraphNode() ? 0 : (l->getFixedPriority() < 0 ? -1 : 1); };
        int ra = rank(a), rb = rank(b);
        if (ra != rb)
            return ra < rb;
        if (ra == 0)
            return a->getSceneGraphNode()->getVisitOrder() > b->getSceneGraphNode()->getVisitOrder();
        if (a->getFixedPriority() != b->getFixedPriority())
            return a->getFixedPriority() < b->getFixedPriority();
        return a->getSequence() < b->getSequence();
    });
    return out;
}

namespace {
bool live(EventListener* l) {
    return l->isRegistered() && l->isEnabled() && !l->isPaused();
}
} // namespace

void EventDispatcher::dispatchTouch(EventTouch::Phase phase, Touch* touch) {
    if (!enabled_)
        return;
    Ptr<Touch> keepTouch(touch);
    ++dispatching_;
    EventTouch event(phase, {touch});
    bool swallowed = false;
    std::vector<Ptr<EventListener>> keep;
    auto oneByOne = sortedListeners("__touch_one_by_one");
    for (auto* l : oneByOne)
        keep.emplace_back(l);
    for (auto* base : oneByOne) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        auto& claimed = l->claimedTouches();
        bool isClaimed = std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
        if (phase == EventTouch::Phase::Began) {
            if (!live(l) || !l->onTouchBegan)
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            if (l->onTouchBegan(touch, &event)) {
                if (l->isRegistered())
                    claimed.push_back(touch);
                if (l->isSwallowTouches())
                    swallowed = true;
            }
        } else {
            if (!isClaimed)
                continue;
            if (phase != EventTouch::Phase::Moved)
                std::erase(claimed, touch);
            if (!l->isRegistered())
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            auto& fn = phase == EventTouch::Phase::Moved   ? l->onTouchMoved
                       : phase == EventTouch::Phase::Ended ? l->onTouchEnded
                                                           : l->onTouchCancelled;
            if (fn) {
                auto call = fn;
                call(touch, &event);
            }
            if (l->isSwallowTouches())
                swallowed = true;
        }
        if (swallowed || event.isStopped())
            break;
    }
    if (!swallowed && !event.isStopped()) {
        auto all = sortedListeners("__touch_all_at_once");
        for (auto* l : all)
            keep.emplace_back(l);
        for (auto* base : all) {
            auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
            if (!live(l))
                continue;
            event.setCurrentTarget(l->getSceneGraphNode());
            auto& fn = phase == EventTouch::Phase::Began   ? l->onTouchesBegan
                       : phase == EventTouch::Phase::Moved ? l->onTouchesMoved
                       : phase == EventTouch::Phase::Ended ? l->onTouchesEnded
                                                           : l->onTouchesCancelled;
            if (fn) {
                auto call = fn;
                call(event.getTouches(), &event);
            }
            if (event.isStopped())
                break;
        }
    }
    --dispatching_;
    flushPending();
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    auto list = sortedListeners("__keyboard");
    std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
    for (auto* base : list) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!live(l))
            continue;
        event->setCurrentTarget(l->getSceneGraphNode());
        auto fn = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (fn)
            fn(event->getKeyCode(), event);
        if (event->isStopped())
            break;
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !enabled_)
        return;
    ++dispatching_;
    switch (event->getType()) {
    case Event::Type::Keyboard: dispatchKeyboard(static_cast<EventKeyboard*>(event)); break;
    case Event::Type::Custom: {
        auto* custom = static_cast<EventCustom*>(event);
        auto list = sortedListeners(custom->getEventName());
        std::vector<Ptr<EventListener>> keep(list.begin(), list.end());
        for (auto* base : list) {
            auto* l = static_cast<EventListenerCustom*>(base);
            if (!live(l) || !l->onEvent)
                continue;
            event->setCurrentTarget(l->getSceneGraphNode());
            auto fn = l->onEvent;
            fn(custom);
            if (event->isStopped())
                break;
        }
        break;
    }
    case Event::Type::Touch: {
        // Touch events come through the touch entry points, which track fingers.
        auto* t = static_cast<EventTouch*>(event);
        --dispatching_;
        for (Touch* touch : t->getTouches())
            dispatchTouch(t->getPhase(), touch);
        return;
    }
    }
    --dispatching_;
    flushPending();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

void EventDispatcher::touchBegan(int id, Vec2 location, Vec2 viewLocation) {
    for (auto& t : touches_)
        if (t->getId() == id)
            return; // a finger that is already down
    auto* touch = new Touch(id, location, viewLocation);
    touches_.emplace_back(touch);
    touch->release();
    dispatchTouch(EventTouch::Phase::Began, touch);
}

void EventDispatcher::touchMoved(int id, Vec2 location, Vec2 viewLocation) {
    for (auto& t : touches_)
        if (t->getId() == id) {
            t->moveTo(location, viewLocation);
            dispatchTouch(EventTouch::Phase::Moved, t.get());
            return;
        }
}

void EventDispatcher::touchEnded(int id, Vec2 location, Vec2 viewLocation) {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i]->getId() == id) {
            Ptr<Touch> t = touches_[i];
            touches_.erase(touches_.begin() + static_cast<long>(i));
            t->moveTo(location, viewLocation);
            dispatchTouch(EventTouch::Phase::Ended, t.get());
            return;
        }
}

void EventDispatcher::touchCancelled(int id) {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i]->getId() == id) {
            Ptr<Touch> t = touches_[i];
            touches_.erase(touches_.begin() + static_cast<long>(i));
            dispatchTouch(EventTouch::Phase::Cancelled, t.get());
            return;
        }
}

void EventDispatcher::cancelAllTouches() {
    while (!touches_.empty())
        touchCancelled(touches_.back()->getId());
}

} // namespace eng
