#pragma once
// A tile of the explore road (460-471, 480-489), on the second floor of its cell. It only shows the way: the
// explore character reads the step out of her cell from its kind (see ExploreGirlSprite::roadStep). Nothing breaks
// it.

#include "Classes/board/BoxSprite.h"

class ExploreRoadSprite : public BoxSprite {
public:
    static ExploreRoadSprite* create() { return eng::createAutoreleased<ExploreRoadSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
};
