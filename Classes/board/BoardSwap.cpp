// The player's move: whether two neighbours may trade places, what kind of swap it is, the swap itself with its
// sound and motion, and the follow-up that plays a combination of two specials and spends the move.
//
// The follow-up runs when both pieces have arrived, in the same tick and before the controller's update: the colour
// bomb looks for idle pieces of its partner's colour, so a partner still moving would be missed, and a match scan
// between the arrival and the follow-up would run before the move is spent.
#include "Classes/board/Board.h"

#include "Classes/board/BoxSprite.h"
#include "Classes/board/GameBoardEvent.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/SpecialItemLogic.h"
#include "Classes/board/SwapClass.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

#include "engine/action/Actions.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace swaprule;

constexpr const char* kMoveSound = "sounds/battle_normal_move.mp3";
constexpr float kSoundVolume = 1.0f;
constexpr float kShufflePauseSeconds = 5.0f;
// Lets delayShuffle find and stop a pause that is still running.
constexpr int kShufflePauseTag = 0x5a0f;

// Kinds a colour bomb can take the colour of.
bool colourable(CandyAndTargetID k) {
    return kind::isColourBearing(k);
}

bool isButterfly(const BoxSprite* p) {
    return kind::isButterfly(p->getType());
}

void playSound(const std::string& path) {
    // An empty path means silence, which is what swapBackSound returns when there is no general
    // data.
    if (!path.empty())
        zq::SoundManager::getInstance().playSound(path, false, kSoundVolume, nullptr);
}

std::string swapBackSound() {
    const auto* general =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
    return general ? general->getGeneralData().swapBackSound : std::string();
}

// The removal the follow-up uses unless it says otherwise: no firing, no dead effect.
DeleteOptions quietRemoval() {
    DeleteOptions o;
    // The SpecialItemLogic calls play the combined effect. With fire on, deleteBoxSprite would
    // also start each special's own effect after its short delay.
    o.fire = false;
    o.deadEffect = false;
    return o;
}

