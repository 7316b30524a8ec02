#pragma once
// An elf (300-305): a colour piece that climbs against gravity one cell a move and loses the level when it
// escapes over the board's edge; a removed elf comes back as a new elf on the cell it was created on.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/Board.h"

class ElfBoxSprite : public BoxSprite {
public:
    // The first call records the current cell as the creation cell.
    virtual void initCreateCellData() = 0;
    // One climb step.
    virtual void run() = 0;
};
