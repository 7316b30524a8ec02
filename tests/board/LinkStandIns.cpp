// Stand-ins for board operations whose rules are not in this tree yet (the match scan, removal, the single special
// effects, the controller's move count and update switch, the boosters' previews and the play effects), so that the
// tests of swaps, touches and combinations link and run. Each does the least of its rule that those tests observe:
// a run of three by colour, a removal that destroys the piece, lines and squares that remove idle pieces step by
// step. Delete each one when its real definition arrives; a second definition fails the link.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/SpecialItemLogic.h"

#include "engine/action/Actions.h"

#include <cstdlib>

bool SpecialItemLogic::forceFloorCollect = false;

namespace {

// Zero means there is no colour to match: the place is off the board, has no cell, has a cell that
// takes no part in matching, or holds no piece. The run walk below relies on it to stop at the
// board's edge without a bounds check of its own.
int colourAt(const Board& board, int row, int column) {
    if (!Board::inBoard(row, column))
        return 0;
    const CellInfo* cell = board.getCellInfo(row, column);
    const BoxSprite* p = board.getCandy(row, column, false);
    if (!cell || !cell->isMatching() || !p)
        return 0;
    return static_cast<int>(kind::colourOf(p->getType()));
}

// Claims the piece now and removes it after step * kStepSeconds. The wait is an action on the
// board, so the removal falls due as the board's actions advance.
void hitLater(Board* board, int row, int column, int step) {
    BoxSprite* p = board->getCandy(row, column, true);
    if (!p || !p->isBreakable() || p->getState() != BoxSprite::State::Idle || p->getType() == kind::ColourBomb)
        return;
    // Marked before the wait, so a second line or bomb that reaches this cell meanwhile finds the
    // piece no longer idle and passes it by. deleteBoxSprite lets Removing through, which the
    // callback needs.
    p->setState(BoxSprite::State::Removing);
    // Weak handles, because the board or the piece may be gone when the wait ends; the callback
    // then does nothing.
    eng::Weak<Board> self(board);
    eng::Weak<BoxSprite> weak(p);
    board->runAction(
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(step) * SpecialItemLogic::kStepSeconds),
                              eng::CallFunc::create([self, weak] {
                                  if (self.get() && weak.get()) {
                                      DeleteOptions o;
                                      o.mode = 1;
                                      self.get()->deleteBoxSprite(weak.get(), o);
                                  }
                              })));
}

// Hits cells outwards from the origin in both directions, one step later per cell. When the origin
// itself is hit at step 0, the lower side starts at step 2 and the other at 1: from column 4 of a
// row, column 3 goes at step 2, column 2 at 3 and column 5 at 1. Otherwise both sides start at 1.
void line(Board* board, int row, int column, bool vertical, const CellSet& spared, bool forceOrigin) {
    if (!board || !Board::inBoard(row, column))
        return;
    const CellInfo* origin = board->getCellInfo(row, column);
    int first = 1;
    if (forceOrigin || (origin && origin->hasTop())) {
        hitLater(board, row, column, 0);
        first = 2;
    }
    for (int sign : {-1, 1}) {
        int step = sign < 0 ? first : 1;
        for (int k = 1; k < Board::kSize; ++k) {
            const int r = vertical ? row + sign * k : row, c = vertical ? column : column + sign * k;
            if (!Board::inBoard(r, c))
                break;
            if (!spared.count({r, c}))
                hitLater(board, r, c, step);
            // Counted for spared cells too, so the cells beyond one keep the delay that fits their
            // distance.
            ++step;
        }
    }
}

} // namespace

// Answers 1 when a run of three or more passes through the piece along its row or column, else 0.
// It gives no length or shape, fills no match list and ignores the set of cells.
int Board::getCanBeBrokenCandys(BoxSprite* piece, const CellSet&) {
    if (!piece)
        return 0;
    const int r = piece->getRow(), c = piece->getCol();
    const int colour = colourAt(*this, r, c);
    // This has to come before the walk: places off the board also read 0, so a walk looking for
    // colour 0 would run past the edge without end.
    if (!colour)
        return 0;
    auto run = [&](int dr, int dc) {
        int n = 1;
        for (int s : {-1, 1})
            for (int k = 1; colourAt(*this, r + s * k * dr, c + s * k * dc) == colour; ++k)
                ++n;
        return n;
    };
    return run(0, 1) >= 3 || run(1, 0) >= 3 ? 1 : 0;
}

