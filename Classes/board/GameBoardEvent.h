#pragma once
// The events the board sends to whoever shows the level: a name, a text, and the kinds and world positions of the
// pieces concerned. Only "EVENT_STEP" and "EVENT_DROP_COMPOUND_EFFECTS" are sent today; the other names stay so that
// listeners written for them still build.

#include "Classes/board/CandyKind.h"

#include "engine/core/Types.h"
#include "engine/input/Event.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
class Node;
class EventListenerCustom;
} // namespace eng

class GameBoardEvent : public eng::EventCustom {
public:
    // A swap that made a run, and each piece turned special by the end-of-level bonus.
    static const std::string EVENT_STEP;
    static const std::string EVENT_ITEM_BROKEN;
    static const std::string EVENT_ITEM_BOMB;
    static const std::string EVENT_SWAP_SPECIAL_EFFECTS;
    static const std::string EVENT_SWAP_COMPOUND_EFFECTS;
    // Each special piece a match created.
    static const std::string EVENT_DROP_COMPOUND_EFFECTS;
    static const std::string EVENT_PROPS_TIP_FOR_STREAK_BEGAN;
    static const std::string EVENT_PROPS_TIP_FOR_STREAK_ENDED;
    static const std::string EVENT_PREV_PROPS;

    using Callback = std::function<void(GameBoardEvent*)>;

    explicit GameBoardEvent(const std::string& name) : eng::EventCustom(name) {}

    std::string text;
    std::vector<CandyAndTargetID> kinds;
    std::vector<eng::Vec2> positions;

    // Sends this event through the director's dispatcher.
    void dispatch();
    static void dispatch(const std::string& name);
    static void dispatch(const std::string& name, const std::string& text);

    // A listener that lives as long as the node's listeners do (scene-graph priority).
    static eng::EventListenerCustom* regist(eng::Node* node, const std::string& name, Callback callback);
    static void regist(eng::Node* node, std::initializer_list<std::string> names, const Callback& callback);
    // A listener of fixed priority, removed only by `cancel`.
    static eng::EventListenerCustom* regist(const std::string& name, Callback callback);
    static void cancel(const std::string& name);
};
