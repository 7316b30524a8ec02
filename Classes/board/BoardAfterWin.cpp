// After the last goal is reached the special pieces left on the board are fired, one removal each, cell by cell.
#include "Classes/board/Board.h"

void Board::processAfterWin() {
    bool fired = false;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            if (!cell || cell->covers[0] == kind::Charger || cell->floors[1] == kind::FlipFloorDown)
                continue;
            BoxSprite* p = getCandy(row, column, false);
            if (p && kind::isSpecial(p->getType())) {
                deleteBoxSprite(p, DeleteOptions{});
                fired = true;
            }
        }
    if (!fired)
        setRunning(false, kRunBooster);
}
