// The match scan: runs of three or more, crossing runs grouped, the special piece each group leaves and where,
// the removals with their scores, and the specials a group matched fired a moment later.
#include "Classes/board/Board.h"
#include "Classes/board/BombData.h"
#include "Classes/board/GameBoardEvent.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/RunningMarker.h"
#include "Classes/board/SpecialItemLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using State = BoxSprite::State;
using PiecePtr = eng::Ptr<BoxSprite>;

constexpr int kRunLength = 2; // partners on one side and the other that make a run with the piece
constexpr int kVertical = 10; // the weight of vertical partners in a match code
constexpr int kMaxHitSound = 7;
constexpr float kSpecialFireDelay = 0.2f;
constexpr float kFlyStagger = 0.25f;
constexpr const char* kHitSound = "sounds/battle_normal_hit{}.mp3";

// h + v of a code h + 10 v.
int sizeOf(int code) {
    // The code is h + 10 v, so taking 9 v away leaves h + v: 22, two partners each way, gives 22 -
    // 18 = 4. This holds only while h stays below 10.
    return code - 9 * (code / kVertical);
}

// The kinds that answer true here are treated apart in three places: they do not slide towards a
// new special, they score nothing for their removal when they carry one, and they fire after the
// match.
bool isStripeOrBomb(CandyAndTargetID k) {
    return kind::isStripe(k) || kind::isBomb(k);
}

// The strong references keep the pieces alive from the scan to the end of process, though take
// removes some of them on the way. The code counts partners without the key, so a group of code 2
// has three pieces.
struct Group {
    std::vector<PiecePtr> pieces;
    int code = 0;
    PiecePtr key;
    bool has(const BoxSprite* p) const {
        return std::any_of(pieces.begin(), pieces.end(), [p](const PiecePtr& q) { return q.get() == p; });
    }
};

// What one sweep of the board found. No piece is in two of the groups, because survivesMerge
// settles each overlap before a group is added.
struct Pass {
    std::vector<Group> groups;
    std::vector<PiecePtr> treasures;
};

IntPos cellOf(const BoxSprite* p) {
    return {p->getRow(), p->getCol()};
}

bool underMask(const Board& board, const BoxSprite* p) {
    BoxSprite* top = board.getTop(p->getRow(), p->getCol()).first;
    return top && top->getType() == kind::Mask;
}

// Cells under a cover other than a mask (a box, a charger) take part in no run.
CellSet protectedCells(const Board& board) {
    CellSet out;
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            BoxSprite* top = board.getTop(row, column).first;
            if (top && top->getType() != kind::Mask)
                out.insert({row, column});
        }
    return out;
}

// The piece that carries the new special: the swapped piece when it is in the group, else the piece that has just
// fallen in, else the lowest one (a cell whose piece was removed in place last time comes first).
BoxSprite* createAtPiece(Board& board, const Group& g) {
    // The mark is cleared once used, so a swapped piece places at most one special. When both
    // swapped pieces are in the group, the first in the array wins.
    for (auto& weak : board.swapped) {
        BoxSprite* s = weak.get();
        if (s && g.has(s)) {
            weak = nullptr;
            return s;
        }
    }
    BoxSprite* key = g.key.get();
    if (key->fallen)
        return key;
    std::vector<BoxSprite*> open;
    // A piece under a mask can match, but an uncovered one is preferred as the carrier; with every
    // piece masked the key has to do.
    for (const PiecePtr& p : g.pieces)
        if (!underMask(board, p.get()))
            open.push_back(p.get());
    if (open.empty())
        return key;
    // Set by the comparator when it really ranks two pieces by last scan's in-place removals.
    // Without it the sort is by row, then column, and the key keeps its claim.
    bool lockedMark = false;
    const CellSet& locked = board.lastLockedRemovals;
    std::stable_sort(open.begin(), open.end(), [&](const BoxSprite* a, const BoxSprite* b) {
        if (!locked.empty() && !a->fallen && !b->fallen) {
            bool inA = locked.contains(cellOf(a)), inB = locked.contains(cellOf(b));
            if (inA != inB) {
                lockedMark = true;
                return inA;
            }
        }
        if (a->getRow() != b->getRow())
            return a->getRow() < b->getRow();
        return a->getCol() < b->getCol();
    });
    for (BoxSprite* p : open)
        if (p->fallen)
            return p;
    // No piece of the group has fallen at this point, so with the mark set the front piece stands
    // on a cell of the last in-place removals. If only the key is masked, the front is the lowest
    // uncovered piece.
    if (lockedMark || underMask(board, key))
        return open.front();
    return key;
}

