#pragma once
// The mask (120): a one-hit cover. The piece under it cannot be swapped but still matches; the first hit on the
// cell takes the mask and clears its cover word, and the piece stays.

#include "Classes/board/BoxSprite.h"

class MaskBoxSprite : public BoxSprite {
public:
    static MaskBoxSprite* create() { return eng::createAutoreleased<MaskBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
};
