#pragma once
// The colour bomb, 80: swapped with a piece it clears every piece of that colour, with another colour bomb the
// whole board. It behaves as a colour piece in every other way; what it fires is the special rules' business,
// started by the board when it is removed with fire.

#include "Classes/board/ColorBoxSprite.h"

class FiveBoxSprite : public ColorBoxSprite {
public:
    static FiveBoxSprite* create() { return eng::createAutoreleased<FiveBoxSprite>(); }

    // Under a charger the charger takes the hit; otherwise once only.
    void destroy() override;
};
