#pragma once
// The colour bomb's lightning: one node that plays the burst and holds the removals of the pieces the bomb hit.
// Each hit piece is lifted out of its layer with a crackle of lightning and waits; the burst's "boom" (or its end)
// removes them all at once, in the order they were hit.

#include "engine/scene/Node.h"

#include <functional>
#include <vector>

class Board;
class BoxSprite;

class BirdEffect : public eng::Node {
public:
    static BirdEffect* create() { return eng::createAutoreleased<BirdEffect>(); }

    // The burst: its sound, the skeleton "5xiao" with its particle; "boom" and the end both fire the queue.
    void show();
    // Lifts the piece over the board and queues its removal (score 50 each). The float is not used.
    void showLightning(Board* board, BoxSprite* piece, bool hideBirdLayer, float unused, bool backToLayer, int mode);
    // Runs every queued removal in order and empties the queue.
    void boom();

    std::size_t pending() const { return pending_.size(); }

private:
    std::vector<std::function<void()>> pending_;
};
