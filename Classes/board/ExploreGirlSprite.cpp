/*
 * Walks her along the road one cell at a time, as a chain of clip and movement callbacks. run()
 * takes the order, _run() looks at the next cell and either moves her (_run_turn, _run_moved,
 * stepDone) or bumps (_run_strike), and both come back to _run() until the steps are spent. The
 * chain then leaves through _run_unturn, _run_stopped and _run_success, which lowers the board's
 * running marker and reports to the caller. Three flags steer it: running_ for a walk, busy_ for
 * the look at incoming energy, reached_ for the gift. Callbacks hold her weakly, so a chain simply
 * ends if she is gone.
 */
#include "Classes/board/ExploreGirlSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/ExploreGiftSprite.h"
#include "Classes/board/PieceSkeleton.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"

#include <utility>

namespace {

using Step = std::array<int, 2>;

// Steps are {row, column} deltas, and rows grow upwards, so going up adds 1 to the row.
constexpr Step kUp{1, 0};
constexpr Step kDown{-1, 0};
constexpr Step kLeftStep{0, -1};
constexpr Step kRightStep{0, 1};
constexpr Step kStay{0, 0};

// Tiles she sets off from sideways: she first turns to run.
constexpr CandyAndTargetID kSidewaysStarts[] = {462, 463, 464, 466, 468, 470, 483, 484};
// What the forward facing pass reads on a tile of 462-471.
constexpr CandyAndTargetID kAheadLeft[] = {462, 464, 465, 468, 469};
// Facing is not the same as the step: 467 leads up in roadStep, yet it reads as right both here
// and in kBehindRight.
constexpr CandyAndTargetID kAheadRight[] = {463, 466, 467, 470, 471};
// And what the backward pass reads.
constexpr CandyAndTargetID kBehindLeft[] = {462, 465, 469, 483};
constexpr CandyAndTargetID kBehindRight[] = {463, 467, 471, 484};
// roadStep has no case for this kind, so it gives kStay there and a walk ends on it.
constexpr CandyAndTargetID kRoadEnd = 480;
constexpr CandyAndTargetID kUpStraight = 481;
constexpr CandyAndTargetID kDownStraight = 482;
constexpr CandyAndTargetID kLeftEnd = 483;
constexpr CandyAndTargetID kRightEnd = 484;
// No road is longer than the board; a pass that has walked this far is going round a loop.
constexpr int kLongestRoad = Board::kSize * Board::kSize;

template <std::size_t N>
bool oneOf(CandyAndTargetID k, const CandyAndTargetID (&set)[N]) {
    for (CandyAndTargetID s : set)
        if (s == k)
            return true;
    return false;
}

// Other pieces are traded places with. The gift is not listed because isMove handles it before
// asking this.
bool stopsHer(CandyAndTargetID k) {
    return kind::isBlock(k) || k == kind::Treasure || k == kind::Rock;
}

bool isVertical(Step s) {
    return s[0] != 0;
}

eng::FiniteTimeAction* moveTo(float seconds, eng::Vec2 to) {
    return eng::MoveTo::create(seconds, to);
}

} // namespace

// The kinds that step left or right here are exactly the eight in kSidewaysStarts, so a change to
// one list needs the same change in the other.
std::array<int, 2> ExploreGirlSprite::roadStep(CandyAndTargetID k) {
    switch (k) {
    case 460:
    case 467:
    case 469:
    case 481: return kUp;
    case 461:
    case 465:
    case 471:
    case 482: return kDown;
    case 462:
    case 464:
    case 468:
    case 483: return kLeftStep;
    case 463:
    case 466:
    case 470:
    case 484: return kRightStep;
    default: return kStay;
    }
}

bool ExploreGirlSprite::initWithType(CandyAndTargetID kind) {
    // Set before the base call, so BoxSprite's setup already runs with it; the two flags below are
    // set after it, so their values stand whatever the base chose.
    usesSkeletonNode_ = true;
    bool ok = BoxSprite::initWithType(kind);
    movable_ = false;
    breakable_ = false;
    return ok;
}

void ExploreGirlSprite::setPos(int row, int column) {
    BoxSprite::setPos(row, column);
    if (zq::Spine* look = getSkeletonNode())
        look->setScale(kSkeletonScale);
    // stepDone also comes through here after each step, so her facing is read again from the new
    // cell. The idle clip is held back while running_, or it would cut into the run clip between
    // two steps.
    face(getTurn(row, column));
    if (!running_)
        turn2_3();
}

CandyAndTargetID ExploreGirlSprite::roadAt(int row, int column) const {
    Board* board = getBoard();
    const CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell)
        return 0;
    for (const auto& floor : board->bottoms)
        if (floor->getRow() == row && floor->getCol() == column && kind::isExploreRoad(floor->getType()))
            return floor->getType();
    return 0;
}

