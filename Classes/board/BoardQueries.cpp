// The small queries every rule uses.
#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/LevelConfig.h"
#include "Classes/board/LevelController.h"

#include <algorithm>

namespace {

void eraseFrom(Board::Pieces& list, const BoxSprite* piece) {
    std::erase_if(list, [piece](const auto& p) { return p.get() == piece; });
}

// A later match replaces an earlier one, so with several candidates the last in the list wins.
Board::Pair pairOn(const Board::Pieces& list, int row, int column, bool (*isFirst)(int32_t)) {
    // Both halves start as null and stay so for a layer the cell lacks. The predicate alone
    // decides the half: kinds it accepts go to first, all others to second.
    Board::Pair out{nullptr, nullptr};
    for (const auto& p : list)
        if (p->getRow() == row && p->getCol() == column)
            (isFirst(p->getType()) ? out.first : out.second) = p.get();
    return out;
}

} // namespace

BoxSprite* Board::getCandy(int row, int column, bool withSlot) const {
    // Here the first match in the list wins, unlike in pairOn. A piece standing on the cell also
    // comes before a candy held in a top's slot, which is looked at just when withSlot is set.
    for (const auto& p : pieces)
        if (p->getRow() == row && p->getCol() == column)
            return p.get();
    if (!withSlot)
        return nullptr;
    BoxSprite* top = getTop(row, column).first;
    return top ? top->getSlotCandy() : nullptr;
}

Board::Pair Board::getTop(int row, int column) const {
    return pairOn(tops, row, column, &LevelConfig::Area::isTop1);
}

Board::Pair Board::getBottom(int row, int column) const {
    return pairOn(bottoms, row, column, &LevelConfig::Area::isBottom1);
}

CellInfo* Board::getCellInfo(int row, int column) const {
    // The grid's own sizes are tested besides the board's limits, so a query made before the cells
    // are filled gives null instead of reading past the end. A cell marked noCell is still
    // returned; isRealCell tells those apart.
    if (!inBoard(row, column) || row >= static_cast<int>(cells_.size()) ||
        column >= static_cast<int>(cells_[row].size()))
        return nullptr;
    return cells_[row][column];
}

void Board::addToLayerWithPos(eng::Node* node, int row, int column, ZOrder layer) {
    CellInfo* cell = getCellInfo(row, column);
    // On a refusal the node gets neither a position nor a parent, and the caller is not told.
    if (!node || !cell || cell->noCell)
        return;
    node->setPosition(BoxSprite::cellCentre(row, column));
    getLayer(layer)->addChild(node);
}

int Board::count(CandyAndTargetID kind) const {
    int n = 0;
    for (const Pieces* list : {&tops, &pieces, &bottoms})
        n += static_cast<int>(
            std::count_if(list->begin(), list->end(), [kind](const auto& p) { return p->getType() == kind; }));
    return n;
}

void Board::removeCandy(BoxSprite* piece) {
    if (!piece)
        return;
    // The lists may hold the last references. Without this one the piece could be freed by the
    // erasing, before removeFromParent is called on it.
    eng::Ptr<BoxSprite> keep(piece);
    eraseFrom(pieces, piece);
    eraseFrom(bottoms, piece);
    eraseFrom(tops, piece);
    // The family lists hold plain pointers: a battery, lamp or charger taken off the board (an elf's new cell, a
    // turned candy) must leave them too.
    std::erase(batteries, piece);
    std::erase(deskLamps, piece);
    std::erase(chargers, piece);
    // With the pointer cleared, exploreRun takes its branch for no girl and drops the remaining
    // energy.
    if (exploreGirl == piece)
        exploreGirl = nullptr;
    piece->removeFromParent();
}