// The special a group of this code leaves, in the colour of the piece that carries it; 0 for none.
CandyAndTargetID specialKind(int code, CandyColor colour, LevelController* controller) {
    // Later tests override earlier ones, so their order is the ranking: stripe, then bomb, then
    // colour bomb. Codes 2 and 20, plain runs of three, pass through them all and stay 0.
    int h = code % kVertical;
    int c = static_cast<int>(colour);
    CandyAndTargetID special = 0;
    // Three vertical partners give 30 and a horizontal stripe; three horizontal ones give 3 and a
    // vertical stripe. Adding the colour to the base less one makes colour value 1 the base kind
    // itself.
    if (code >= 3 * kVertical && code < 4 * kVertical)
        special = kind::HorizontalStripe - 1 + c; // four in a column
    else if (h == 3)
        special = kind::VerticalStripe - 1 + c; // four in a row
    // Both directions need a run of their own. Code 23 has just been given a vertical stripe by
    // its h of 3 and becomes a bomb here.
    if (code >= 2 * kVertical && h >= kRunLength) {
        special = kind::Bomb - 1 + c; // an L, T or plus
        if (controller)
            controller->reduceCombo();
    }
    // Codes 4 and 40 are the straight fives. Code 42 also ends here, after the bomb step has
    // already called reduceCombo for it.
    if (h > 3 || code > 4 * kVertical - 1)
        special = kind::ColourBomb; // five or more in a line
    return special;
}

// One scan of the board in two phases. The passes find groups and turn each into a BombData
// record, marking its pieces as removing but leaving most of them on the board; apply then carries
// out all the records together. So a later pass sees neither new specials nor gaps, only the idle
// pieces that earlier groups did not use. The board's matchList is scratch space shared by scan,
// survivesMerge, process and take, and each fill overwrites the one before.
class MatchScan {
public:
    explicit MatchScan(Board& board) : board_(board), controller_(board.getController()) {}

    // Scans until a pass finds nothing; true when a group was removed or a treasure collected.
    bool run() {
        // Taken once for all passes, so a cell that was covered at the start stays out of this
        // scan even if its cover goes meanwhile.
        CellSet guarded = protectedCells(board_);
        std::vector<BombData> results;
        bool collected = false;
        // More than one pass is needed because a run dropped for sharing a piece with a larger one
        // may leave idle pieces that still line up with others. Each group's pieces become
        // removing or their cells guarded, so the loop comes to an end.
        for (;;) {
            Pass pass = scan(guarded);
            for (Group& g : pass.groups)
                results.push_back(process(g));
            // A piece the match could not move out (its cover took the hit) stays idle on a cell that is now open;
            // a further pass would match it again and so hit it twice for one match. It waits for the next scan.
            guarded.insert(board_.lockedRemovals.begin(), board_.lockedRemovals.end());
            // The call stands first in the expression so that it runs on every pass; the other way
            // round, the first collected treasure would short-circuit the later calls.
            collected = collectTreasures(pass.treasures) || collected;
            if (pass.groups.empty())
                break;
        }
        apply(results);
        // This scan's in-place removals become the next scan's preference in createAtPiece. The
        // clear is needed because a moved-from set has no guaranteed content.
        board_.lastLockedRemovals = std::move(board_.lockedRemovals);
        board_.lockedRemovals.clear();
        // Swap and fall marks serve one scan only, and are dropped even when it found nothing.
        // Left in place, they would pull a later cascade's special to an old piece.
        board_.swapped = {};
        for (const auto& p : board_.pieces)
            p->fallen = false;
        // A group counts even if every piece of it was removed in place and its record is empty.
        return !results.empty() || collected;
    }

private:
    Pass scan(const CellSet& guarded) {
        Pass pass;
        for (int row = 0; row < Board::kSize; ++row)
            for (int column = 0; column < Board::kSize; ++column) {
                if (guarded.contains({row, column}))
                    continue;
                BoxSprite* piece = board_.getCandy(row, column, false);
                if (!piece)
                    continue;
                if (piece->getType() == kind::Treasure)
                    pass.treasures.emplace_back(piece);
                // A result other than 0 also means matchList now holds this run, key first;
                // survivesMerge and the copy below read it from there. On 0 the list still holds
                // an older run and must not be used.
                int code = board_.getCanBeBrokenCandys(piece, guarded);
                if (code == 0 || piece->getState() != State::Idle)
                    continue;
                if (!survivesMerge(pass.groups, code))
                    continue;
                Group g;
                for (const auto& weak : board_.matchList)
                    if (BoxSprite* p = weak.get())
                        g.pieces.emplace_back(p);
                g.code = code;
                g.key = piece;
                pass.groups.push_back(std::move(g));
                // Called for each run as it is accepted, including one that a larger run replaces
                // later. An L whose upright is met before its corner calls this twice, first for
                // code 20 and then for code 22.
                if (controller_)
                    controller_->addCombo();
            }
        return pass;
    }

