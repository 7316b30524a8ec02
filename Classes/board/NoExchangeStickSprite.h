#pragma once
// A no-exchange stick (200-214) on one or more sides of a cell, in the second cover layer: no swap crosses a side
// it stands on (the board asks the cell's cover word). Nothing breaks a stick.

#include "Classes/board/BoxSprite.h"

class NoExchangeStickSprite : public BoxSprite {
public:
    static NoExchangeStickSprite* create() { return eng::createAutoreleased<NoExchangeStickSprite>(); }

    void destroy() override { setState(State::Idle); }
};
