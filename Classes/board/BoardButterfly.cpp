// Where butterflies fly: the seven target groups, the locks that keep two butterflies off one cell, and the waits
// that hold butterflies back while the effects that removed them are still running.
#include "Classes/board/Board.h"
#include "Classes/board/ButterflyBoxSprite.h"
#include "Classes/board/LevelController.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace {

using Group = Board::ButterflyGroup;

// Pieces a butterfly never aims at, nor at the covers and floors around them.
bool neverAimedAt(CandyAndTargetID k) {
    return k == kind::Treasure || k == kind::ColourBomb || k == kind::Infection;
}

// Floors a butterfly does not break: they are paths, belts and marks rather than obstacles.
bool sparedFloor(CandyAndTargetID k) {
    return kind::isConveyor(k) || kind::in(k, kind::ExploreRoad, kind::ExploreRoadLast) || kind::isDyeingFloor(k) ||
           kind::isCollectFloor(k) || kind::isFlipFloor(k) || k == kind::GoldenFloor;
}

// A cell whose piece is out of reach: a charger over it, or a flip floor face down.
bool closed(const CellInfo* cell) {
    return cell->hasTop(kind::Charger) || cell->floors[1] == kind::FlipFloorDown;
}

} // namespace

// Walks the chain from this group on and lets the first group with an unlocked cell choose the
// target, so a later group counts only when the earlier ones are empty or fully locked. When none
// can choose, the target data stays as the caller left it.
void IButterflyTargetVec::handlerResponse() {
    for (IButterflyTargetVec* link = this; link; link = link->next_) {
        if (link->items_.empty())
            continue;
        LevelController* controller = board_->getController();
        Board* current = controller && controller->getCurrentBoard() ? controller->getCurrentBoard() : board_;
        std::vector<BoxSprite*> free;
        for (BoxSprite* p : link->items_)
            if (!current->isLockByButterfly(p->getRow(), p->getCol()))
                free.push_back(p);
        if (free.empty())
            continue;
        // Sorting by cell makes the draw depend on the cells and the generator rather than on the
        // order of collecting. The sort is stable, so of several items in one cell the one added
        // first stays in front.
        std::stable_sort(free.begin(), free.end(), [](const BoxSprite* a, const BoxSprite* b) {
            return std::pair(a->getRow(), a->getCol()) < std::pair(b->getRow(), b->getCol());
        });
        // Each cell keeps one item and so one equal chance. Two treasures in one column, for
        // example, may both add the same piece below them.
        free.erase(std::unique(free.begin(), free.end(),
                               [](const BoxSprite* a, const BoxSprite* b) {
                                   return a->getRow() == b->getRow() && a->getCol() == b->getCol();
                               }),
                   free.end());
        // Without a controller there is no generator, and the lowest row, then the lowest column,
        // wins.
        BoxSprite* chosen = controller ? *controller->getRandom().random(free.begin(), free.end()) : free.front();
        // The lock goes on the cell as soon as it is chosen, so the next search passes over it
        // until the lock is deleted.
        board_->addButterflyTargetLockVec({chosen->getRow(), chosen->getCol()});
        board_->setButterflyTargetData(chosen);
        return;
    }
}

void Board::initWithButterflyData() {
    for (auto& g : butterflyGroups_)
        g = std::make_unique<IButterflyTargetVec>(this);
    // The order of the group values is the order of preference: each group hands over to the next
    // index, and the last has no successor.
    for (int i = 0; i + 1 < kButterflyGroups; ++i)
        butterflyGroups_[i]->setNextHandleTargetVec(butterflyGroups_[i + 1].get());
}

// The groups point at one another, so they go together; the next search builds them anew. Clearing
// the held list also ends the waits: one still running finds no entry and stops without destroying
// its butterfly.
void Board::deleteAllButterflyData() {
    for (auto& g : butterflyGroups_)
        g.reset();
    butterflyLocks_.clear();
    heldButterflies_.clear();
}

void Board::clearAllVec() {
    for (auto& g : butterflyGroups_)
        if (g)
            g->clear();
}

IButterflyTargetVec* Board::butterflyGroup(ButterflyGroup g) const {
    return butterflyGroups_[static_cast<std::size_t>(g)].get();
}

bool Board::isDesignButterflyLevel() const {
    return controller_ && controller_->getLevel().butterflyCap != 0;
}

