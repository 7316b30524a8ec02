#include "Classes/board/IConvoyer.h"

#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "engine/action/Actions.h"

#include <map>

namespace {

using Side = IConvoyer::Side;
using Way = IConvoyer::Way;

constexpr Side kBelow{-1, 0};
constexpr Side kAbove{1, 0};
constexpr Side kLeft{0, -1};
constexpr Side kRight{0, 1};

// Where each belt takes its load from and to, and how a portal mark on it is turned (degrees).
const std::map<CandyAndTargetID, Way> kWays{
    {290, {kBelow, kRight, 90, 180}},  // CR: a turn from below to the right
    {291, {kLeft, kRight, 90, -90}},   // R
    {292, {kLeft, kBelow, 180, -90}},  // CD: from the left, down
    {293, {kAbove, kBelow, 180, 0}},   // D
    {294, {kAbove, kLeft, -90, 0}},    // CL: from above, to the left
    {295, {kRight, kLeft, -90, 90}},   // L
    {296, {kRight, kAbove, 0, 90}},    // CU: from the right, up
    {297, {kBelow, kAbove, 0, 180}},   // U
    {2900, {kRight, kBelow, 180, 90}}, // AgainstD: from the right, down
    {2901, {kAbove, kRight, 90, 0}},   // AgainstR: from above, to the right
    {2902, {kLeft, kAbove, 0, -90}},   // AgainstU: from the left, up
    {2903, {kBelow, kLeft, -90, 180}}, // AgainstL: from below, to the left
};

IntPos step(IntPos at, Side s) {
    return {at[0] + s.dRow, at[1] + s.dColumn};
}

} // namespace

const IConvoyer::Way* IConvoyer::wayOf(CandyAndTargetID kind) {
    auto it = kWays.find(kind);
    return it == kWays.end() ? nullptr : &it->second;
}

float IConvoyer::rotationForPortalEnter(CandyAndTargetID kind) {
    const Way* way = wayOf(kind);
    return way ? way->portalEnter : 0.0f;
}

float IConvoyer::rotationForPortalExit(CandyAndTargetID kind) {
    const Way* way = wayOf(kind);
    return way ? way->portalExit : 0.0f;
}

bool IConvoyer::initWithType(CandyAndTargetID kind) {
    return initWithType(kind, true);
}

bool IConvoyer::initWithType(CandyAndTargetID kind, bool) {
    movable_ = false;
    breakable_ = false;
    return BoxSprite::initWithType(kind);
}

IntPos IConvoyer::nextLocation() {
    if (hasPath_)
        return to_;
    const Way* way = wayOf(getType());
    Board* board = getBoard();
    if (!way || !board)
        return {-1, -1};
    hasPath_ = true;
    IntPos here{getRow(), getCol()};
    from_ = here;
    to_ = step(here, way->to);
    const CellInfo* cell = board->getCellInfo(getRow(), getCol());
    if (!cell)
        return to_;
    if (auto portal = cell->portals.find(kind::PortalIn); portal != cell->portals.end()) {
        // A belt carries only on its own board: an exit on another one keeps the load where it is.
        if (portal->second.z() != cell->location.z()) {
            to_ = {-1, -1};
            return to_;
        }
        to_ = {portal->second.y(), portal->second.x()};
        // The load comes out of the exit as if it came along the exit's belt; an exit without a belt just takes it.
        const CellInfo* exit = board->getCellInfo(to_[0], to_[1]);
        const Way* exitWay = exit ? wayOf(exit->floors[1]) : nullptr;
        from_ = exitWay ? step(to_, exitWay->from) : to_;
    }
    return to_;
}

bool IConvoyer::pathOnBoard() const {
    Board* board = getBoard();
    const CellInfo* to = board && Board::inBoard(to_[0], to_[1]) ? board->getCellInfo(to_[0], to_[1]) : nullptr;
    return to && !to->noCell;
}

