#pragma once
// The crown (100): it stays where it is and is collected when hit or when the box over it opens. A crown already
// going ignores further hits.

#include "Classes/board/BoxSprite.h"

class CrownBoxSprite : public BoxSprite {
public:
    static CrownBoxSprite* create() { return eng::createAutoreleased<CrownBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
};
