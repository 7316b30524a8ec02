#pragma once
// A desk lamp (250): the first armed hit lights it; lamps break only once every lamp of the board is
// lit.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class DeskLampBoxSprite : public BoxSprite {
public:
    bool isLit() const override = 0;
};
