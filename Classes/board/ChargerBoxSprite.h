#pragma once
// A charger (cover 430) over a piece: hits on its cell charge it, and once full it turns plain candies of
// other kinds into its model kind.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

class ChargerBoxSprite : public BoxSprite {
public:
    // Takes the kind of the piece under it as its model kind.
    virtual void initWithCopyType(CandyAndTargetID kind) = 0;
    // Full: it has charge to release.
    virtual bool hasEnergesis() const = 0;
    // Releases its charge when full; true when it did.
    virtual bool energesis() = 0;
};
