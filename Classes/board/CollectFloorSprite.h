#pragma once
// A collect floor (170-175, colour kind - 169): once a move it takes in the piece of its colour standing on it. A
// plain piece is removed as collected by the floor, so it still counts for the goals of a collect-floor level; a
// stripe or a bomb of its colour is removed by the board and fires. Each collection plays the floor's death
// animation over it as a flash and a sound; the floor itself stays until the goal of its colour is complete, when
// the board shrinks it away. Nothing breaks it, and it shows no death effect of its own.

#include "Classes/board/BoxSprite.h"

class CollectFloorSprite : public BoxSprite {
public:
    static constexpr float kHideDelay = 0.6f;
    static constexpr int kFlashZ = 8;
    static constexpr const char* kSound = "sounds/battle_collected.mp3";

    static CollectFloorSprite* create() { return eng::createAutoreleased<CollectFloorSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // One pass of its collection; true when it took a piece in.
    virtual bool run();

private:
    void showCollected();
};
