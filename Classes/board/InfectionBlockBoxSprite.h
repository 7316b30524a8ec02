#pragma once
// An infection block (280): nothing hits it, it never moves and never falls. After a move with no rock broken the
// board's rock phase gathers the pieces all infection blocks could infect and turns one of them into a rock; only
// when none can be infected does a rock spread instead.

#include "Classes/board/BoxSprite.h"

#include <vector>

class InfectionBlockBoxSprite : public BoxSprite {
public:
    static InfectionBlockBoxSprite* create() { return eng::createAutoreleased<InfectionBlockBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    bool isDropable() const override { return false; }
    // Hits leave it as it is.
    void destroy() override;
    // The coloured pieces of the eight cells around it that have no cover and no face-down flip floor, row by
    // row from the one below.
    virtual std::vector<BoxSprite*> getCanInfectBoxSprite();
};