    // A larger run replaces the groups it shares a piece with; an equal or smaller one is dropped.
    bool survivesMerge(std::vector<Group>& groups, int code) {
        // In a row of three each piece yields code 2. The first forms the group and the next two,
        // equal in size, are dropped, so the key is the leftmost piece. At the corner of an L the
        // size is 4 against 2, so the corner takes over and becomes the key.
        for (const auto& weak : board_.matchList) {
            BoxSprite* p = weak.get();
            auto it = std::find_if(groups.begin(), groups.end(), [p](const Group& g) { return g.has(p); });
            if (it == groups.end())
                continue;
            if (sizeOf(code) <= sizeOf(it->code))
                return false;
            groups.erase(it);
        }
        return true;
    }

    BombData process(Group& g) {
        // The scan went on after finding this group, so matchList may hold another run by now. It
        // is refilled in the group's order, key first, which buildPlain depends on to find the
        // middle piece.
        board_.matchList.clear();
        for (const PiecePtr& p : g.pieces)
            board_.matchList.emplace_back(p.get());
        BoxSprite* at = notAnEgg(g, createAtPiece(board_, g));
        // The shape is judged (and a shape gives its cascade step back) even when the piece that would carry the
        // special cannot leave its cell: it is then removed where it stands and the group makes nothing.
        CandyAndTargetID special = specialKind(g.code, kind::colourOf(at->getType()), controller_);
        if (CellInfo* atCell = board_.getCellInfo(at->getRow(), at->getCol()); atCell && !atCell->isMovable())
            special = 0;
        playComboSound();

        // The floor is spread before any piece is taken, since take may already remove pieces from
        // the board.
        BombData data;
        data.golden = spreadGoldenFloor(g);
        std::vector<PiecePtr> named;
        if (special == 0)
            buildPlain(data, named);
        else
            buildWithSpecial(data, named, g, at, special);
        // Only idle pieces can match, so this state keeps the recorded pieces out of the next
        // pass. It also covers the carrier, which buildWithSpecial sets back to idle.
        for (const PiecePtr& p : named)
            p->setState(State::Removing);
        return data;
    }

    // Easter eggs never carry a special: another piece of the group does, drawn by the level's generator.
    BoxSprite* notAnEgg(const Group& g, BoxSprite* at) {
        // The generator is drawn from only when the chosen piece is an egg and the group has some
        // other piece. A draw made in more or fewer cases would shift the numbers that follow from
        // the same seed.
        if (!kind::isEasterEgg(at->getType()) || !controller_)
            return at;
        std::vector<BoxSprite*> others;
        for (const PiecePtr& p : g.pieces)
            if (!kind::isEasterEgg(p->getType()))
                others.push_back(p.get());
        if (others.empty())
            return at;
        return others[controller_->random.random(static_cast<int32_t>(others.size()) - 1)];
    }

