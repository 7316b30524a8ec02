// The one way a piece leaves its cell: whether it goes at all (covers over it, floors that hold it, pieces that
// never break), its score, its slide into the cell of a new special, the butterflies' flight, and the effect of a
// special that goes with fire. The piece's own death, score and goal count are its business.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/RunningMarker.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"

#include <algorithm>

namespace {

using State = BoxSprite::State;

constexpr float kSlideSeconds = 0.2f;
// Puts the special's effect in a later tick, after the removal call that asked for it has
// returned.
constexpr float kFireDelay = 0.02f;
constexpr const char* kDieSound = "sounds/battle_normal_die.mp3";

// With one of these covers on top, deleteBoxSprite destroys the cover and leaves the piece idle.
bool holdsItsPiece(CandyAndTargetID cover) {
    return cover == kind::Mask || kind::isTreasureBox(cover) || cover == kind::Charger;
}

// Compares addresses only, so it can be asked about a piece that the list has already let go.
bool inPieces(const Board& board, const BoxSprite* piece) {
    return std::any_of(board.pieces.begin(), board.pieces.end(), [piece](const auto& p) { return p.get() == piece; });
}

} // namespace

void Board::deleteBoxSprite(BoxSprite* piece, int score, bool fire, int target, bool deadEffect, bool apply,
                            bool dieSound, bool golden, unsigned int groupId, const int& mode, const CellSet& spared) {
    DeleteOptions o;
    o.score = score;
    o.fire = fire;
    o.target = target;
    o.deadEffect = deadEffect;
    o.apply = apply;
    o.dieSound = dieSound;
    o.golden = golden;
    o.groupId = groupId;
    o.mode = mode;
    o.spared = spared;
    deleteBoxSprite(piece, o);
}

// The tests run in a fixed order: the face-down flip floor, then the cover, then the piece's own
// state. The first that applies ends the call, so a cover above a face-down flip floor is not hit
// either.
void Board::deleteBoxSprite(BoxSprite* piece, const DeleteOptions& o) {
    if (!piece)
        return;
    // Erasing the piece from `pieces` further down drops the list's reference, yet the piece is
    // still handed to destroyButterfly and asked for madeByColourBomb afterwards. This reference
    // keeps it alive until then.
    eng::Ptr<BoxSprite> keep(piece);
    int row = piece->getRow(), column = piece->getCol();
    const CellInfo* cell = getCellInfo(row, column);
    CandyAndTargetID floor2 = cell ? cell->floors[1] : 0;
    BoxSprite* top = getTop(row, column).first;
    if (floor2 == kind::FlipFloorDown) {
        piece->setState(State::Idle);
        return;
    }
    // The cover takes the hit and the piece under it stays.
    if (top && holdsItsPiece(top->getType())) {
        piece->setState(State::Idle);
        top->destroy();
        return;
    }
    // A piece that has already gone is not removed (nor fired) a second time by a hit that was on its way.
    State s = piece->getState();
    if (s == State::Animating || s == State::Exploding || !piece->isBreakable() || piece->dying)
        return;
    piece->setShowDeadEffect(o.deadEffect);
    piece->setState(State::Removing);
    // Without `apply` the hit reaches only the floors: wood in the first slot and ice in the
    // second are destroyed, and the piece goes back to idle.
    if (!o.apply) {
        Pair floors = getBottom(row, column);
        if (floors.first && kind::isWood(floors.first->getType()))
            floors.first->destroy();
        if (floors.second && floors.second->getType() == kind::Ice)
            floors.second->destroy();
        piece->setState(State::Idle);
        return;
    }
    CandyAndTargetID k = piece->getType();
    LevelController* controller = getController();
    // kStepScore is a marker, not a score: it stands for the controller's current step, or 0 when
    // there is no controller. It has to be resolved before destroy is called.
    piece->scoreValue = o.score == DeleteOptions::kStepScore ? (controller ? controller->pieceScoreStep : 0) : o.score;
    if (o.dieSound)
        piece->onRemoved = [] { zq::SoundManager::getInstance().playSound(kDieSound, false, 1.0f, nullptr); };
    bool butterfly = kind::isButterfly(k);
    // Only mode 0 looks for a target here; the other modes hand the spared cells on to
    // destroyButterfly.
    if (butterfly && o.mode == 0 && !o.spared.empty())
        findTarget(piece, o.spared);

    eng::Weak<Board> weak(this);
    // The target is a cell index counted row by row, so 2 * kSize + 1 means row 2, column 1. The
    // piece slides there first and is destroyed on arrival.
    if (o.target != DeleteOptions::kNoTarget) {
        piece->groupId = o.groupId;
        auto marker = RunningMarker::shared(this, kRunMoveTo);
        int mode = o.mode;
        CellSet spared = o.spared;
        eng::Vec2 to = BoxSprite::cellCentre(o.target / kSize, o.target % kSize);
        // The callback owns the piece through `keep` but the board only weakly, so the slide can
        // end after the board has gone. Every path through it releases the marker, or hands it to
        // the flight to release when that is done.
        piece->runAction(eng::Sequence::create(
            eng::MoveTo::create(kSlideSeconds, to),
            eng::CallFunc::create([weak, keep, butterfly, mode, spared, marker] {
                Board* b = weak.get();
                if (b && butterfly && mode >= 2) {
                    std::erase_if(b->pieces, [&keep](const auto& p) { return p.get() == keep.get(); });
                    b->destroyButterfly(keep.get(), spared, [marker] { marker->release(); });
                    return;
                }
                keep->destroy();
                marker->release();
            })));
    } else if (butterfly && o.mode != 0) {
        auto marker = RunningMarker::shared(this, kRunDestroyButterfly);
        // The butterfly leaves the list before its flight, so its old cell no longer counts it as
        // a piece on the board.
        std::erase_if(pieces, [piece](const auto& p) { return p.get() == piece; });
        destroyButterfly(piece, o.spared, [marker] { marker->release(); });
        if (o.mode >= 2)
            addDestroyButterflyDelayTimes(1);
    } else if (inPieces(*this, piece)) {
        piece->destroy();
    }

    // Kind, row and column were read before the removal, because the piece may be gone when the
    // delay ends.
    if (o.fire && kind::isSpecial(k)) {
        auto marker = RunningMarker::shared(this, kRunSpecialItem);
        bool golden = o.golden, noButterflyDelay = piece->madeByColourBomb;
        runAction(eng::Sequence::create(eng::DelayTime::create(kFireDelay),
                                        eng::CallFunc::create([weak, k, row, column, golden, noButterflyDelay, marker] {
                                            // If the board has gone the effect is dropped, but the
                                            // marker is still released.
                                            if (Board* b = weak.get())
                                                b->doSpecialItemLogic(k, row, column, golden, {}, false, true,
                                                                      noButterflyDelay);
                                            marker->release();
                                        })));
    }
}
