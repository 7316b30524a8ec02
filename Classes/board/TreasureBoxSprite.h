#pragma once
// The treasure (30): it falls and swaps like a piece but never matches or breaks; it is collected only when it
// comes to rest on an exit cell.
//
// Overrides still to come with the obstacle rules, each declared when it is defined: destroy().

#include "Classes/board/BoxSprite.h"

class TreasureBoxSprite : public BoxSprite {
public:
    static TreasureBoxSprite* create() { return eng::createAutoreleased<TreasureBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
};