    void playComboSound() {
        if (!controller_ || controller_->cascadeCount == 0)
            return;
        // The count picks the sound file and stops at the last one: 3 plays hit 3, while 9 plays
        // hit 7.
        int n = std::min(controller_->cascadeCount, kMaxHitSound);
        zq::SoundManager::getInstance().playSound(fmt::format(kHitSound, n), false, 1.0f, nullptr);
    }

    bool spreadGoldenFloor(const Group& g) {
        // One golden cell is enough to turn the cells of the whole group. The result travels in
        // the record, so the removals and any special fired later know that the match was golden.
        bool golden = std::any_of(g.pieces.begin(), g.pieces.end(), [this](const PiecePtr& p) {
            CellInfo* cell = board_.getCellInfo(p->getRow(), p->getCol());
            return cell && cell->floors[1] == kind::GoldenFloor;
        });
        if (golden)
            for (const PiecePtr& p : g.pieces)
                if (CellInfo* cell = board_.getCellInfo(p->getRow(), p->getCol()))
                    cell->setBottomTypeAsGoldenFloor(p->getType(), kind::GoldenMarker);
        return golden;
    }

    // Takes the next piece from the back of the match list; null when it was removed in place (or is gone) and so
    // gets no record.
    BoxSprite* take() {
        // The local strong reference keeps the piece readable after deleteBoxSprite, when its cell
        // is still needed for lockedRemovals. The raw pointer returned stays valid because the
        // caller's group holds the piece too.
        PiecePtr p(board_.matchList.back().get());
        board_.matchList.pop_back();
        if (!p)
            return nullptr;
        p->countedInMatch = true;
        CellInfo* cell = board_.getCellInfo(p->getRow(), p->getCol());
        // On a cell that is not movable the removal happens now, with no score, instead of waiting
        // for apply. Noting the cell is what lets run guard it before the next pass.
        if (cell && !cell->isMovable()) {
            DeleteOptions in;
            in.score = 0;
            board_.deleteBoxSprite(p.get(), in);
            board_.lockedRemovals.insert(cellOf(p.get()));
            return nullptr;
        }
        return p.get();
    }

    // A run of three: the middle piece scores for the whole run.
    void buildPlain(BombData& data, std::vector<PiecePtr>& named) {
        int length = static_cast<int>(board_.matchList.size());
        // Pieces are taken from the back and the key, an end of the run, comes out last, so in a
        // run of three number 1 is the middle. A longer group gets here when its special was
        // refused, and then the last one taken scores.
        int scorer = length == 3 ? 1 : length - 1;
        int step = controller_ ? controller_->pieceScoreStep : 0;
        int flyers = 0;
        // The counter also advances past pieces that give no record, so the scorer is a position
        // in the run and not among the records. If that piece was removed in place, the run scores
        // nothing.
        for (int taken = 0; !board_.matchList.empty(); ++taken) {
            BoxSprite* p = take();
            if (!p)
                continue;
            // Flyers leave one after another: the first gets no extra delay, the second 0.25 s,
            // the third 0.5 s.
            if (p->delayedFlyer)
                p->flyDelay += kFlyStagger * static_cast<float>(flyers++);
            named.emplace_back(p);
            // The factor is the number of records so far, this one included: with nothing locked
            // in a run of three, the middle piece is the second record and gets 2 steps.
            int score = taken == scorer ? step * static_cast<int>(named.size()) : 0;
            data.removals.push_back({p->getType(), p->getRow(), p->getCol(), score, BombData::Candy::kNoTarget, 0});
        }
    }

