/*
 * Moves a piece one cell against its gravity for a call of run, and ends the level when it gets
 * out. The next cell decides: the edge, or a hole with nothing beyond it, leads to the exit move
 * and the failure form; a piece that may be passed leads to a trade of places; otherwise the elf
 * stays. In a trade both pieces are booked on their new cells at once with setCell, while their
 * pictures follow by eased moves, so code that runs during the animation already reads the new
 * layout.
 */
#include "Classes/board/ElfBoxSprite.h"

#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "engine/action/Actions.h"

namespace {

constexpr float kEaseRate = 2.0f;
// The weekly event's levels have their own failure form.
constexpr int32_t kWeekEventBattle = 1;

// Starts slowly and speeds up. Both halves of a trade use it with the same duration, so the elf
// and the passed piece arrive together.
eng::FiniteTimeAction* easedMove(float seconds, eng::Vec2 to) {
    return eng::EaseIn::create(eng::MoveTo::create(seconds, to), kEaseRate);
}

bool stopsElves(CandyAndTargetID k) {
    return kind::isBlock(k) || k == kind::Rock;
}

} // namespace

// The reverse of the fall: gravity 201 pulls left, so the climb goes one column right, (0, 1). The
// level files' default 0 matches no case and climbs like Down, to row + 1.
IntPos ElfBoxSprite::climbStep(int32_t gravity) {
    switch (static_cast<Gravity>(gravity)) {
    case Gravity::Left: return {0, 1};
    case Gravity::Right: return {0, -1};
    case Gravity::Up: return {-1, 0};
    case Gravity::Down: break;
    }
    return {1, 0};
}

void ElfBoxSprite::setPos(int row, int column) {
    ColorBoxSprite::setPos(row, column);
    initCreateCellData();
}

// Each climb ends in setPos, which calls this again; without the flag the creation cell would
// follow the elf upwards.
void ElfBoxSprite::initCreateCellData() {
    if (creationSet_)
        return;
    creationSet_ = true;
    creationRow_ = getRow();
    creationColumn_ = getCol();
}

void ElfBoxSprite::destroy() {
    Board* board = getBoard();
    BoxSprite* cover = board ? board->getTop(getRow(), getCol()).first : nullptr;
    // An elf that is already dying goes straight to the base class and so asks for no second
    // replacement.
    if (!board || (cover && cover->getType() == kind::Charger) || dying) {
        ColorBoxSprite::destroy();
        return;
    }
    randomDeathVariant = false;
    // Matters only for an elf that setPos never placed: its present cell then counts as the
    // creation cell.
    initCreateCellData();
    board->addCreateElfCell({creationRow_, creationColumn_});
    ColorBoxSprite::destroy();
}

// Searches the whole piece list, because a climbing elf and the piece it passes are briefly booked
// on the same cell, where asking for a single piece could miss the elf.
bool ElfBoxSprite::holdsElf(int row, int column) const {
    Board* board = getBoard();
    for (auto& p : board->pieces)
        if (p->getRow() == row && p->getCol() == column && dynamic_cast<ElfBoxSprite*>(p.get()))
            return true;
    return false;
}

// Walks outward in one fixed direction, taken from the gravity of the elf's own cell; other
// gravities on the way do not bend it. A missing cell or a no-cell ends the walk as open, so
// covers beyond a hole do not count here.
bool ElfBoxSprite::isMoveToTopEnable() const {
    Board* board = getBoard();
    const CellInfo* here = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    if (!here)
        return false;
    IntPos step = climbStep(here->gravity);
    for (int row = getRow() + step[0], column = getCol() + step[1]; Board::inBoard(row, column);
         row += step[0], column += step[1]) {
        const CellInfo* cell = board->getCellInfo(row, column);
        if (!cell || cell->noCell)
            return true;
        if (cell->hasTop() || !cell->isMovable())
            return false;
    }
    return true;
}

// The direction comes from the no-cell's own gravity, or Down when it has no info. Any piece,
// bottom or top found between it and the edge makes the answer false.
bool ElfBoxSprite::isBoundaryByEmptyCell(int row, int column) const {
    Board* board = getBoard();
    const CellInfo* cell = board->getCellInfo(row, column);
    IntPos step = climbStep(cell ? cell->gravity : static_cast<int32_t>(Gravity::Down));
    if (!Board::inBoard(row + step[0], column + step[1]))
        return true;
    for (row += step[0], column += step[1]; Board::inBoard(row, column); row += step[0], column += step[1]) {
        const CellInfo* next = board->getCellInfo(row, column);
        if (board->getCandy(row, column, false) || (next && (next->hasBottom() || next->hasTop())))
            return false;
    }
    return true;
}

