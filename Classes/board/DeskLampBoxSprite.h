#pragma once
// A desk lamp (250): an armed hit lights it, and a lit lamp takes no more hits. Lamps go out only together: once
// every lamp of the board is lit, the lamp phase breaks them all, which is what the lamp goal counts.
//
// Its skeleton look rests on its stand animation, lights with "show_01" and then rests on "stand_02", and breaks
// with "dead_01".

#include "Classes/board/BoxSprite.h"

class DeskLampBoxSprite : public BoxSprite {
public:
    static constexpr const char* kLightClip = "show_01";
    static constexpr const char* kLitClip = "stand_02";
    static constexpr const char* kBreakClip = "dead_01";

    static DeskLampBoxSprite* create() { return eng::createAutoreleased<DeskLampBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // Unarmed: nothing. The first armed hit lights it; an armed hit on a lit lamp (the lamp phase) breaks it.
    void destroy() override;
    bool isLit() const override { return lit_ != 0; }

private:
    int32_t lit_ = 0;
};