    void buildWithSpecial(BombData& data, std::vector<PiecePtr>& named, const Group& g, BoxSprite* at,
                          CandyAndTargetID special) {
        using Candy = BombData::Candy;
        uint32_t groupId = board_.new_neighbor();
        // The size counts the whole group, including pieces that take will remove in place and
        // that get no record.
        board_.neighbourGroups[groupId] = {static_cast<int>(g.pieces.size()), {}};
        // The target cell is packed into one number, row times board size plus column. It is the
        // carrier's cell, towards which the ordinary pieces slide.
        int target = at->getRow() * Board::kSize + at->getCol();
        // Gathered before the loop so that the creation animation also has the cells of pieces
        // that take removes on the way.
        std::vector<IntPos> positions;
        for (const PiecePtr& p : g.pieces)
            positions.push_back(cellOf(p.get()));
        while (!board_.matchList.empty()) {
            BoxSprite* p = take();
            if (!p)
                continue;
            named.emplace_back(p);
            CandyAndTargetID k = p->getType();
            if (kind::isPlainColour(k))
                p->noOwnParticle = true;
            if (p != at) {
                PlayEffectLogic::showBackgroundEffect(&board_, p->getRow(), p->getCol(),
                                                      PlayEffectLogic::LogicType::Single, 1);
                // Stripes, bombs and eggs go where they stand. They still carry the group's id in
                // the record, but apply writes it to the piece only when there is a target.
                bool slides = !isStripeOrBomb(k) && !kind::isEasterEgg(k);
                data.removals.push_back(
                    {k, p->getRow(), p->getCol(), Candy::kStepScore, slides ? target : Candy::kNoTarget, groupId});
                continue;
            }
            p->setState(State::Animating);
            // The carrier can be an egg only when the whole group is eggs or the board has no
            // controller. It is then removed with a score and no special is made.
            if (kind::isEasterEgg(k)) {
                data.removals.push_back({k, p->getRow(), p->getCol(), Candy::kStepScore, Candy::kNoTarget, 0});
                continue;
            }
            showCreation(p, special, positions);
            p->setState(State::Idle);
            // The carrier leaves as its old kind and the special arrives on the same cell as a
            // separate record. If the carrier was itself a stripe or bomb, this removal record is
            // also what makes it fire.
            data.removals.push_back(
                {k, p->getRow(), p->getCol(), isStripeOrBomb(k) ? 0 : Candy::kStepScore, Candy::kNoTarget, 0});
            data.creations.push_back({special, p->getRow(), p->getCol(), Candy::kStepScore, Candy::kNoTarget, 0});
        }
    }

    void showCreation(BoxSprite* at, CandyAndTargetID special, const std::vector<IntPos>& positions) {
        IntPos cell = cellOf(at);
        board_.playMixTileHighlightEffect(cell);
        board_.buildMixSpecialAnim(cell, positions, nullptr);
        PlayEffectLogic::showBackgroundEffect(&board_, cell[0], cell[1], PlayEffectLogic::LogicType::Single, 1);
        if (const zorm::Element* e = at->getAnimationElement(special); e && !e->text8.empty())
            zq::SoundManager::getInstance().playSound(e->text8, false, 1.0f, nullptr);
        at->showChangeEffect(special);
    }

    // Idle treasures that have reached an exit go; no run is made of them.
    bool collectTreasures(const std::vector<PiecePtr>& treasures) {
        bool went = false;
        for (const PiecePtr& t : treasures) {
            CellInfo* cell = board_.getCellInfo(t->getRow(), t->getCol());
            // The list is built on every pass, so a treasure already on its way out can turn up
            // again; the dying test keeps it from being destroyed twice.
            if (!cell || !cell->exit || t->getState() != State::Idle || t->dying)
                continue;
            t->destroy();
            // Going is judged by whether the piece has left the board's list, not by the call
            // having been made. The pointer can still be compared because the treasure list holds
            // a reference.
            went = went || std::none_of(board_.pieces.begin(), board_.pieces.end(),
                                        [&t](const PiecePtr& p) { return p.get() == t.get(); });
        }
        return went;
    }

