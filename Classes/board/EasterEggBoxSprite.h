#pragma once
// An easter egg (240-245): a colour piece that hatches a new piece on its cell when it is removed. The level's egg
// table gives the kinds it may hatch with their weights (a colour-bearing kind in a random colour of the level);
// without one it hatches a random plain colour. The hatched piece pops up from 0.3 to 0.8, a little larger than a
// piece at rest, and keeps that size until its next swap.

#include "Classes/board/ColorBoxSprite.h"

class EasterEggBoxSprite : public ColorBoxSprite {
public:
    static constexpr float kHatchStart = 0.3f;
    static constexpr float kHatchedScale = 0.8f;
    static constexpr float kHatchSeconds = 0.3f;

    static EasterEggBoxSprite* create() { return eng::createAutoreleased<EasterEggBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // Hatches, then goes as a colour piece; under a charger the charger takes the hit and nothing hatches.
    void destroy() override;
    // The kind the egg hatches, drawn from the level's generator.
    CandyAndTargetID hatchKind() const;

private:
    void hatch();
};
