/*
 * Keeps the one shared set of scene slots, made on first use, and forwards each request to its
 * slot if that is filled; enterLevel alone reports an empty slot.
 */
#include "Classes/play/PlayScenes.h"

namespace play {

Scenes& scenes() {
    static Scenes slots;
    return slots;
}

void setGameState(State state) {
    if (scenes().setGameState)
        scenes().setGameState(state);
}

void enterToNextScene(std::function<void()> continuation, NextScene next) {
    if (scenes().enterToNextScene)
        scenes().enterToNextScene(std::move(continuation), next);
}

bool enterLevel(std::function<void()> made) {
    if (!scenes().enterLevel)
        return false;
    scenes().enterLevel(std::move(made));
    return true;
}

} // namespace play