// The follow-up of an accepted swap of the given class (see the file's comment for when it runs).
void followUp(Board& board, int swapClass) {
    // Strong references keep both pieces usable while the removals below take them off the board.
    // If either has already gone, the combination is skipped but the move is still spent.
    eng::Ptr<BoxSprite> f = board.swapped[0].lock();
    eng::Ptr<BoxSprite> s = board.swapped[1].lock();
    LevelController* controller = board.getController();
    if (isCombination(swapClass) && f && s) {
        // Cells and kinds are read before any removal, since the effects that follow need them
        // once the pieces have gone.
        const int fr = f->getRow(), fc = f->getCol(), sr = s->getRow(), sc = s->getCol();
        const CandyAndTargetID fk = f->getType(), sk = s->getType();
        CellInfo* fCell = board.getCellInfo(fr, fc);
        CellInfo* sCell = board.getCellInfo(sr, sc);
        bool golden = false;
        // One golden floor is enough for both cells. If only the first piece lies on gold, the
        // second's cell is marked as well, each with the kind of the piece on it.
        if ((fCell && fCell->hasGoldenFloor()) || (sCell && sCell->hasGoldenFloor())) {
            if (fCell)
                fCell->setBottomTypeAsGoldenFloor(fk, kind::GoldenMarker);
            if (sCell)
                sCell->setBottomTypeAsGoldenFloor(sk, kind::GoldenMarker);
            golden = true;
        }
        // The flags sit on the pieces, so the cases that use this call it before the removals.
        auto noOthers = [&] {
            f->setIsDeleteOthers(false);
            s->setIsDeleteOthers(false);
        };
        switch (swapClass) {
        // Only the bomb is removed here. Its partner stays on the board and lends its kind as the
        // colour to look for, so it must still be idle when doFiveItemLogic runs.
        case kColourBombFirst:
            f->countedInMatch = true;
            board.deleteBoxSprite(f.get(), quietRemoval());
            SpecialItemLogic::doFiveItemLogic(&board, fr, fc, sk, golden);
            board.swapped[1] = nullptr;
            break;
        // The mirror of the case above: the effect starts from the second piece's cell and takes
        // the first one's kind, and the other slot of `swapped` is cleared.
        case kColourBombSecond:
            s->countedInMatch = true;
            board.deleteBoxSprite(s.get(), quietRemoval());
            SpecialItemLogic::doFiveItemLogic(&board, sr, sc, fk, golden);
            board.swapped[0] = nullptr;
            break;
        case kLineAndLine: {
            // The colours are offsets added to the first stripe kind, so a colour of 2 gives
            // HorizontalStripe + 2. Both are taken while the pieces are still in place.
            const int cf = PlayEffectLogic::checkEffectColor(f.get());
            const int cs = PlayEffectLogic::checkEffectColor(s.get());
            noOthers();
            board.deleteBoxSprite(s.get(), quietRemoval());
            board.deleteBoxSprite(f.get(), quietRemoval());
            // A row of the first piece's colour and a column of the second's cross on the first piece's cell.
            SpecialItemLogic::doLineAndLineLogicWithEffect(&board, fr, fc, kind::HorizontalStripe + cf,
                                                           kind::VerticalStripe + cs, false);
            board.swapped[1] = nullptr;
            break;
        }
        case kLineAndBomb:
            // The shuffle is held off before the first piece goes, so there is no gap in which the
            // board could be shuffled under the effect.
            board.delayShuffle();
            noOthers();
            board.deleteBoxSprite(s.get(), quietRemoval());
            board.deleteBoxSprite(f.get(), quietRemoval());
            SpecialItemLogic::doLineAndBombLogicWithEffect(&board, fr, fc, fk, sk);
            board.swapped[1] = nullptr;
            break;
        case kBombAndBomb:
            board.delayShuffle();
            board.deleteBoxSprite(f.get(), quietRemoval());
            board.deleteBoxSprite(s.get(), quietRemoval());
            SpecialItemLogic::doBombAndBombLogicWithEffect(&board, fr, fc, fk, sk);
            board.swapped[1] = nullptr;
            break;
        case kColourBombPair: {
            board.delayShuffle();
            noOthers();
            // Both bombs go with their dead effect shown, unlike the other pairs of specials that
            // are removed quietly.
            DeleteOptions shown = quietRemoval();
            shown.deadEffect = true;
            board.deleteBoxSprite(f.get(), shown);
            board.deleteBoxSprite(s.get(), shown);
            SpecialItemLogic::doFiveAndFiveLogicWithEffect(&board, fr, fc);
            board.swapped[1] = nullptr;
            break;
        }
        case kButterflyPair: {
            board.delayShuffle();
            noOthers();
            constexpr int kThreeButterflies = 4;
            // The mode is set on the pieces before deleteBoxSprite, because that call may start
            // the flight at once.
            f->setButterflyMode(kThreeButterflies);
            s->setButterflyMode(kThreeButterflies);
            DeleteOptions flight = quietRemoval();
            flight.deadEffect = true;
            flight.golden = golden;
            // The first butterfly is told to spare the second's cell, where a butterfly is still
            // waiting to leave. The set is cleared for the other two, as that cell no longer needs
            // sparing.
            flight.spared = {{sr, sc}};
            board.deleteBoxSprite(f.get(), flight);
            flight.spared.clear();
            board.deleteBoxSprite(s.get(), flight);
            // The third butterfly, of the second's kind, on the second's cell.
            if (BoxSprite* third = board.createBoxSprite(sk)) {
                third->setPos(sr, sc);
                // noOthers reached only the two swapped pieces, so the new one needs its own
                // flags. If it cannot be created, just two butterflies fly.
                third->setIsDeleteOthers(false);
                third->setIsDeleteBottom(false);
                third->setButterflyMode(kThreeButterflies);
                board.deleteBoxSprite(third, flight);
            }
            break;
        }
        case kButterflyAndVertical:
        case kButterflyAndHorizontal:
        case kButterflyAndBomb: {
            board.delayShuffle();
            noOthers();
            // Exactly one of the two is a butterfly here, since canSwapCandy has already answered
            // kButterflyPair for two.
            BoxSprite* butterfly = isButterfly(f.get()) ? f.get() : s.get();
            BoxSprite* partner = butterfly == f.get() ? s.get() : f.get();
            // The mode the butterfly acts with where it lands: a column, a row or a bomb.
            const int mode = swapClass == kButterflyAndVertical ? 2 : swapClass == kButterflyAndHorizontal ? 1 : 3;
            // The partner goes without firing because its effect travels with the butterfly as the
            // mode set below.
            board.deleteBoxSprite(partner, quietRemoval());
            butterfly->setButterflyMode(mode);
            DeleteOptions fly;
            fly.deadEffect = true;
            board.deleteBoxSprite(butterfly, fly);
            break;
        }
        default: break;
        }
    }
    // Runs for each accepted swap, plain matches included. Swaps that are refused or go back never
    // get here, so they cost no move.
    if (controller)
        controller->reduceMoveCount(1);
}

} // namespace

// The direction from `a` to `b`, or -1 for a null piece or cells that share neither row nor
// column. From (3, 2) to (3, 3) is Right; from (4, 2) to (3, 2) is Down, as lower rows lie further
// down. Distance is not checked, so the callers must do that where it matters.
int Board::checkSlideDirection(BoxSprite* a, BoxSprite* b) const {
    if (!a || !b)
        return -1;
    if (a->getRow() == b->getRow())
        return static_cast<int>(a->getCol() < b->getCol() ? SlideDirection::Right : SlideDirection::Left);
    if (a->getCol() == b->getCol())
        return static_cast<int>(a->getRow() >= b->getRow() ? SlideDirection::Down : SlideDirection::Up);
    return -1;
}

