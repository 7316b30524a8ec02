#pragma once
// A striped piece that clears its column when it goes, 50-55. It behaves as a colour piece in every other
// way; what it fires is the special rules' business, started by the board when it is removed with fire.

#include "Classes/board/ColorBoxSprite.h"

class VerticalBoxSprite : public ColorBoxSprite {
public:
    static VerticalBoxSprite* create() { return eng::createAutoreleased<VerticalBoxSprite>(); }

    // Once only, always with the first death variant.
    void destroy() override;
};
