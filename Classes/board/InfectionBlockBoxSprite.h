#pragma once
// An infection block (280): after a move with no rock broken it may turn a neighbouring piece into a
// rock.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

#include <vector>

class InfectionBlockBoxSprite : public BoxSprite {
public:
    // The pieces of the eight surrounding cells it could infect.
    virtual std::vector<BoxSprite*> getCanInfectBoxSprite() = 0;
};