// Judges only position, mobility and sticks. Whether the exchange would achieve anything is left
// to canSwapCandy.
int Board::canBeSwaped(BoxSprite* a, BoxSprite* b) {
    if (!a || !b)
        return kRefused;
    const int dr = b->getRow() - a->getRow(), dc = b->getCol() - a->getCol();
    // Neighbours differ by one step in one axis. A diagonal pair gives 2 and the same cell gives
    // 0, and both are refused.
    if (std::abs(dr) + std::abs(dc) != 1)
        return kRefused;
    const CellInfo* ca = getCellInfo(a->getRow(), a->getCol());
    const CellInfo* cb = getCellInfo(b->getRow(), b->getCol());
    if (!ca || !cb || ca->noCell || cb->noCell || !a->isMovable() || !b->isMovable() || !ca->isMovable() ||
        !cb->isMovable())
        return kRefused;
    SlideDirection towards = dc < 0   ? SlideDirection::Left
                             : dc > 0 ? SlideDirection::Right
                             : dr < 0 ? SlideDirection::Down
                                      : SlideDirection::Up;
    // A stick between two cells may be recorded on either of them: for a swap to the right, on the
    // right side of `a` or the left side of `b`. Both have to be asked.
    if (ca->isHaveStick(towards) || cb->isHaveStick(game::Direction::opposite(towards)))
        return kBlockedByStick;
    return kAllowed;
}

bool Board::isHaveNoExchangeStick(BoxSprite* a, BoxSprite* b) {
    const int d = checkSlideDirection(a, b);
    // Turns away the -1 of checkSlideDirection before it is cast to a direction.
    if (d < 0 || d > static_cast<int>(SlideDirection::Right))
        return false;
    const auto side = static_cast<SlideDirection>(d);
    const CellInfo* ca = getCellInfo(a->getRow(), a->getCol());
    const CellInfo* cb = getCellInfo(b->getRow(), b->getCol());
    return (ca && ca->isHaveStick(side)) || (cb && cb->isHaveStick(game::Direction::opposite(side)));
}

// The combinations are tested before the trial exchange, so two specials may be swapped even when
// no run would form. The order of the tests decides the class when a pair fits more than one.
int Board::canSwapCandy(BoxSprite* a, BoxSprite* b) {
    if (!a || !b || !a->isMovable() || !b->isMovable())
        return kNotMovable;
    if (isHaveNoExchangeStick(a, b))
        return kStick;
    const CellInfo* ca = getCellInfo(a->getRow(), a->getCol());
    const CellInfo* cb = getCellInfo(b->getRow(), b->getCol());
    if (!ca || !cb || !ca->isMovable() || !cb->isMovable())
        return kNotMovable;

    const CandyAndTargetID ka = a->getType(), kb = b->getType();
    if (ka == kind::ColourBomb && colourable(kb))
        return kColourBombFirst;
    if (kb == kind::ColourBomb && colourable(ka))
        return kColourBombSecond;
    if (kind::isStripe(ka) && kind::isStripe(kb))
        return kLineAndLine;
    if ((kind::isStripe(ka) && kind::isBomb(kb)) || (kind::isBomb(ka) && kind::isStripe(kb)))
        return kLineAndBomb;
    if (kind::isBomb(ka) && kind::isBomb(kb))
        return kBombAndBomb;
    if (ka == kind::ColourBomb && kb == kind::ColourBomb)
        return kColourBombPair;
    const bool fa = kind::isButterfly(ka), fb = kind::isButterfly(kb);
    if (fa && fb)
        return kButterflyPair;
    if ((fa && kind::isVerticalStripe(kb)) || (fb && kind::isVerticalStripe(ka)))
        return kButterflyAndVertical;
    if ((fa && kind::isHorizontalStripe(kb)) || (fb && kind::isHorizontalStripe(ka)))
        return kButterflyAndHorizontal;
    if ((fa && kind::isBomb(kb)) || (fb && kind::isBomb(ka)))
        return kButterflyAndBomb;

    // Try the exchange on the books only: the pieces stay where they are drawn.
    const int ar = a->getRow(), ac = a->getCol(), br = b->getRow(), bc = b->getCol();
    // getCanBeBrokenCandys works from the cells the pieces claim, so they trade cells just for the
    // question. The first piece is asked first and wins if both would form a run.
    a->setCell(br, bc);
    b->setCell(ar, ac);
    int result = kNoRun;
    if (getCanBeBrokenCandys(a, {}) != 0)
        result = kRunAtFirst;
    else if (getCanBeBrokenCandys(b, {}) != 0)
        result = kRunAtSecond;
    // Both cells must be put back before returning, or the books would disagree with where the
    // pieces are drawn.
    a->setCell(ar, ac);
    b->setCell(br, bc);
    return result;
}

