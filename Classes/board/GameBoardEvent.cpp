/*
 * Connects senders and listeners of board events through the director's dispatcher. The static
 * `dispatch` forms build an event and send it, while both kinds of `regist` wrap the callback in
 * the same type-checking listener and differ only in the priority they are added with. Events are
 * matched by name, so sender and listener must use the same string.
 */
#include "Classes/board/GameBoardEvent.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kFixedPriority = 1;

eng::EventDispatcher& dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}

// Other custom events may share a name; only ours reach the callback.
eng::EventListenerCustom* makeListener(const std::string& name, GameBoardEvent::Callback callback) {
    // The callback is moved into the listener's own lambda, so the caller's copy need not outlive
    // the call. An event of another class fails the cast and is dropped silently.
    return eng::EventListenerCustom::create(name, [callback = std::move(callback)](eng::EventCustom* event) {
        if (auto* ours = dynamic_cast<GameBoardEvent*>(event))
            callback(ours);
    });
}

} // namespace

const std::string GameBoardEvent::EVENT_STEP = "EVENT_STEP";
const std::string GameBoardEvent::EVENT_ITEM_BROKEN = "EVENT_ITEM_BROKEN";
const std::string GameBoardEvent::EVENT_ITEM_BOMB = "EVENT_ITEM_BOMB";
const std::string GameBoardEvent::EVENT_SWAP_SPECIAL_EFFECTS = "EVENT_SWAP_SPECIAL_EFFECTS";
const std::string GameBoardEvent::EVENT_SWAP_COMPOUND_EFFECTS = "EVENT_SWAP_COMPOUND_EFFECTS";
const std::string GameBoardEvent::EVENT_DROP_COMPOUND_EFFECTS = "EVENT_DROP_COMPOUND_EFFECTS";
const std::string GameBoardEvent::EVENT_PROPS_TIP_FOR_STREAK_BEGAN = "EVENT_PROPS_TIP_FOR_STREAK_BEGAN";
const std::string GameBoardEvent::EVENT_PROPS_TIP_FOR_STREAK_ENDED = "EVENT_PROPS_TIP_FOR_STREAK_ENDED";
const std::string GameBoardEvent::EVENT_PREV_PROPS = "EVENT_PREV_PROPS";

void GameBoardEvent::dispatch() {
    dispatcher().dispatchEvent(this);
}

// The event lives on this call's stack, so a callback must not keep the pointer it receives. Kinds
// and positions stay empty; a sender that needs them fills its own event and calls the member
// `dispatch`.
void GameBoardEvent::dispatch(const std::string& name) {
    GameBoardEvent event(name);
    event.dispatch();
}

void GameBoardEvent::dispatch(const std::string& name, const std::string& text) {
    GameBoardEvent event(name);
    event.text = text;
    event.dispatch();
}

eng::EventListenerCustom* GameBoardEvent::regist(eng::Node* node, const std::string& name, Callback callback) {
    auto* listener = makeListener(name, std::move(callback));
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

// Each name gets its own listener with its own copy of the callback. The listeners are not
// returned, so a caller that needs one must register that name singly.
void GameBoardEvent::regist(eng::Node* node, std::initializer_list<std::string> names, const Callback& callback) {
    for (const auto& name : names)
        regist(node, name, callback);
}

eng::EventListenerCustom* GameBoardEvent::regist(const std::string& name, Callback callback) {
    auto* listener = makeListener(name, std::move(callback));
    dispatcher().addEventListenerWithFixedPriority(listener, kFixedPriority);
    return listener;
}

// Works by name alone, so it cannot single out one listener among several registered for the same
// event.
void GameBoardEvent::cancel(const std::string& name) {
    dispatcher().removeCustomEventListeners(name);
}
