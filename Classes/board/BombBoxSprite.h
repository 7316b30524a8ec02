#pragma once
// The bomb, 70-75: clears a 3 x 3 square when it goes. Its look is a skeleton node whose idle pose is named by its
// colour ("redzhadan_stand" ... "purplezhadan_stand").

#include "Classes/board/ColorBoxSprite.h"

class BombBoxSprite : public ColorBoxSprite {
public:
    static BombBoxSprite* create() { return eng::createAutoreleased<BombBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void staticAnimation() override;
    // Once only; a blast shown on screen shakes the scene and ripples the pieces around it.
    void destroy() override;
    // The idle animation of a bomb kind; empty for other kinds.
    static std::string standAnimationName(CandyAndTargetID kind);
};
