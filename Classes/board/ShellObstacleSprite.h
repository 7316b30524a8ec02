#pragma once
// A shell in the piece layer: the plain shell (410), the counted shell of timed levels (415) and the three time
// shells (416-418). It falls and swaps like a piece and one armed hit takes it; a time shell gives the level 5, 10
// or 15 seconds more as it goes, and the counted shell adds one to the level's shell count.

#include "Classes/board/BoxSprite.h"

class ShellObstacleSprite : public BoxSprite {
public:
    static ShellObstacleSprite* create() { return eng::createAutoreleased<ShellObstacleSprite>(); }
    // Seconds a time shell adds for each step above the counted shell (416 adds 5).
    static constexpr float kSecondsPerStep = 5.0f;

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
};