    void apply(const std::vector<BombData>& results) {
        // The stages run over all records in turn: neighbours and side effects, deletions,
        // creations, then delayed firing. Working group by group would let one group's deletions
        // run before another's neighbours were marked.
        for (const BombData& data : results)
            for (const BombData::Candy& r : data.removals) {
                for (IntPos n : {IntPos{r.row + 1, r.column}, IntPos{r.row - 1, r.column}, IntPos{r.row, r.column + 1},
                                 IntPos{r.row, r.column - 1}})
                    board_.changeIsCanBeTrigger(n[0], n[1], true);
                if (BoxSprite* p = board_.getCandy(r.row, r.column, false)) {
                    if (r.target != BombData::Candy::kNoTarget)
                        p->groupId = r.groupId;
                    p->deleteOthers();
                    p->setIsDeleteOthers(false);
                }
            }
        // New cells of all groups are pooled, so each deletion is told of every special this scan
        // makes and not just its own group's.
        CellSet spared;
        for (const BombData& data : results)
            spared.merge(data.newspos());
        // Two rounds, with butterflies deleted after all other pieces.
        for (bool butterflies : {false, true})
            for (const BombData& data : results)
                for (const BombData::Candy& r : data.removals) {
                    if (kind::isButterfly(r.kind) != butterflies)
                        continue;
                    // The piece is looked up again by cell, as an earlier deletion may have taken
                    // it already.
                    BoxSprite* p = board_.getCandy(r.row, r.column, false);
                    if (!p)
                        continue;
                    board_.deleteBoxSprite(p, r.score, false, r.target, true, true, false, data.golden, r.groupId,
                                           butterflies ? 2 : 0, spared);
                }
        // Creations wait until the deletions are over: the old carrier stands on the same cell,
        // and deletion finds its piece by cell, so a special made earlier could be deleted in its
        // place.
        for (const BombData& data : results)
            for (const BombData::Candy& c : data.creations)
                create(c);
        for (const BombData& data : results)
            for (const BombData::Candy& r : data.removals)
                if (isStripeOrBomb(r.kind))
                    fireLater(r, data);
    }

    void create(const BombData::Candy& c) {
        BoxSprite* made = board_.createBoxSprite(c.kind);
        if (!made)
            return;
        // The cell is set first because the event below reads the position from the piece.
        made->setPos(c.row, c.column);
        GameBoardEvent event(GameBoardEvent::EVENT_DROP_COMPOUND_EFFECTS);
        event.kinds.push_back(c.kind);
        event.positions.push_back(board_.convertToWorldSpace(made->getPosition()));
        event.dispatch();
    }

    // A special taken by a match fires a moment after the match, sparing the pieces the match made.
    void fireLater(const BombData::Candy& r, const BombData& data) {
        // The marker is taken now and released by the callback after the special has fired, so it
        // spans the delay as well as the blast.
        auto marker = RunningMarker::shared(&board_, Board::kRunBomb);
        eng::Weak<Board> weak(&board_);
        // Copies, because the records are local to run and are gone when the action fires; the
        // piece has been deleted too, so kind and cell come from the record. The weak reference
        // covers a board that goes away during the delay.
        CellSet spared = data.newspos();
        bool golden = data.golden;
        board_.runAction(eng::Sequence::create(
            eng::DelayTime::create(kSpecialFireDelay), eng::CallFunc::create([weak, r, spared, golden, marker] {
                if (Board* b = weak.get())
                    b->doSpecialItemLogic(r.kind, r.row, r.column, golden, spared, false, false, false);
                marker->release();
            })));
    }

    Board& board_;
    LevelController* controller_;
};

} // namespace

// Two pieces match when both bear a colour, both are idle, the colours are equal and both cells
// allow matching. A null piece or cell gives false, so callers can pass what a lookup returns.
bool Board::canMatching(BoxSprite* a, BoxSprite* b) {
    if (!a || !b || !kind::isColourBearing(a->getType()) || !kind::isColourBearing(b->getType()))
        return false;
    if (a->getState() != State::Idle || b->getState() != State::Idle)
        return false;
    if (kind::colourOf(a->getType()) != kind::colourOf(b->getType()))
        return false;
    const CellInfo* ca = getCellInfo(a->getRow(), a->getCol());
    const CellInfo* cb = getCellInfo(b->getRow(), b->getCol());
    return ca && cb && ca->isMatching() && cb->isMatching();
}

// Tests the cells before looking up any piece, so a missing cell is simply no match. The last
// parameter is not used.
bool Board::canMatching(int row1, int column1, int row2, int column2, int) {
    const CellInfo* c1 = getCellInfo(row1, column1);
    const CellInfo* c2 = getCellInfo(row2, column2);
    if (!c1 || !c2 || !c1->isMatching() || !c2->isMatching())
        return false;
    return canMatching(getCandy(row1, column1, false), getCandy(row2, column2, false));
}

