// Clearing a board that has nothing left for the goals, before the level moves on to its next board: the covers
// and blocks still standing go, each layer as a hit of its own.
#include "Classes/board/Board.h"

namespace {

// A box or block never has more layers than this.
constexpr int kMaxLayers = 4;

// Breaks an obstacle layer by layer while its kind is above `last`, arming it before each hit; stops when a hit
// changes nothing.
void breakLayers(BoxSprite* piece, CandyAndTargetID last) {
    for (int i = 0; i < kMaxLayers && piece->getType() > last; ++i) {
        CandyAndTargetID before = piece->getType();
        piece->canBeTriggered = Board::cheakIsCanBeTriggerBoxSprite(before);
        piece->destroy();
        if (piece->getType() == before)
            break;
    }
}

} // namespace

bool Board::processNoTarget() {
    bool cleared = false;
    for (int i = 0; i < kCells; ++i) {
        int row = i / kSize, column = i % kSize;
        const CellInfo* cell = getCellInfo(row, column);
        if (!cell || cell->floors[1] == kind::FlipFloorDown)
            continue;
        BoxSprite* cover = getTop(row, column).first;
        // A charger never goes; reporting it would keep the level from ever moving on.
        if (cover && cover->getType() == kind::Charger)
            continue;
        if (cover) {
            cover->canBeTriggered = cheakIsCanBeTriggerBoxSprite(cover->getType());
            if (kind::isTreasureBox(cover->getType())) {
                breakLayers(cover, kind::TreasureBox);
                cover->canBeTriggered = true;
                cover->setState(BoxSprite::State::Removing);
            }
            cover->destroy();
            cleared = true;
            continue;
        }
        BoxSprite* piece = getCandy(row, column, false);
        if (piece && kind::isBlock(piece->getType())) {
            breakLayers(piece, kind::Block);
            piece->canBeTriggered = true;
            DeleteOptions options;
            options.score = DeleteOptions::kStepScore;
            options.dieSound = false;
            deleteBoxSprite(piece, options);
            cleared = true;
        }
    }
    return cleared;
}
