#pragma once
// One way the player's touches act on the board: the normal swap or one of the five boosters. The interaction
// controller switches between them; each waits for its touches, then completes through the controller.

#include "engine/core/Types.h"

class LevelController;
class InteractionController;

class BaseInteraction {
public:
    BaseInteraction(LevelController* level, InteractionController* owner) : level_(level), owner_(owner) {}
    virtual ~BaseInteraction() = default;
    BaseInteraction(const BaseInteraction&) = delete;
    BaseInteraction& operator=(const BaseInteraction&) = delete;

    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void handleComplete() = 0;
    virtual void handleTouchBegin(const eng::Vec2& point) = 0;
    virtual void handleTouchMove(const eng::Vec2&) {}
    virtual void handleTouchEnd(const eng::Vec2&) {}
    // The play screen's confirm button.
    virtual void useProp() {}

protected:
    LevelController* level_;
    InteractionController* owner_;
};
