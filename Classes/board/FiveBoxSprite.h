#pragma once
// The colour bomb, 80 It behaves as a colour piece in every other
// way; what it fires is the special rules' business, started by the board when it is removed with fire.
//
// Override still to come with the special piece rules:  swapped with a piece it clears that colour; with another colour
// bomb, the board.:destroy() (the charger rule, then once only).

#include "Classes/board/ColorBoxSprite.h"

class FiveBoxSprite : public ColorBoxSprite {
public:
    static FiveBoxSprite* create() { return eng::createAutoreleased<FiveBoxSprite>(); }
};
