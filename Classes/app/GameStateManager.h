#pragma once
// The game's scenes by game-state number: each state has a factory that builds a new scene, and switching to a
// state builds one and runs it, as the first scene or in place of the running one, optionally through a transition
// that may wrap or set up the new scene first.
//
// The manager does not track which state is shown (the current state stays -1); the console asks the running scene.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>
#include <map>

namespace eng {
class Scene;
}

namespace zq {

// The game states of the registry; the preload scene runs before any of them and has no number.
enum class GameState : int {
    Cover = 2,
    MainMap = 3,
    Game = 4,
    Loading = 5,
    Event = 6,
    DailyEvent = 7,
    Activity = 8,
    BlindBox = 9,
};

class GameStateManager : public SingletonT<GameStateManager> {
    friend class SingletonT<GameStateManager>;

public:
    using Factory = std::function<eng::Scene*()>;
    using Transition = std::function<eng::Scene*(eng::Scene*)>;

    // A second registration of a number replaces the first.
    void regiterGameState(int state, Factory factory);
    void regiterGameState(GameState state, Factory factory) { regiterGameState(static_cast<int>(state), factory); }
    bool hasGameState(int state) const { return factories_.count(state) != 0; }

    // False and nothing changes for an unknown state or a factory that builds nothing. Run first: true. Otherwise
    // true through a transition and, as the callers have always found it, false without one.
    bool setGameState(int state, bool runFirst, const Transition& transition);
    bool setGameState(GameState state, bool runFirst, const Transition& transition) {
        return setGameState(static_cast<int>(state), runFirst, transition);
    }

    // The state most recently switched to, for the console; -1 before the first switch.
    int lastState() const { return lastState_; }
    int getCurrentState() const { return currentState_; }
    // Forgets the factories (tests).
    void reset();

private:
    GameStateManager() = default;

    int currentState_ = -1;
    int lastState_ = -1;
    std::map<int, Factory> factories_;
};

} // namespace zq
