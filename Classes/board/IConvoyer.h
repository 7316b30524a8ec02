#pragma once
// A conveyor belt cell (290-297, 2900-2903): after each move it carries its cell's load one cell along the
// belt. The end-of-move phases and the idle arrows use only the operations below; the belt's own movement is the
// conveyor family's.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/Board.h"

class IConvoyer : public BoxSprite {
public:
    // Carries this belt's load to its next cell.
    virtual void run() = 0;
    // The cell the load goes to, as (row, column): a neighbour, or a portal's exit.
    virtual IntPos nextLocation() = 0;
    // The arrow's rotation when the belt leads into a portal.
    virtual float rotationForPortalEnter() const = 0;
};
