#pragma once
// A striped piece that clears its column when it goes, 50-55. It behaves as a colour piece in every other
// way; what it fires is the special rules' business, started by the board when it is removed with fire.
//
// Override still to come with the special piece rules: destroy() (once only; no random death variant).

#include "Classes/board/ColorBoxSprite.h"

class VerticalBoxSprite : public ColorBoxSprite {
public:
    static VerticalBoxSprite* create() { return eng::createAutoreleased<VerticalBoxSprite>(); }
};
