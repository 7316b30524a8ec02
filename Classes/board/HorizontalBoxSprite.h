#pragma once
// A striped piece that clears its row when it goes, 60-65. It behaves as a colour piece in every other
// way; what it fires is the special rules' business, started by the board when it is removed with fire.

#include "Classes/board/ColorBoxSprite.h"

class HorizontalBoxSprite : public ColorBoxSprite {
public:
    static HorizontalBoxSprite* create() { return eng::createAutoreleased<HorizontalBoxSprite>(); }

    // Once only, always with the first death variant.
    void destroy() override;
};
