#pragma once
// How the level's dialogs leave for another scene. The scenes and the game states live in the application, above
// this folder, so the application fills these slots at start-up; an empty slot does nothing, which is what a test
// of a dialog wants.

#include <functional>

namespace play {

// The game states the level's dialogs switch to.
enum class State : int { Map = 3, Game = 4, Event = 6, DailyEvent = 7, Activity = 8, BlindBox = 9 };
// What the loading scene shows of the scene being entered.
enum class NextScene : int { None = 0, Map = 1, Level = 2 };

struct Scenes {
    // Switches to a game state at once, without a transition.
    std::function<void(State)> setGameState;
    // Passes through the loading scene, then runs the continuation.
    std::function<void(std::function<void()>, NextScene)> enterToNextScene;
    // Switches straight to the level's scene (the automation agent); made runs once the scene is built.
    std::function<void(std::function<void()> made)> enterLevel;
};

Scenes& scenes();
void setGameState(State state);
void enterToNextScene(std::function<void()> continuation, NextScene next);
// False, and nothing happens, while no application has filled the slot.
bool enterLevel(std::function<void()> made);

} // namespace play
