#pragma once
// The colour bomb's burst: a node that holds the pieces its rays have struck until its animation bursts, then
// removes them all at once (each scores 50 and fires its own effect).

#include "engine/scene/Node.h"

#include <functional>
#include <vector>

class Board;
class BoxSprite;

class BirdEffect : public eng::Node {
public:
    static BirdEffect* create();

    // Plays the burst animation; its "boom" (or its end) removes the struck pieces.
    void show();
    // Holds a struck piece over the board until the burst. The time is not used. hideBirdLayer: this is the last
    // piece of the strike, whose removal also hides the dark layer. mode: the removal mode (a butterfly flies).
    void showLightning(Board* board, BoxSprite* piece, bool hideBirdLayer, float time, bool backToLayer, int mode);
    // Removes every piece queued so far, in queue order.
    void boom();

private:
    std::vector<std::function<void()>> pending_;
};
