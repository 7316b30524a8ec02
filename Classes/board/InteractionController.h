#pragma once
// Owns the six interactions of a level (the normal swap, the single, cross and colour hammers, the refresh and the
// exchange), switches between them by booster kind, and completes each finished one on the current board,
// recording moves and booster uses in the play record. The automation agent applies moves through `useProp` with
// an `Interaction`, which spends nothing.

#include "Classes/board/Interaction.h"
#include "Classes/data/ItemType.h"

#include <array>
#include <memory>

class BaseInteraction;
class LevelController;

class InteractionController {
public:
    static constexpr int kInteractionCount = 6;

    // A new controller with its six interactions.
    static std::unique_ptr<InteractionController> create(LevelController* level);
    ~InteractionController();

    // Selects the normal swap.
    void init();
    // Drops the normal swap reference.
    void dispose();
    // onExit on the current interaction, onEnter on the new one, which becomes current.
    void setInteraction(BaseInteraction* interaction);
    // 0 hammer, 1 cross, 2 colour, 4 refresh, 5 exchange, 10 normal swap; other values do nothing.
    void setInteraction(GamePropsType type);
    BaseInteraction* getCurrentInteraction() const { return current_; }
    // The current interaction's useProp.
    void useProp();
    void onInteractionComplete(const Interaction& done);
    // Applies a move or booster at once, spending nothing; the swap's accept value, 1 for boosters, 0 otherwise.
    int useProp(GamePropsType type, const Interaction& what);

    LevelController* getLevelController() const { return level_; }

private:
    explicit InteractionController(LevelController* level);

    LevelController* level_;
    BaseInteraction* current_ = nullptr;
    BaseInteraction* normalSwap_ = nullptr;
    std::array<std::unique_ptr<BaseInteraction>, kInteractionCount> interactions_;
};
