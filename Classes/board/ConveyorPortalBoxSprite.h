#pragma once
// A portal mark (500 entrance, 501 exit) on a belt cell: it only shows where a belt's load goes into the portal and
// where it comes out. It lies in the board's portal layer, in no list, and turns its animation to the belt under it
// (a cell without a belt leaves it unturned). The cells' portal links, not the marks, carry the load.

#include "Classes/board/BoxSprite.h"

class ConveyorPortalBoxSprite : public BoxSprite {
public:
    static ConveyorPortalBoxSprite* create() { return eng::createAutoreleased<ConveyorPortalBoxSprite>(); }

    // The mark turns its animation only, so its unturned still frame is hidden under it.
    bool initWithType(CandyAndTargetID kind) override;
    void setPos(int row, int column) override;
};