// Gives the first unfinished goal in list order, other than score. With score, finished wood and
// unfinished ice in the list, the answer is ice. Score is returned only when no other goal is
// open, and 0 when there is nothing to aim for.
CandyAndTargetID Board::focusGoal() const {
    if (!controller_)
        return 0;
    bool score = false;
    for (const Target& t : controller_->goals) {
        if (t.kind == kind::ScoreGoal)
            score = true;
        else if (!t.isComplete())
            return t.kind;
    }
    return score ? kind::ScoreGoal : 0;
}

// Piece and cell are set together; a null piece gives the cell (-1, -1), which stands for no
// target.
void Board::setButterflyTargetData(BoxSprite* piece) {
    butterflyChosen_ = piece;
    butterflyTarget_ = piece ? IntPos{piece->getRow(), piece->getCol()} : IntPos{-1, -1};
}

IntPos Board::findTarget(bool onGoldenFloor, const CellSet& spared) {
    if (!butterflyGroups_[0])
        initWithButterflyData();
    // Cleared first, because the chain writes the target only when it finds one; otherwise the
    // result of the last search would be returned again.
    setButterflyTargetData(nullptr);
    collecTargetsData(onGoldenFloor, spared);
    butterflyGroups_[0]->handlerResponse();
    IntPos found = butterflyTarget_;
    // The groups are filled for one search only, while the chosen piece stays readable in
    // butterflyChosen_.
    clearAllVec();
    return found;
}

BoxSprite* Board::findTarget(BoxSprite* butterfly, const CellSet& spared) {
    auto* flyer = dynamic_cast<ButterflyBoxSprite*>(butterfly);
    if (!flyer)
        return nullptr;
    flyer->findTarget(spared);
    // butterflyChosen_ is shared by all searches on this board, so it is read straight after this
    // butterfly's own search and only if that gave it a target.
    return flyer->isHaveTarget() ? butterflyChosen_.get() : nullptr;
}

// Refills the groups from the whole board. One cell may enter several groups, as piece, cover and
// floor, and the chain then decides which counts. The spared cells hold back only covers and
// floors.
void Board::collecTargetsData(bool onGoldenFloor, const CellSet& spared) {
    if (!butterflyGroups_[0])
        initWithButterflyData();
    clearAllVec();
    CandyAndTargetID focus = focusGoal();
    collectTargetPieces(focus);
    collectTargetCovers(focus, spared);
    collectTargetFloors(focus, spared);
    if (onGoldenFloor)
        collectTargetsUncovered();
}

void Board::collectTargetPieces(CandyAndTargetID focus) {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            BoxSprite* piece = getCandy(row, column, false);
            // Only resting pieces are collected; one that is moving or being removed may have left
            // its cell by the time the butterfly lands.
            if (!cell || cell->noCell || closed(cell) || !piece || piece->getState() != BoxSprite::State::Idle)
                continue;
            CandyAndTargetID k = piece->getType();
            if (k == kind::ColourBomb || k == kind::ExploreGirl || k == kind::Infection || k == kind::ExploreGift)
                continue;
            if (k == kind::DeskLamp && piece->isLit())
                continue;
            if (k == kind::Treasure) {
                // With treasures to bring down, clear the way under them rather than aim at them.
                if (focus == kind::Treasure)
                    collectTargetsBelowTreasure(row, column);
                continue;
            }
            // Tested before isBreakable, so energy counts towards the gift goal whether or not it
            // can be broken.
            if (kind::isExploreEnergy(k) && focus == kind::ExploreGift) {
                butterflyGroup(Group::Goal)->addItem(piece);
                continue;
            }
            if (!piece->isBreakable())
                continue;
            // A honey pot serves the honey floor goal although its kind differs. The goal test
            // comes first, so a stripe that is itself the goal lands in the goal group, not among
            // the specials.
            if (k == focus || (k == kind::HoneyPot && focus == kind::HoneyFloor))
                butterflyGroup(Group::Goal)->addItem(piece);
            else if (kind::isStripe(k) || kind::isBomb(k) || kind::isButterfly(k))
                butterflyGroup(Group::Specials)->addItem(piece);
            else
                butterflyGroup(Group::Pieces)->addItem(piece);
        }
}

