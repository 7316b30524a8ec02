#pragma once
// A rock (90) in the piece layer: it never moves and one armed hit breaks it, telling the board that a rock broke
// this move. After a move in which none broke, one rock spreads over a neighbouring coloured piece (the board's
// rock phase picks which rock), and the rock goal grows with it, so the goal always tracks the rocks present.

#include "Classes/board/BoxSprite.h"

class RockBoxSprite : public BoxSprite {
public:
    static RockBoxSprite* create() { return eng::createAutoreleased<RockBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
    // A new rock grows into its cell from half size.
    void playOpenEffect() override;
    // Spreads once, over the first neighbour (up, down, left, right) holding a coloured piece with no cover and
    // no face-down flip floor; true when it did.
    virtual bool makeRockNeighbour();
};
