#pragma once
// A change-colour ball (190-195): a colour piece whose colour the board draws anew after every move, so that no
// run forms anywhere (the ball phase). It matches, falls and goes like any candy of its colour.

#include "Classes/board/ColorBoxSprite.h"

class ChanegColorBallSprite : public ColorBoxSprite {
public:
    static ChanegColorBallSprite* create() { return eng::createAutoreleased<ChanegColorBallSprite>(); }

    // Under a charger the charger takes the hit; a second removal while it goes does nothing.
    void destroy() override;
};