// Walks the cells a treasure would fall through: straight along the gravity while there is a cell, else the two
// diagonals beside that step, stopping at a side with a stick on it.
void Board::collectTargetsBelowTreasure(int row, int column) {
    // At most kSize steps, so the walk ends even where the cells' directions lead round in a
    // circle. The direction is read again from each cell, as it may differ along the way.
    for (int steps = 0; steps < kSize; ++steps) {
        const CellInfo* from = getCellInfo(row, column);
        game::Direction::Type d = from->direction();
        auto straight = game::Direction::step(d);
        if (straight.dx == 0 && straight.dy == 0)
            return;
        std::vector<game::Direction::Type> ways{d};
        const CellInfo* next = getCellInfo(row + straight.dy, column + straight.dx);
        // With a step of dx 0, dy -1, a treasure at (2, 4) looks at (1, 4) and (0, 4). The next
        // cell is off the board, so the diagonals are tried, and as they lie outside too the walk
        // ends.
        if (!inBoard(row + straight.dy, column + straight.dx) || !next || next->noCell)
            ways = {game::Direction::offset(d, -1), game::Direction::offset(d, 1)};
        bool moved = false;
        for (game::Direction::Type way : ways) {
            auto s = game::Direction::step(way);
            int r = row + s.dy, c = column + s.dx;
            const CellInfo* cell = inBoard(r, c) ? getCellInfo(r, c) : nullptr;
            if (!cell || cell->noCell || from->hasBorder(d) || cell->hasBorder(game::Direction::negate(d)))
                continue;
            BoxSprite* piece = getCandy(r, c, false);
            // An empty cell adds nothing but does not stop the walk. A piece that cannot be broken
            // still counts when its cell can take damage.
            if (piece && piece->getState() == BoxSprite::State::Idle &&
                (cell->damageable() || (piece->isBreakable() && cell->floors[1] != kind::FlipFloorDown)))
                butterflyGroup(Group::Goal)->addItem(piece);
            // Only the straight way moves the walk on; after a look at the diagonals moved stays
            // false and the loop ends.
            if (way == d) {
                row = r, column = c, moved = true;
            }
        }
        if (!moved)
            return;
    }
}

void Board::collectTargetCovers(CandyAndTargetID focus, const CellSet& spared) {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            if (spared.contains({row, column}) || !cell || cell->noCell || closed(cell) || !cell->hasTop())
                continue;
            // A cover is aimed at only when there is a piece in its cell, and not one of the kinds
            // butterflies leave alone.
            BoxSprite* piece = getCandy(row, column, true);
            if (!piece || neverAimedAt(piece->getType()))
                continue;
            Pair covers = getTop(row, column);
            // One cover for each cell: the first layer if there is one, else the second.
            BoxSprite* cover = covers.first ? covers.first : covers.second;
            if (cover)
                butterflyGroup(cover->getType() == focus ? Group::Goal : Group::Covers)->addItem(cover);
        }
}

void Board::collectTargetFloors(CandyAndTargetID focus, const CellSet& spared) {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            if (spared.contains({row, column}) || !cell || cell->noCell || closed(cell) || !cell->hasBottom())
                continue;
            BoxSprite* piece = getCandy(row, column, false);
            // A floor is collected only beneath a resting piece that can be broken.
            if (!piece || piece->getState() != BoxSprite::State::Idle || !piece->isBreakable() ||
                piece->getType() == kind::ColourBomb)
                continue;
            Pair floors = getBottom(row, column);
            for (BoxSprite* floor : {floors.first, floors.second}) {
                // Tested before the goal, so a spared floor is no target even when its kind is the
                // current goal.
                if (!floor || sparedFloor(floor->getType()))
                    continue;
                CandyAndTargetID k = floor->getType();
                // Wood and block goals accept any kind of their family: a floor of kind 22 serves
                // the wood goal 20. Other goals need the exact kind.
                bool goal = k == focus || (focus == kind::Wood && kind::isWood(k)) ||
                            (focus == kind::Block && kind::isBlock(k));
                butterflyGroup(goal ? Group::Goal : Group::Floors)->addItem(floor);
            }
        }
}

// From golden floor a butterfly spreads it: first to the cells that have none yet.
void Board::collectTargetsUncovered() {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            BoxSprite* piece = getCandy(row, column, true);
            if (!cell || cell->noCell || !piece || closed(cell) || cell->floors[1] == kind::FlipFloorUp)
                continue;
            CandyAndTargetID k = piece->getType();
            if (neverAimedAt(k) || k == kind::DeskLamp || piece->getState() == BoxSprite::State::Removing)
                continue;
            if (cell->hasGoldenFloor() || cell->hasConveyor())
                continue;
            // A border in the second cover layer does not count as a cover, so covers of 0 and a
            // border put the piece in the plain group.
            bool covered = cell->covers[0] != 0 || (cell->covers[1] != 0 && !kind::isBorder(cell->covers[1]));
            butterflyGroup(covered ? Group::UncoveredCovered : Group::UncoveredPlain)->addItem(piece);
        }
}