bool Board::hasMatch(int row, int column, int) {
    // The walk has no bound of its own: it ends at the first cell that does not match, and a null
    // cell is one of these.
    auto count = [&](int dr, int dc) {
        int n = 0;
        for (int r = row + dr, c = column + dc; canMatching(row, column, r, c, 0); r += dr, c += dc)
            ++n;
        return n;
    };
    // Each direction needs two partners of its own. One to the left and one to the right make a
    // run; one to the left and one above do not.
    if (count(0, -1) + count(0, 1) >= kRunLength)
        return true;
    return count(-1, 0) + count(1, 0) >= kRunLength;
}

// Only asks whether a run exists: it stops at the first one and, unlike getCanBeBrokenCandys,
// leaves matchList alone.
bool Board::hasMatch() {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            BoxSprite* p = getCandy(row, column, false);
            if (p && kind::isColourBearing(p->getType()) && hasMatch(row, column, 0))
                return true;
        }
    return false;
}

// Returns h + 10 v for the run through this piece and leaves its pieces in matchList; on 0 the
// list is not touched. The excluded cells stop the walks but are not checked for the piece itself,
// so the caller does that.
int Board::getCanBeBrokenCandys(BoxSprite* piece, const CellSet& excluded) {
    if (!piece)
        return 0;
    auto walk = [&](int dr, int dc) {
        std::vector<BoxSprite*> out;
        for (int r = piece->getRow() + dr, c = piece->getCol() + dc; inBoard(r, c); r += dr, c += dc) {
            if (!excluded.empty() && excluded.contains({r, c}))
                break;
            BoxSprite* other = getCandy(r, c, false);
            if (!other || other->getState() == State::Removing || !canMatching(piece, other))
                break;
            out.push_back(other);
        }
        return out;
    };
    auto left = walk(0, -1), right = walk(0, 1), down = walk(-1, 0), up = walk(1, 0);
    int h = static_cast<int>(left.size() + right.size());
    int v = static_cast<int>(down.size() + up.size());
    // A direction with a single partner is no run and is dropped from code and list alike. With
    // one piece on the left, one on the right and one above, h is 2 and v falls from 1 to 0: the
    // code is 2 and the upper piece stays out.
    h = h >= kRunLength ? h : 0;
    v = v >= kRunLength ? v : 0;
    if (h == 0 && v == 0)
        return 0;
    matchList.clear();
    matchList.emplace_back(piece);
    // The order is piece, left, right, down, up, each side from near to far. Since take works from
    // the back, the farthest pieces are handled first and the scanned piece last.
    for (const auto* side : {&left, &right, &down, &up}) {
        bool horizontal = side == &left || side == &right;
        if ((horizontal ? h : v) != 0)
            matchList.insert(matchList.end(), side->begin(), side->end());
    }
    return h + kVertical * v;
}

bool Board::processBoard() {
    return MatchScan(*this).run();
}

// Fires by kind and cell alone, so it also works for a piece that has already been removed; a kind
// outside the four branches does nothing. The last three flags reach only the stripes, and the
// spared cells only the stripes and bombs.
void Board::doSpecialItemLogic(CandyAndTargetID kind, int row, int column, bool golden, const CellSet& spared,
                               const bool& forceOrigin, const bool& particle, const bool& noButterflyDelay) {
    if (kind == kind::ColourBomb)
        SpecialItemLogic::doFiveItemLogic(this, row, column, 0, golden);
    else if (kind::isVerticalStripe(kind))
        SpecialItemLogic::doVerticalLineLogicWithEffect(this, row, column, kind, 0, golden, spared, forceOrigin,
                                                        particle, noButterflyDelay);
    else if (kind::isHorizontalStripe(kind))
        SpecialItemLogic::doHorizontalLineLogicWithEffect(this, row, column, kind, 0, golden, spared, forceOrigin,
                                                          particle, noButterflyDelay);
    else if (kind::isBomb(kind))
        SpecialItemLogic::doBombLogic(this, row, column, 1, kind, 0, golden, spared, false);
}
