/*
 * Breaks a honey pot and leaves honey on its cell. A hit that counts goes to `_legacy`, which lays
 * a new floor on an empty first layer, plays a splash over existing honey, and leaves any other
 * floor alone.
 */
#include "Classes/board/HoneyPotSprite.h"

#include "Classes/board/ObstacleHit.h"

namespace {

constexpr int kFloorLayer1 = 1;

} // namespace

bool HoneyPotSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void HoneyPotSprite::destroy() {
    if (!obstacle::takeArmedHit(*this))
        return;
    // Spills while the pot still has its board and position to pass on.
    _legacy(getBoard(), getRow(), getCol());
    setVisible(false);
    BoxSprite::destroy();
}

void HoneyPotSprite::_legacy(Board* board, int row, int column) {
    CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell)
        return;
    if (cell->floors[0] == 0) {
        _addHoneyFloor(board, row, column);
        return;
    }
    if (cell->floors[0] != kind::HoneyFloor)
        return;
    BoxSprite* splash = board->createBottomSprite(kind::HoneyFloor);
    if (!splash)
        return;
    splash->setPos(row, column);
    splash->setScale(BoxSprite::kPieceScale);
    // Only a splash: the honey under it stays, so it is not a honey floor cleared for the goal.
    splash->goalEligible = false;
    eng::Weak<Board> weak(board);
    // Destroying a honey floor zeroes the cell's floor word, so this writes the honey back once
    // the splash is removed. It must be set before `destroy` is called.
    splash->onRemoved = [weak, row, column] {
        if (Board* b = weak.get())
            if (CellInfo* c = b->getCellInfo(row, column))
                c->setBottomType(kind::HoneyFloor, kFloorLayer1);
    };
    splash->destroy();
}

void HoneyPotSprite::_addHoneyFloor(Board* board, int row, int column) {
    if (BoxSprite* honey = board->createBottomSprite(kind::HoneyFloor)) {
        honey->setPos(row, column);
        honey->setScale(BoxSprite::kPieceScale);
    }
    // The word is written even if no sprite was created.
    if (CellInfo* cell = board->getCellInfo(row, column))
        cell->setBottomType(kind::HoneyFloor, kFloorLayer1);
}
