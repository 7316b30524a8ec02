#pragma once
// A dyeing floor (160-165, colour kind - 159): once a move it recolours the piece standing on it to its own colour,
// keeping the piece's type (a plain piece stays plain, a stripe a stripe, a bomb a bomb, a butterfly a butterfly,
// an explore energy candy one). The old piece is swapped out silently, with no score, sound or goal count: the
// floor takes it into its skeleton's slot, plays "show1", trades it there for the new kind, plays "show2" and puts
// the new piece back on the board. The running marker "Dyeing" keeps the board busy meanwhile. A piece already of
// the floor's colour is dyed all the same. Nothing breaks the floor.

#include "Classes/board/BoxSprite.h"

class DyeingFloorSprite : public BoxSprite {
public:
    static constexpr const char* kRunDyeing = "Dyeing";
    static constexpr const char* kTakeIn = "show1";
    static constexpr const char* kGiveBack = "show2";
    static constexpr const char* kSound = "sounds/battle_ranse.mp3";

    static DyeingFloorSprite* create() { return eng::createAutoreleased<DyeingFloorSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override {}
    // One move's recolouring.
    virtual void run();

    // The kind a piece of `piece` becomes on a floor of `floor`; 0 when the floor leaves it alone.
    static CandyAndTargetID dyedKind(CandyAndTargetID piece, CandyAndTargetID floor);

private:
    void takeIn(BoxSprite* piece, CandyAndTargetID dyed);
    void trade(CandyAndTargetID dyed);
    void giveBack();
};