void Board::deleteBoxSprite(BoxSprite* piece, const DeleteOptions& o) {
    if (!piece)
        return;
    const auto state = piece->getState();
    if (state == BoxSprite::State::Animating || state == BoxSprite::State::Exploding || !piece->isBreakable())
        return;
    piece->setShowDeadEffect(o.deadEffect);
    piece->setState(BoxSprite::State::Removing);
    // Without apply the piece stays on the board and is idle again, but its dead-effect setting
    // has already been changed.
    if (!o.apply) {
        piece->setState(BoxSprite::State::Idle);
        return;
    }
    // kStepScore stands for the controller's current step and is looked up here, at the removal;
    // another score is stored as given.
    piece->scoreValue = o.score == DeleteOptions::kStepScore && controller_ ? controller_->pieceScoreStep : o.score;
    piece->destroy();
}

void Board::deleteBoxSprite(BoxSprite* piece, int score, bool fire, int target, bool deadEffect, bool apply,
                            bool dieSound, bool golden, unsigned int groupId, const int& mode, const CellSet& spared) {
    // The braces fill DeleteOptions by position, so the order here has to follow the order of its
    // fields.
    deleteBoxSprite(piece,
                    DeleteOptions{score, fire, target, deadEffect, apply, dieSound, golden, groupId, mode, spared});
}

void SpecialItemLogic::_doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID,
                                                      CandyAndTargetID, bool, const CellSet& spared, bool forceOrigin,
                                                      bool) {
    line(board, row, column, true, spared, forceOrigin);
}

void SpecialItemLogic::_doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID,
                                                        CandyAndTargetID, bool, const CellSet& spared, bool forceOrigin,
                                                        bool) {
    line(board, row, column, false, spared, forceOrigin);
}

void SpecialItemLogic::doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                     CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                     bool forceOrigin, bool particle, bool) {
    _doVerticalLineLogicWithEffect(board, row, column, kind, kind2, golden, spared, forceOrigin, particle);
}

void SpecialItemLogic::doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                       CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                       bool forceOrigin, bool particle, bool) {
    _doHorizontalLineLogicWithEffect(board, row, column, kind, kind2, golden, spared, forceOrigin, particle);
}

void SpecialItemLogic::doBombLogic(Board* board, int row, int column, int radius, CandyAndTargetID, CandyAndTargetID,
                                   bool, const CellSet& spared, bool) {
    if (!board || !Board::inBoard(row, column))
        return;
    // The centre is hit too unless it is spared. The delay depends on the row distance alone,
    // halved in whole numbers: with radius 2, rows 0 and 1 away go at step 0 and rows 2 away at
    // step 1.
    for (int r = row - radius; r <= row + radius; ++r)
        for (int c = column - radius; c <= column + radius; ++c)
            if (Board::inBoard(r, c) && !spared.count({r, c}))
                hitLater(board, r, c, std::abs(r - row) / 2);
}

// Every idle piece of the partner's colour goes at once.
void SpecialItemLogic::doFiveItemLogic(Board* board, int, int, CandyAndTargetID partnerKind, bool) {
    const CandyColor colour = kind::colourOf(partnerKind);
    // A copy, because removing a piece can change the board's own list during the loop.
    Board::Pieces all = board->pieces;
    for (const auto& p : all)
        if (p->getState() == BoxSprite::State::Idle && kind::colourOf(p->getType()) == colour)
            board->deleteBoxSprite(p.get(), {});
}

void LevelController::reduceMoveCount(int n) {
    // Timed levels keep their move count, and so does a level with no moves left.
    if (timed || moves < 1)
        return;
    moves -= n;
}

void LevelController::stopUpdate() {}
void LevelController::startUpdate() {}

void Board::changeIsCanBeTrigger(int, int, bool) {}
void Board::resetPos() {}
bool Board::canUseHammer(BoxSprite*) {
    return true;
}
bool Board::canUseCross(BoxSprite*) {
    return true;
}
bool Board::canUseColor(BoxSprite*) {
    return true;
}
bool Board::canUseExchange(BoxSprite* piece) {
    return piece && piece->isMovable();
}
void Board::drawSingleHammer(BoxSprite*) {}
void Board::drawCrossHammer(BoxSprite*) {}
void Board::drawOneColorHammer(BoxSprite*) {}
void Board::drawExchangeItem(BoxSprite*) {}
void Board::usePropAfterAni(GamePropsType, BoxSprite*, bool) {}
void Board::useRefreshHammer(bool) {}
void Board::useExchangeHammer(BoxSprite*, BoxSprite*, bool) {}

void PlayEffectLogic::showAnimatonEffectWithParticle(eng::Node*, const zq::AnimationID&, const eng::Vec2&, int,
                                                     std::function<void()> done, std::string, bool) {
    // The callback runs inside this call, before it returns, so a caller waits for no effect. The
    // check is needed because calling an empty std::function throws.
    if (done)
        done();
}

void PlayEffectLogic::showBackgroundEffect(Board*, int, int, LogicType, int) {}
