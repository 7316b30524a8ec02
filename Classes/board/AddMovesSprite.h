#pragma once
// The extra-moves piece (92): an obstacle that gives the level three moves when it is removed (a match next to it,
// an effect), unless the level has already finished. A copy of it flies to the moves counter of the play form.

#include "Classes/board/BoxSprite.h"

class AddMovesSprite : public BoxSprite {
public:
    static constexpr int kMoves = 3;
    static constexpr const char* kCounterElement = "tb7";
    static constexpr const char* kArrivalParticle = "+3";

    static AddMovesSprite* create() { return eng::createAutoreleased<AddMovesSprite>(); }

    // The piece is always made with its flag on.
    bool initWithType(CandyAndTargetID kind) override { return initWithType(kind, true); }
    virtual bool initWithType(CandyAndTargetID kind, bool flag);
    bool isBreakable() const override { return true; }
    void destroy() override;
    // The three moves, and the copy's flight to the counter when the play form shows one.
    void fly();
};