// Calls are counted by name, so work that overlaps under one name must be switched off as often as
// it was switched on. On, on, off leaves a count of 1, and one more off erases the name. An off
// for an unknown name does nothing.
void Board::setRunning(bool on, const std::string& name) {
    if (on) {
        ++running_[name];
        return;
    }
    auto it = running_.find(name);
    if (it != running_.end() && --it->second < 1)
        running_.erase(it);
}

// The highest state found stands for the whole board, so a single busy piece makes it busy. This
// relies on Idle being the lowest value of State.
BoxSprite::State Board::getBoardState() const {
    auto highest = BoxSprite::State::Idle;
    auto consider = [&highest](const BoxSprite* p) {
        if (p && p->getState() > highest)
            highest = p->getState();
    };
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            consider(getCandy(row, column, false));
            auto [b1, b2] = getBottom(row, column);
            consider(b1);
            consider(b2);
            BoxSprite* top = getTop(row, column).first;
            consider(top);
            // The pieces were fetched without slots above, so a candy held in a top has to be
            // considered here.
            if (top)
                consider(top->getSlotCandy());
        }
    return highest;
}

// Besides returning the offset that centres the real cells, this updates minRow, maxRow, minColumn
// and maxColumn, which the opening and closing fades read.
eng::Vec2 Board::getBoardOffsetPos() {
    bool first = true;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            if (!isRealCell(row, column))
                continue;
            if (first) {
                minRow = row;
                first = false;
            }
            maxRow = std::max(maxRow, row);
            minRow = std::min(minRow, row);
            maxColumn = std::max(maxColumn, column);
            minColumn = std::min(minColumn, column);
        }
    // A board filling the full grid gives 0. If columns 0 to kSize - 3 are in use, two are free on
    // the right and x is one cell, half the free width.
    return {(kSize - 1 - maxColumn - minColumn) * kCellSize * 0.5f, (kSize - 1 - maxRow - minRow) * kCellSize * 0.5f};
}

bool Board::isRealCell(int row, int column) const {
    const CellInfo* cell = getCellInfo(row, column);
    return cell && !cell->noCell;
}

game::Location Board::touchAt(const eng::Vec2& world) {
    // The touch comes in world coordinates, while the pieces' bounding boxes are in the board's
    // own.
    eng::Vec2 point = convertToNodeSpace(world);
    int index = controller_ ? controller_->getCurrentBoardIndex() : 0;
    // The location takes the column first and then the row, the reverse of the order used by the
    // cell queries. A miss gives -1 for both but still carries the board's index.
    if (BoxSprite* piece = getTouchBoxSprite(pieces, point))
        return {piece->getCol(), piece->getRow(), index};
    return {-1, -1, index};
}

BoxSprite* Board::getTouchBoxSprite(const Pieces& list, const eng::Vec2& point) const {
    Board* current = controller_ ? controller_->getCurrentBoard() : nullptr;
    for (const auto& p : list) {
        // A piece that belongs to a board other than the current one ends the search, so touches
        // on a board not in play hit nothing.
        if (!p || (current && p->getBoard() != current))
            return nullptr;
        if (p->getBoundingBox().containsPoint(point))
            return p.get();
    }
    return nullptr;
}

void Board::addToDelayBoxSpriteList(BoxSprite* piece) {
    delayed_.emplace_back(piece);
}

void Board::removeFromeDelayBoxSpriteList(BoxSprite* piece) {
    eraseFrom(delayed_, piece);
}

bool Board::cheakIsCanBeTriggerBoxSprite(CandyAndTargetID kind) {
    return kind::reactsOnlyWhenArmed(kind);
}

uint32_t Board::new_neighbor() const {
    // One above the highest key in use, and 1 when there are no groups. Gaps are not filled: keys
    // 1 and 4 give 5.
    return neighbourGroups.empty() ? 1 : neighbourGroups.rbegin()->first + 1;
}

bool Board::isCanShowBgEffect(int row, int column) const {
    const CellInfo* cell = getCellInfo(row, column);
    return cell && cell->isMovable();
}
