#pragma once
// The treasure (30): it falls and swaps like a piece but never matches or breaks; it is collected only when it
// comes to rest on an exit cell. A hit anywhere else leaves it where it is.

#include "Classes/board/BoxSprite.h"

class TreasureBoxSprite : public BoxSprite {
public:
    static TreasureBoxSprite* create() { return eng::createAutoreleased<TreasureBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
};