// ---- locks

bool Board::isLockByButterfly(int row, int column) const {
    return std::find(butterflyLocks_.begin(), butterflyLocks_.end(), IntPos{row, column}) != butterflyLocks_.end();
}

void Board::addButterflyTargetLockVec(IntPos at) {
    butterflyLocks_.push_back(at);
}

// Removes every entry for the cell, so one call frees it even if it was locked twice.
void Board::deleteButterflyTargetLockVec(IntPos at) {
    std::erase(butterflyLocks_, at);
}

// ---- waits before the flight

void Board::destroyButterfly(BoxSprite* butterfly, const CellSet& spared, std::function<void()> done) {
    // With nothing to destroy, done runs at once, so a caller waiting for it is not left hanging.
    if (!butterfly) {
        if (done)
            done();
        return;
    }
    auto held = std::find_if(heldButterflies_.begin(), heldButterflies_.end(),
                             [butterfly](const HeldButterfly& h) { return h.piece.get() == butterfly; });
    // The entry keeps the spared cells of the first request; those of a later one are not used.
    if (held != heldButterflies_.end()) {
        // Already waiting: whoever asked again waits for the same flight.
        if (done)
            held->done.push_back(std::move(done));
        return;
    }
    HeldButterfly h;
    h.piece = butterfly;
    h.spared = spared;
    if (done)
        h.done.push_back(std::move(done));
    heldButterflies_.push_back(std::move(h));
    // The entry must be in the list before the wait starts, because the end of the wait looks it
    // up there.
    waitButterfly(butterfly);
}

// Runs one delay and then counts it off. With waits at 3 the count goes to 2, 1 and 0, so the
// butterfly goes after the third delay. The board is held weakly, while the piece is kept alive
// until the callback is gone.
void Board::waitButterfly(BoxSprite* butterfly) {
    eng::Weak<Board> weak(this);
    eng::Ptr<BoxSprite> keep(butterfly);
    runAction(eng::Sequence::create(eng::DelayTime::create(kButterflyWait), eng::CallFunc::create([weak, keep] {
                                        Board* board = weak.get();
                                        if (!board)
                                            return;
                                        // Looked up afresh, since the list may have changed during
                                        // the delay and an older iterator would no longer hold.
                                        auto& list = board->heldButterflies_;
                                        auto it = std::find_if(list.begin(), list.end(), [&keep](const auto& h) {
                                            return h.piece.get() == keep.get();
                                        });
                                        if (it == list.end())
                                            return;
                                        if (--it->waits > 0) {
                                            board->waitButterfly(keep.get());
                                            return;
                                        }
                                        // Moved out and erased before anything is called: destroy
                                        // or a done callback may hold another butterfly and change
                                        // the list.
                                        HeldButterfly gone = std::move(*it);
                                        list.erase(it);
                                        auto* flyer = dynamic_cast<ButterflyBoxSprite*>(keep.get());
                                        // A target is sought only now if the butterfly has none,
                                        // so the choice follows the board as it is after the wait,
                                        // and before destroy runs.
                                        if (flyer && !flyer->isHaveTarget())
                                            flyer->findTarget(gone.spared);
                                        keep->destroy();
                                        for (auto& done : gone.done)
                                            done();
                                    })));
}

// Lengthens the wait of the butterflies held at this moment; one held later does not get the extra
// delays.
void Board::addDestroyButterflyDelayTimes(const int& n) {
    for (HeldButterfly& h : heldButterflies_)
        h.waits += n;
}

void Board::addDestroyButterflyDelayTimes(BoxSprite* piece) {
    for (HeldButterfly& h : heldButterflies_)
        if (h.piece.get() == piece)
            ++h.waits;
}

// Gives the delays left for this butterfly, and 0 for one that is not held.
int Board::butterflyWaits(const BoxSprite* butterfly) const {
    for (const HeldButterfly& h : heldButterflies_)
        if (h.piece.get() == butterfly)
            return h.waits;
    return 0;
}
