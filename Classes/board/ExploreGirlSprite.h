#pragma once
// The explore character (440): energy pieces collected make her walk her road toward the gift.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

#include <functional>

class ExploreGirlSprite : public BoxSprite {
public:
    // Her idle timer, once a frame.
    virtual void doYield(float dt) = 0;
    // Walks up to `steps` cells; `done` gets the steps she took.
    virtual void run(int steps, std::function<void(int)> done) = 0;
};
