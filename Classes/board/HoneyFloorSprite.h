#pragma once
// A honey floor (151) in the first floor layer, spilled by honey pots or laid by the level. One hit clears it and
// its floor word; under a charger the charger takes the hit instead.

#include "Classes/board/BoxSprite.h"

class HoneyFloorSprite : public BoxSprite {
public:
    static HoneyFloorSprite* create() { return eng::createAutoreleased<HoneyFloorSprite>(); }

    void destroy() override;
};
