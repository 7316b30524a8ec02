#pragma once
// The colour bomb, 80: swapped with a piece it clears every piece of that colour, with another colour bomb the
// whole board. It behaves as a colour piece in every other way; what it fires is the special rules' business,
// started by the board when it is removed with fire.
//
// Override still to come with the special piece rules: destroy() (the charger rule, then once only).

#include "Classes/board/ColorBoxSprite.h"

class FiveBoxSprite : public ColorBoxSprite {
public:
    static FiveBoxSprite* create() { return eng::createAutoreleased<FiveBoxSprite>(); }
};
