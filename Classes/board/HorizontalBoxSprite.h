#pragma once
// A striped piece that clears its row when it goes, 60-65. It behaves as a colour piece in every other
// way; what it fires is the special rules' business, started by the board when it is removed with fire.
//
// Override still to come with the special piece rules: destroy() (once only; no random death variant).

#include "Classes/board/ColorBoxSprite.h"

class HorizontalBoxSprite : public ColorBoxSprite {
public:
    static HorizontalBoxSprite* create() { return eng::createAutoreleased<HorizontalBoxSprite>(); }
};