// Returns 1 only when the move is accepted and under way, and 0 for refusals and for swaps that go
// back. The move itself is spent later, in followUp.
int Board::trySwapItem(BoxSprite* a, BoxSprite* b) {
    const int allowed = canBeSwaped(a, b);
    swapped = {eng::Weak<BoxSprite>(a), eng::Weak<BoxSprite>(b)};
    // Past this point the pieces are known to be non-null: canBeSwaped answers kRefused for a null
    // one, and that returns before either is used.
    if (allowed == kBlockedByStick) {
        a->showSwapEffect();
        a->collideStick(static_cast<SlideDirection>(checkSlideDirection(a, b)));
        return 0;
    }
    if (allowed != kAllowed)
        return 0;
    const int swapClass = canSwapCandy(a, b);
    // No run and no combination: the pieces trade places and return. This path never reaches
    // followUp.
    if (swapClass == kNoRun) {
        a->showSwapEffect();
        b->showSwapEffect();
        swapAndSwap(a, b);
        playSound(swapBackSound());
        return 0;
    }
    if (swapClass < 0)
        return 0;
    // Puts the piece that forms the run first, so the event below describes the other one and swap
    // sends the right piece as its first.
    if (swapClass == kRunAtSecond) {
        std::swap(a, b);
        swapped = {eng::Weak<BoxSprite>(a), eng::Weak<BoxSprite>(b)};
    }

    // Sent before the motion starts, so the position is where the second piece stands now, in
    // world space if it has a parent.
    GameBoardEvent step(GameBoardEvent::EVENT_STEP);
    step.kinds = {b->getType()};
    step.positions = {b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition()};
    step.dispatch();

    setEnableCreateButterflyByRound(true);
    noMatch = false;
    endOfMove = true;
    if (LevelController* c = getController()) {
        // Restarts the score that deleteBoxSprite gives to removals asking for kStepScore.
        c->pieceScoreStep = LevelController::kSwapScoreStep;
        ++c->movesSinceTreasure;
        c->treasureDropped = false;
    }
    // The board may go while the pieces are still moving; then the follow-up does not run.
    eng::Weak<Board> self(this);
    swap(a, b, [self, swapClass] {
        if (Board* board = self.get())
            followUp(*board, swapClass);
    });
    a->showSwapEffect();
    b->showSwapEffect();
    return 1;
}

// With a null piece nothing moves and `done` is never called, so callers must not rely on it in
// that case.
void Board::swap(BoxSprite* a, BoxSprite* b, const std::function<void()>& done) {
    if (!a || !b)
        return;
    swapped = {eng::Weak<BoxSprite>(a), eng::Weak<BoxSprite>(b)};
    playSound(kMoveSound);
    // Both pieces take 0.2 s; `done` waits for the later of the two arrivals, which fall in the same tick.
    auto waiting = std::make_shared<int>(2);
    // Each piece gets its own copy of this callback, so the count has to be shared. It goes from 2
    // to 1 at the first arrival and to 0 at the second, which calls `done`.
    auto arrived = [waiting, done] {
        if (--*waiting == 0 && done)
            done();
    };
    // The cell of `a` is saved first because its go call may already change it, and `b` has to
    // travel to the old one.
    const int ar = a->getRow(), ac = a->getCol();
    a->go(b->getRow(), b->getCol(), true, arrived);
    b->go(ar, ac, false, arrived);
}

// The way back starts only after both have arrived. The arguments are reversed there, so `swapped`
// ends up with `b` first. A piece that has gone in between makes the second swap do nothing.
void Board::swapAndSwap(BoxSprite* a, BoxSprite* b) {
    eng::Weak<Board> self(this);
    eng::Weak<BoxSprite> wa(a), wb(b);
    swap(a, b, [self, wa, wb] {
        if (Board* board = self.get())
            board->swap(wb.get(), wa.get(), nullptr);
    });
}

void Board::delayShuffle() {
    shufflePause = true;
    // A later combination restarts the pause rather than ending with the earlier one.
    stopActionByTag(kShufflePauseTag);
    // Combinations at 0 s and 3 s keep the pause until 8 s; without the stop above, the first
    // timer would end it at 5 s.
    eng::Weak<Board> self(this);
    auto* pause = eng::Sequence::create(eng::DelayTime::create(kShufflePauseSeconds), eng::CallFunc::create([self] {
                                            if (Board* b = self.get())
                                                b->shufflePause = false;
                                        }));
    pause->setTag(kShufflePauseTag);
    runAction(pause);
}