// Only the row changes in both passes; the column stays hers. Example: on a 481 at row 2 with a
// 469 at row 3, the first turn of the loop moves r to 3, the second finds 469 in kAheadLeft and
// answers kLeft.
int ExploreGirlSprite::getTurn(int row, int column) const {
    // Ahead: up and down the straights until a sideways tile says which way the road goes on.
    int r = row;
    bool readsEnd = true;
    // The cap matters for tiles that point at each other: a 481 with a 482 above it would send r
    // up and down between the two for good.
    for (int walked = 0; walked < kLongestRoad; ++walked) {
        CandyAndTargetID k = roadAt(r, column);
        if (readsEnd && (k == kLeftEnd || k == kRightEnd))
            return k == kLeftEnd ? kLeft : kRight;
        if (oneOf(k, kAheadLeft))
            return kLeft;
        if (oneOf(k, kAheadRight))
            return kRight;
        if (k == 460 || k == kUpStraight)
            ++r;
        else if (k == 461 || k == kDownStraight)
            --r;
        else
            break;
        // An end tile (483, 484) counts on her own cell or directly after a 481 or 482. Going from
        // 460 straight into 484, readsEnd is false, the pass breaks off and the road behind
        // decides.
        readsEnd = k == kUpStraight || k == kDownStraight;
    }
    // Behind: against the steps, to the tile she came round. A sideways tile of a kind that only leads on, never
    // in, ends the pass facing nowhere.
    r = row;
    for (int walked = 0; walked < kLongestRoad; ++walked) {
        CandyAndTargetID k = roadAt(r, column);
        if (k == 0 || k == kRoadEnd)
            return kNone;
        if (oneOf(k, kBehindLeft))
            return kLeft;
        if (oneOf(k, kBehindRight))
            return kRight;
        if (k == 460 || k == kUpStraight)
            --r;
        else if (k == 461 || k == kDownStraight)
            ++r;
        else
            return kNone;
    }
    return kNone;
}

std::array<int, 2> ExploreGirlSprite::nextPos() const {
    Step s = roadStep(roadAt(getRow(), getCol()));
    return {getRow() + s[0], getCol() + s[1]};
}

// This is more than a question: it arms obstacles and can set reached_. A sideways start asks it
// twice for the same cell, in _run_readied and again in _run.
bool ExploreGirlSprite::isMove(int row, int column) {
    Board* board = getBoard();
    const CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell)
        return false;
    // The cover is tested before the piece, so a gift under a cover is not reached until the cover
    // is gone.
    if (board->getTop(row, column).first) {
        board->changeIsCanBeTrigger(row, column, false);
        return false;
    }
    BoxSprite* piece = board->getCandy(row, column, false);
    if (!piece)
        return true;
    if (piece->getType() == kind::ExploreGift) {
        // Only the cell her road leads to counts; asking about a gift elsewhere leaves reached_
        // alone.
        if (nextPos() == std::array<int, 2>{row, column})
            reached_ = true;
        return true;
    }
    if (stopsHer(piece->getType())) {
        board->changeIsCanBeTrigger(row, column, false);
        return false;
    }
    return true;
}

// ---- reactions

void ExploreGirlSprite::face(int facing) {
    // kNone becomes right here, so facing_ holds one of two values and sided() needs no third
    // case.
    facing_ = facing == kLeft ? kLeft : kRight;
    // Her picture looks right; the clips have their own sides.
    setFlippedX(facing_ == kLeft);
}

std::string ExploreGirlSprite::sided(const std::string& clip) const {
    return clip + (facing_ == kLeft ? "_zuo" : "_you");
}

void ExploreGirlSprite::playOnce(const std::string& clip, std::function<void()> done) {
    pieceskeleton::playOnce(*this, clip, std::move(done));
}

