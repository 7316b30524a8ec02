#pragma once
// The golden floor (130): the floor a golden-floor marker (131) grows into when the piece standing on the marked cell
// is removed with its floor hit. It only lies there and counts for the paving goal; nothing breaks it. Its look is
// an animation player, and when it grows it plays its element's second animation, the appearing one, while the
// level waits a moment.

#include "Classes/board/BoxSprite.h"

class GoldenFloorBoxSprite : public BoxSprite {
public:
    // The level waits this long for the floor to appear.
    static constexpr float kOpenHold = 0.3f;

    static GoldenFloorBoxSprite* create() { return eng::createAutoreleased<GoldenFloorBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void playOpenEffect() override;
};
