#pragma once
// One way the player's touches act on the board: the normal swap or one of the five boosters. The interaction
// controller switches between them; each waits for its touches, then completes through the controller.

#include "engine/core/Types.h"

class Board;
class BoxSprite;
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
    // The board the level plays now; null before the level has one.
    Board* board() const;
    // Input is taken only on an idle board, outside the level's delay and before the victory; `swap` also needs
    // every running marker down.
    bool inputAllowed(bool swap) const;
    // The first piece of the board's pieces whose box holds the board point.
    BoxSprite* pieceAt(const eng::Vec2& point) const;

    LevelController* level_;
    InteractionController* owner_;
};
