#pragma once
// An ice floor (40) in the second floor layer. One hit breaks it, clearing its floor word and telling the board
// that ice broke this move. After a move in which none broke, one ice spreads to a neighbour whose piece can move,
// and the ice goal grows with it.

#include "Classes/board/BoxSprite.h"

class IceBoxSprite : public BoxSprite {
public:
    static IceBoxSprite* create() { return eng::createAutoreleased<IceBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
    // A new ice plays its appearing animation once.
    void playOpenEffect() override;
    // Spreads once, to the first neighbour (up, down, right, left) with no second floor, no charger over it and a
    // piece that can move; true when it did.
    virtual bool makeIceNeighbour();
};