void IConvoyer::disposeData() {
    Board* board = getBoard();
    nextLocation();
    piece_ = nullptr;
    tops_ = {};
    bottom_ = nullptr;
    // A belt leading off the board or onto a hole keeps its load where it is.
    if (!board || !pathOnBoard())
        return;
    piece_ = board->getCandy(getRow(), getCol(), false);
    Board::Pair tops = board->getTop(getRow(), getCol());
    tops_ = {eng::Ptr<BoxSprite>(tops.first), eng::Ptr<BoxSprite>(tops.second)};
    bottom_ = board->getBottom(getRow(), getCol()).first;
}

void IConvoyer::run() {
    Board* board = getBoard();
    LevelController* controller = board ? board->getController() : nullptr;
    if (!board || (controller && controller->finished))
        return;
    // A reshuffle moves pieces on its own; the belts wait it out.
    bool carrying = !board->noMatch;
    if (carrying) {
        disposeData();
        board->setRunning(true, kRunTurn);
    }
    eng::Weak<IConvoyer> self(this);
    runAction(eng::Sequence::create(eng::DelayTime::create(startDelay_), eng::CallFunc::create([self, carrying] {
                                        IConvoyer* belt = self.get();
                                        if (!belt)
                                            return;
                                        if (carrying)
                                            belt->carry();
                                        Board* b = belt->getBoard();
                                        if (b && !b->noMatch)
                                            belt->showRunEffect();
                                    })));
}

void IConvoyer::carry() {
    eng::Weak<Board> board(getBoard());
    IntPos to = to_;
    auto cellWord = [board, to](auto write) {
        if (Board* b = board.get())
            if (CellInfo* cell = b->getCellInfo(to[0], to[1]))
                write(*cell);
    };
    auto kindOf = [](const eng::Ptr<BoxSprite>& p) { return p ? p->getType() : 0; };
    CandyAndTargetID bottom = kindOf(bottom_), top1 = kindOf(tops_[0]), top2 = kindOf(tops_[1]);
    runMoveAction(piece_.get(), nullptr);
    runMoveAction(bottom_.get(), [cellWord, bottom] { cellWord([bottom](CellInfo& c) { c.floors[0] = bottom; }); });
    runMoveAction(tops_[0].get(), [cellWord, top1] { cellWord([top1](CellInfo& c) { c.covers[0] = top1; }); });
    runMoveAction(tops_[1].get(), [cellWord, board, top2] {
        cellWord([top2](CellInfo& c) { c.covers[1] = top2; });
        if (Board* b = board.get())
            b->setRunning(false, kRunTurn);
    });
    piece_ = nullptr;
    tops_ = {};
    bottom_ = nullptr;
}

void IConvoyer::runMoveAction(BoxSprite* object, std::function<void()> done) {
    Board* board = getBoard();
    if (!object || !board) {
        if (done)
            done();
        return;
    }
    nextLocation();
    board->setRunning(true, kRunCarry);
    object->setState(State::Moving);
    object->stopAllActions();
    object->setPos(from_[0], from_[1]);
    eng::Weak<Board> weakBoard(board);
    eng::Weak<BoxSprite> weakObject(object);
    IntPos to = to_;
    object->runAction(eng::Sequence::create(eng::MoveTo::create(moveTime_, cellCentre(to[0], to[1])),
                                            eng::CallFunc::create([weakBoard, weakObject, to, done = std::move(done)] {
                                                if (BoxSprite* o = weakObject.get()) {
                                                    o->setPos(to[0], to[1]);
                                                    o->setState(State::Idle);
                                                }
                                                if (Board* b = weakBoard.get())
                                                    b->setRunning(false, kRunCarry);
                                                if (done)
                                                    done();
                                            })));
}

void IConvoyer::showRunEffect() {
    Board* board = getBoard();
    const zorm::Element* e = getElement();
    auto effect = e ? PlayEffectLogic::animationOf(e->anim2) : std::nullopt;
    if (board && effect)
        PlayEffectLogic::showAnimatonEffect(board->getLayer(Board::ZOrder::Tops), *effect, getPosition(), kRunEffectZ,
                                            false, nullptr, e->text10);
}