void ElfBoxSprite::run() {
    Board* board = getBoard();
    const CellInfo* here = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    // An elf still moving or being removed must not start another step, or two moves would pull at
    // it together.
    if (!here || getState() != State::Idle)
        return;
    IntPos step = climbStep(here->gravity);
    int row = getRow() + step[0], column = getCol() + step[1];
    const CellInfo* next = board->getCellInfo(row, column);
    if (!next) {
        // Kept for the exit move, which picks its side from this value.
        climbGravity_ = here->gravity;
        moveEndAndShowFail();
        return;
    }
    if (next->noCell) {
        if (isBoundaryByEmptyCell(row, column)) {
            climbGravity_ = here->gravity;
            moveEndAndShowFail();
        }
        return;
    }
    BoxSprite* front = board->getCandy(row, column, false);
    // A climb is a trade, so it needs a partner: with an empty cell ahead the elf waits, even if
    // the way up is open.
    if (!front || !isMoveToTopEnable() || !front->isDropable() || stopsElves(front->getType()))
        return;
    climbGravity_ = here->gravity;
    int fromRow = getRow(), fromColumn = getCol();
    // Must come before sendBack: it books the elf off its old cell. Otherwise holdsElf would find
    // this same elf there and push the passed piece one cell too far.
    climbTo(row, column);
    if (!dynamic_cast<ElfBoxSprite*>(front))
        sendBack(front, fromRow, fromColumn, step);
}

void ElfBoxSprite::playAction(int action) {
    if (zq::AniPlayer* look = getAnimation())
        look->getPlayer()->setActionID(action, true);
}

void ElfBoxSprite::climbTo(int row, int column) {
    playAction(kClimbAction);
    setState(State::Moving);
    // On the books at once, so the elves after it in this phase see where it is going.
    setCell(row, column);
    eng::Weak<ElfBoxSprite> weak(this);
    runAction(eng::Sequence::create(easedMove(moveTime_, BoxSprite::cellCentre(row, column)),
                                    eng::CallFunc::create([weak, row, column] {
                                        if (ElfBoxSprite* self = weak.get()) {
                                            self->setPos(row, column);
                                            self->setState(State::Idle);
                                            self->playAction(kRestAction);
                                        }
                                    })));
}

// Example with step (1, 0): elves stand on rows 3 and 4, a piece on row 5. If the lower elf has
// run first, it is already booked on row 4. The upper one then takes row 5, row 4 is found held,
// and the piece lands on row 3. The search stops short of the edge or a no-cell.
void ElfBoxSprite::sendBack(BoxSprite* piece, int fromRow, int fromColumn, IntPos step) {
    int row = fromRow, column = fromColumn;
    while (holdsElf(row, column)) {
        int r = row - step[0], c = column - step[1];
        const CellInfo* cell = getBoard()->getCellInfo(r, c);
        if (!cell || cell->noCell)
            break;
        row = r;
        column = c;
    }
    piece->setState(State::Moving);
    piece->setCell(row, column);
    eng::Weak<BoxSprite> weak(piece);
    piece->runAction(eng::Sequence::create(easedMove(moveTime_, BoxSprite::cellCentre(row, column)),
                                           eng::CallFunc::create([weak, row, column] {
                                               if (BoxSprite* p = weak.get()) {
                                                   p->setPos(row, column);
                                                   p->setState(State::Idle);
                                               }
                                           })));
}

void ElfBoxSprite::moveEndAndShowFail() {
    setState(State::Moving);
    eng::Vec2 out;
    switch (static_cast<Gravity>(climbGravity_)) {
    case Gravity::Left: out = {Board::kHalfCell, 0}; break;
    case Gravity::Right: out = {-Board::kHalfCell, 0}; break;
    case Gravity::Up: out = {0, -Board::kHalfCell}; break;
    case Gravity::Down: out = {0, Board::kHalfCell}; break;
    }
    eng::Weak<ElfBoxSprite> weak(this);
    // The level is lost when this move ends, not when run finds the way out; if the elf is gone by
    // then, the callback does nothing.
    runAction(eng::Sequence::create(easedMove(moveTime_, getPosition() + out), eng::CallFunc::create([weak] {
                                        if (ElfBoxSprite* self = weak.get()) {
                                            // Idle again, so the board settles under the failure form.
                                            self->setState(State::Idle);
                                            self->showFail();
                                        }
                                    })));
}

void ElfBoxSprite::showFail() {
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    // Elves escaping together lose the level once.
    if (!controller || controller->finished)
        return;
    controller->finished = true;
    controller->setBoardTouchEnable(false);
    BoardHost::current().popUpForm(LevelManager::_nowBattleType == kWeekEventBattle ? kEventRetryForm : kRetryForm);
}
