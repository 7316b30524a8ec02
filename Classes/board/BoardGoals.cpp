// The goals as a board sees them: whether anything that could still count is left on it, the target cell, and the
// display copies of a kind for the goal icons.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PieceFactory.h"

namespace {

// Goals a board can still feed only through a piece of that very kind.
bool isPieceGoal(CandyAndTargetID g) {
    return kind::isColourBearing(g);
}

// Something in this cell may still count for goal g.
bool cellFeeds(const Board& board, const CellInfo& cell, int row, int column, CandyAndTargetID g) {
    if (kind::isWood(g) && kind::isWood(cell.floors[0]))
        return true;
    if (g == kind::Ice && cell.floors[1] == kind::Ice)
        return true;
    if (g == kind::HoneyFloor && cell.floors[0] == kind::HoneyFloor)
        return true;
    if (g == kind::Rock && cell.covers[0] == kind::Rock)
        return true;
    BoxSprite* piece = board.getCandy(row, column, false);
    if (piece && (piece->getType() == g || (g == kind::HoneyFloor && piece->getType() == kind::HoneyPot)))
        return true;
    if (piece)
        return false;
    // A charger copies the kind of the piece it holds; a box holds its piece in its slot.
    BoxSprite* top = board.getTop(row, column).first;
    bool holder = cell.covers[0] == kind::Charger || kind::isTreasureBox(cell.covers[0]);
    BoxSprite* held = holder && top ? top->getSlotCandy() : nullptr;
    return held && held->getType() == g;
}

} // namespace

bool Board::isNoTarget() {
    if (!controller_)
        return true;
    for (const Target& goal : controller_->getTargets()) {
        CandyAndTargetID g = goal.kind;
        for (int i = 0; i < kCells; ++i) {
            int row = i / kSize, column = i % kSize;
            const CellInfo* cell = getCellInfo(row, column);
            if (g == kind::GoldenFloor) {
                // A no-cell is never paved, so a paving goal never runs out on such a board.
                if (!cell || cell->noCell || cell->floors[1] != kind::GoldenFloor)
                    return false;
                continue;
            }
            if (!cell || cell->noCell)
                continue;
            if (isPieceGoal(g)) {
                BoxSprite* piece = getCandy(row, column, false);
                if (piece && piece->getType() == g)
                    return false;
                continue;
            }
            if (cellFeeds(*this, *cell, row, column, g))
                return false;
        }
    }
    return true;
}

bool Board::isAllowFindType(CandyAndTargetID k) {
    return k != kind::Treasure && k != kind::ColourBomb && k != kind::Infection;
}

void Board::setTargetData(BoxSprite* piece) {
    targetData_ = piece ? IntPos{piece->getRow(), piece->getCol()} : IntPos{-1, -1};
}

eng::Sprite* Board::createAllTargetCopySprite(CandyAndTargetID k) {
    using Layer = PieceFactory::Layer;
    if (k == kind::RandomColour) {
        k = controller_ ? controller_->getLevel().getRandNormalColorId(controller_->random) : 0;
        if (k == kind::RandomColour)
            return nullptr;
    }
    if (k == kind::GoldenFloor && controller_) {
        controller_->onCandyAcquired(kind::GoldenFloor);
        BoardHost::current().updateTargetInfo();
    }
    // Floors, covers and pieces each come from their own table; a copy is never enrolled on the board.
    Layer layer = Layer::Piece;
    if (kind::isWood(k) || k == kind::Ice || k == kind::GoldenFloor || k == kind::HoneyFloor || kind::isExploreRoad(k))
        layer = Layer::Bottom;
    else if (kind::isTreasureBox(k) || k == kind::Mask)
        layer = Layer::Top;
    else if (!(kind::isColourBearing(k) || k == kind::Treasure || k == kind::ColourBomb || kind::isBlock(k) ||
               kind::isShell(k) || k == kind::ExtraMoves || k == kind::Crown || k == kind::Rock ||
               k == kind::ExploreGift))
        return nullptr;
    bool plainCopy = kind::isColourBearing(k) && !kind::isStripe(k) && !kind::isBomb(k);
    if (plainCopy) {
        ColorBoxSprite* copy = ColorBoxSprite::create();
        if (copy)
            copy->initWithType(k);
        return copy;
    }
    const PieceFactory::Row* row = PieceFactory::find(layer, k);
    return row && row->make ? row->make(k) : nullptr;
}
