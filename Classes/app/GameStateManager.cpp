/*
 * Keeps the scene factories in a map by state number; `setGameState` builds the scene first, and
 * only then records the state and hands the scene to the director.
 */
#include "Classes/app/GameStateManager.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace zq {

void GameStateManager::regiterGameState(int state, Factory factory) {
    factories_[state] = std::move(factory);
}

bool GameStateManager::setGameState(int state, bool runFirst, const Transition& transition) {
    auto found = factories_.find(state);
    if (found == factories_.end() || !found->second)
        return false;
    eng::Scene* scene = found->second();
    if (!scene)
        return false;
    lastState_ = state;
    auto& director = eng::Director::getInstance();
    if (runFirst) {
        director.runWithScene(scene);
        return true;
    }
    if (transition) {
        eng::Scene* shown = transition(scene);
        // A transition that returns null does not lose the switch: the new scene is then shown
        // unwrapped.
        director.replaceScene(shown ? shown : scene);
        return true;
    }
    director.replaceScene(scene);
    return false;
}

void GameStateManager::reset() {
    factories_.clear();
    lastState_ = -1;
}

} // namespace zq