void ExploreGirlSprite::playSound(const std::string& path) const {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

void ExploreGirlSprite::turn2_3() {
    pieceskeleton::loop(*this, sided("idle_ce01"));
}

void ExploreGirlSprite::turn4_5() {
    eng::Weak<ExploreGirlSprite> weak(this);
    playOnce(sided("idle_ce02"), [weak] {
        ExploreGirlSprite* self = weak.get();
        // The fidget does not block anything, so a walk, a look or the gift may have come in while
        // it played; the idle loop must not replace their clips.
        if (self && !self->running_ && !self->busy_ && !self->reached_)
            self->turn2_3();
    });
}

void ExploreGirlSprite::trun6_7() {
    // A second energy piece setting off during the look is ignored, so neither the clip nor the
    // sound starts over.
    if (running_ || reached_ || busy_)
        return;
    busy_ = true;
    playSound("sounds/songshu_tl.mp3");
    eng::Weak<ExploreGirlSprite> weak(this);
    playOnce(sided("idle_ce03"), [weak] {
        ExploreGirlSprite* self = weak.get();
        if (!self)
            return;
        // Cleared before the walk starts. run() only records its order while busy_ is set, and
        // this callback is what then gets it moving.
        self->busy_ = false;
        // A walk ordered while she looked up starts now.
        if (self->running_)
            self->_run_readied();
        else
            self->turn2_3();
    });
}

void ExploreGirlSprite::doYield(float dt) {
    if (running_ || reached_)
        return;
    // She may be placed before the road under her is laid: her first idle frame faces her down it.
    if (!faced_) {
        faced_ = true;
        face(getTurn(getRow(), getCol()));
        if (!busy_)
            turn2_3();
    }
    yieldTimer_ -= dt;
    if (yieldTimer_ > 0.0f)
        return;
    // The timer restarts even when busy_ suppresses the fidget, so a skipped one is not made up:
    // the next chance comes kYieldSeconds later.
    yieldTimer_ = kYieldSeconds;
    if (!busy_)
        turn4_5();
}

// ---- the walk

void ExploreGirlSprite::run(int steps, std::function<void(int)> done) {
    Board* board = getBoard();
    // An ignored order drops its callback without calling it, so a caller must not wait for `done`
    // unless the walk was accepted.
    if (running_ || reached_ || steps < 1 || !board)
        return;
    yieldTimer_ = kYieldSeconds;
    stepsLeft_ = steps;
    stepsGiven_ = steps;
    done_ = std::move(done);
    running_ = true;
    // Forgetting the previous walk's direction lets a first step up or down play its turn clip,
    // and keeps a walk that never moves from playing a turn-back clip at its end.
    lastStep_ = kStay;
    // Paired with the setRunning(false) in _run_success, so every way of ending the walk has to go
    // through there.
    board->setRunning(true, "");
    setState(State::Moving);
    if (!busy_)
        _run_readied();
}

void ExploreGirlSprite::_run_readied() {
    auto [row, column] = nextPos();
    bool sideways = oneOf(roadAt(getRow(), getCol()), kSidewaysStarts);
    std::string start = getTurn(getRow(), getCol()) == kLeft ? "idle_ce_pao_zuo" : "idle_ce_pao_you";
    // The set-off clip plays only when she can really leave; before a bump she goes straight to
    // _run. The clip is looked up first because it is optional.
    if (sideways && isMove(row, column) && pieceskeleton::has(*this, start)) {
        eng::Weak<ExploreGirlSprite> weak(this);
        playOnce(start, [weak] {
            if (ExploreGirlSprite* self = weak.get())
                self->_run();
        });
        return;
    }
    _run();
}

// One round of the walk. The tile is read afresh each time, as stepDone has moved her since, and
// the target cell is left in nextRow_ and nextColumn_ for _run_moved or _run_strike.
void ExploreGirlSprite::_run() {
    Step step = roadStep(roadAt(getRow(), getCol()));
    // A dead end (a road's last tile, or no road): she stays, and the walk is over.
    if (stepsLeft_ < 1 || step == kStay) {
        _run_unturn();
        return;
    }
    nextRow_ = getRow() + step[0];
    nextColumn_ = getCol() + step[1];
    if (!isMove(nextRow_, nextColumn_)) {
        _run_strike(step);
        return;
    }
    eng::Weak<ExploreGirlSprite> weak(this);
    _run_turn(step, [weak, step] {
        if (ExploreGirlSprite* self = weak.get())
            self->_run_moved(step);
    });
}

void ExploreGirlSprite::_run_turn(Step step, std::function<void()> then) {
    // She turns her back to go up and her face to go down, once, as the road bends.
    if (!isVertical(step) || step == lastStep_) {
        then();
        return;
    }
    playOnce(sided(step == kUp ? "idle_ce_bei" : "idle_ce_zheng"), std::move(then));
}

void ExploreGirlSprite::_run_moved(Step step) {
    Board* board = getBoard();
    if (!isVertical(step))
        face(step == kLeftStep ? kLeft : kRight);
    lastStep_ = step;
    std::string clip = step == kUp ? "pao_beimian" : step == kDown ? "pao_zheng" : sided("pao_ce");
    pieceskeleton::loop(*this, clip);
    playSound("sounds/songshu_move.mp3");

    // Copied to locals for the callbacks, because the fields are overwritten by the next _run.
    int row = nextRow_, column = nextColumn_;
    int fromRow = getRow(), fromColumn = getCol();
    // The gift is not traded away: it stays on its cell until stepDone opens and removes it.
    if (!reached_)
        if (BoxSprite* other = board->getCandy(row, column, false)) {
            other->setState(State::Moving);
            // The piece is given her old cell at once, while its picture takes kPieceTradeTime to
            // slide there. That is 0.5 s, the same as her own 0.4 s step plus 0.1 s pause.
            other->setCell(fromRow, fromColumn);
            eng::Weak<BoxSprite> weakOther(other);
            other->runAction(eng::Sequence::create(moveTo(kPieceTradeTime, BoxSprite::cellCentre(fromRow, fromColumn)),
                                                   eng::CallFunc::create([weakOther, fromRow, fromColumn] {
                                                       if (BoxSprite* p = weakOther.get()) {
                                                           p->setPos(fromRow, fromColumn);
                                                           p->setState(State::Idle);
                                                       }
                                                   })));
        }
    eng::Weak<ExploreGirlSprite> weak(this);
    runAction(eng::Sequence::create(moveTo(kStepTime, BoxSprite::cellCentre(row, column)),
                                    eng::DelayTime::create(kStepPause), eng::CallFunc::create([weak, row, column] {
                                        if (ExploreGirlSprite* self = weak.get())
                                            self->stepDone(row, column);
                                    })));
}

void ExploreGirlSprite::stepDone(int row, int column) {
    Board* board = getBoard();
    if (!board)
        return;
    if (reached_) {
        // The gift's cell is hers now, so her old cell is the one that refills.
        BoxSprite* gift = board->getCandy(row, column, false);
        // The gift was fetched before this line on purpose: once she is on the same cell, a lookup
        // there could find her instead.
        setPos(row, column);
        if (auto* reachedGift = dynamic_cast<ExploreGiftSprite*>(gift)) {
            reachedGift->open();
            DeleteOptions options;
            board->deleteBoxSprite(reachedGift, options);
        }
        _run_unturn();
        return;
    }
    setPos(row, column);
    // With two steps ordered, the first arrival leaves 1 and goes on to _run; the second leaves 0
    // and ends the walk.
    if (--stepsLeft_ < 1) {
        _run_unturn();
        return;
    }
    _run();
}

void ExploreGirlSprite::_run_strike(Step step) {
    // The bump faces the obstacle when it is to a side; above or below, her facing decides.
    if (!isVertical(step))
        face(step == kLeftStep ? kLeft : kRight);
    int row = nextRow_, column = nextColumn_;
    eng::Weak<ExploreGirlSprite> weak(this);
    playOnce(sided("zhuangji"), [weak, row, column] {
        ExploreGirlSprite* self = weak.get();
        Board* board = self ? self->getBoard() : nullptr;
        if (!board)
            return;
        // Looked up again after the clip, since the obstacle may have gone while it played.
        if (BoxSprite* hit = board->getCandy(row, column, true))
            board->deleteBoxSprite(hit, DeleteOptions{});
        // The bump costs a step but leaves her cell and lastStep_ as they were, so _run asks about
        // the same cell again. Three steps against an obstacle that takes two hits give two bumps
        // and one step.
        if (--self->stepsLeft_ < 1)
            self->_run_unturn();
        else
            self->_run();
    });
}

void ExploreGirlSprite::_run_unturn() {
    std::string back;
    // Only a last step up or down needs turning back to the side view; after a sideways step, or
    // no step at all, the walk goes straight on to _run_stopped.
    if (lastStep_ == kDown)
        back = sided("idle_zheng_ce");
    else if (lastStep_ == kUp)
        back = sided("idle_bei_ce");
    eng::Weak<ExploreGirlSprite> weak(this);
    auto stopped = [weak] {
        if (ExploreGirlSprite* self = weak.get())
            self->_run_stopped();
    };
    if (back.empty())
        stopped();
    else
        playOnce(back, stopped);
}

void ExploreGirlSprite::_run_stopped() {
    std::string settle = sided("idle_pao_ce");
    if (!pieceskeleton::has(*this, settle)) {
        _run_success();
        return;
    }
    eng::Weak<ExploreGirlSprite> weak(this);
    playOnce(settle, [weak] {
        if (ExploreGirlSprite* self = weak.get())
            self->_run_success();
    });
}

void ExploreGirlSprite::_run_success() {
    if (reached_) {
        pieceskeleton::loop(*this, "idle_zheng");
        playSound("sounds/songshu_goal.mp3");
    } else {
        turn2_3();
    }
    setState(State::Idle);
    if (Board* board = getBoard())
        board->setRunning(false, "");
    // Lowered before `done` is called, because run() refuses orders while it is set and the
    // callback may give a new one.
    running_ = false;
    stepsLeft_ = 0;
    // done_ is emptied before the call, so a walk started inside the callback can store its own
    // `done` without it being wiped afterwards.
    if (auto done = std::exchange(done_, nullptr))
        done(stepsGiven_);
}
