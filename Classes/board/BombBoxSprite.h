#pragma once
// The bomb, 70-75: clears a 3 x 3 square when it goes. Its look is a skeleton node whose idle pose is named by its
// colour ("redzhadan_stand" ... "purplezhadan_stand").
//
// Override still to come with the special piece rules: destroy() (the charger rule, once only, the shake and the
// ripple).

#include "Classes/board/ColorBoxSprite.h"

class BombBoxSprite : public ColorBoxSprite {
public:
    static BombBoxSprite* create() { return eng::createAutoreleased<BombBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void staticAnimation() override;
    // The idle animation of a bomb kind; empty for other kinds.
    static std::string standAnimationName(CandyAndTargetID kind);
};
