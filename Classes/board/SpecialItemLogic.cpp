// The single effects of the special pieces: the two lines, the blast and the colour bomb.
#include "Classes/board/SpecialItemLogic.h"

#include "Classes/board/BirdEffect.h"
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"

#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

// When set, a line marks the pieces it takes as collected by the floor outright, instead of
// offering them the kinds that made the hit. Blasts do not look at it.
bool SpecialItemLogic::forceFloorCollect = false;
// This switch and the next two choose how a combination runs. When one is off, its clearing starts
// at once and the level controller is not stopped for it.
bool SpecialItemLogic::lineAndBombEffectEnable = true;
bool SpecialItemLogic::bombAndBombEffectEnable = true;
bool SpecialItemLogic::fiveAndFiveEffectEnable = true;

namespace {

using State = BoxSprite::State;
using PiecePtr = eng::Ptr<BoxSprite>;

constexpr int kTreasureBoxScoreStep = 5;
constexpr int kHitScoreStep = 5;
constexpr int kSceneParticleZ = 4000;
constexpr int kBirdEffectZ = 40;
constexpr int kLiftedTopZ = 21;
constexpr int kRayEffect = 1;
constexpr const char* kVerticalParticle = "4xiao_shu_new";
constexpr const char* kHorizontalParticle = "4xiao_heng_new";

// The two differ in hitPiece: a line strips an idle heavy block at once and passes a colour bomb
// by, while a blast takes both after their step like other pieces.
enum class Effect { Line, Blast };

bool isHeavyBlock(CandyAndTargetID k) {
    // kind::Block itself lies outside the range, so it is hit like an ordinary piece.
    return kind::in(k, kind::Block + 1, kind::Block4);
}

// Lets an obstacle on the cell react to this hit.
void arm(Board* board, int row, int column) {
    board->changeIsCanBeTrigger(row, column, false);
}

void raiseStep(Board* board, int n) {
    if (LevelController* c = board->getController())
        c->pieceScoreStep += n;
}

bool hasGoldenFloorObject(const CellInfo* cell) {
    return cell && cell->floors[1] == kind::GoldenFloor;
}

// Runs fn on the board after the delay; at once for none.
void after(Board* board, float delay, std::function<void()> fn) {
    // A step of 0 runs inside the caller's scan, so that cell's delete is called before the next
    // cell is looked at.
    if (delay <= 0.0f) {
        fn();
        return;
    }
    board->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))));
}

// One cell's share of a line or a blast, copied into the callbacks that outlive the scan. step
// counts waiting time and not distance, and a kind2 of 0 means that there is no second kind.
struct Hit {
    Board* board;
    int row, column, step;
    CandyAndTargetID kind, kind2;
    bool golden;
    Effect effect;
    float delay() const { return static_cast<float>(step) * SpecialItemLogic::kStepSeconds; }
};

// Carries out a hit once its step has passed. The piece is held strongly, because it may leave the
// board during the wait, and the board weakly, so that a hit outliving its board simply ends.
// Score step and arming come at that moment, right before the delete they belong to, and not when
// the hit is planned.
void removeAfterStep(const Hit& h, BoxSprite* piece, int mode) {
    eng::Weak<Board> weak(h.board);
    PiecePtr keep(piece);
    int row = h.row, column = h.column;
    after(h.board, h.delay(), [weak, keep, row, column, mode] {
        Board* b = weak.get();
        if (!b)
            return;
        raiseStep(b, kHitScoreStep);
        arm(b, row, column);
        DeleteOptions o;
        o.apply = keep->getType() != kind::ColourBomb;
        o.mode = mode;
        b->deleteBoxSprite(keep.get(), o);
    });
}

void hitPiece(const Hit& h, BoxSprite* piece);

// A piece held in a cover's slot cannot be hit there: it waits, and is hit with the same step once its holder has
// let it onto the board.
void hitWhenReleased(const Hit& h, BoxSprite* held) {
    // The state marks the piece as spoken for: hitPiece leaves anything that is neither Idle nor
    // Removing alone.
    if (held->getState() == State::Idle)
        held->setState(State::AwaitingHit);
    // Time and a random number tell apart several hits waiting on the same piece. Under one shared
    // key a later timer would take the place of an earlier one.
    std::string key = fmt::format("{}-{}", static_cast<unsigned long long>(eng::clock::nowMillis()),
                                  eng::random::randomInt(0, 0x7FFF));
    eng::Weak<BoxSprite> weakHeld(held);
    held->schedule(
        [h, weakHeld, key](float) {
            // The cell is polled, not the held piece: a piece found on the board here is the sign
            // that the holder has let go.
            BoxSprite* released = h.board->getCandy(h.row, h.column, false);
            if (!released)
                return;
            // Without this the hit below would be refused, since hitPiece wants an Idle piece.
            if (released->getState() == State::AwaitingHit)
                released->setState(State::Idle);
            PiecePtr keep(released);
            if (BoxSprite* self = weakHeld.get())
                self->unschedule(key);
            hitPiece(h, keep.get());
        },
        SpecialItemLogic::kHeldCheckSeconds, key);
}

// The state decides who may take a piece. One that is already Removing belongs to an earlier hit,
// and only a heavy block accepts another, since it has further layers to lose. Any other state but
// Idle refuses the hit, so two effects crossing on a cell take an ordinary piece once.
void hitPiece(const Hit& h, BoxSprite* piece) {
    State s = piece->getState();
    CandyAndTargetID k = piece->getType();
    if (s == State::Removing) {
        if (isHeavyBlock(k))
            removeAfterStep(h, piece, 0);
        return;
    }
    if (s != State::Idle)
        return;
    if (h.effect == Effect::Line) {
        // An idle block of several layers loses one at once; unlike a delayed hit it leaves the score step alone.
        if (isHeavyBlock(k)) {
            arm(h.board, h.row, h.column);
            h.board->deleteBoxSprite(piece, DeleteOptions{});
            return;
        }
        // A blast does go on to a colour bomb, which removeAfterStep then deletes with apply off.
        if (k == kind::ColourBomb)
            return;
    }
    piece->setIsDeleteOthers(false);
    // Claimed now although the removal waits for its step, so that a second hit during the wait
    // finds the piece taken.
    piece->setState(State::Removing);
    piece->extraRemovalDelay = SpecialItemLogic::kHitRemovalDelay;
    if (h.effect == Effect::Line && SpecialItemLogic::forceFloorCollect) {
        piece->collectedByFloor = true;
    } else {
        piece->setFloorCollectWithCandyType(h.kind);
        // Both kinds of a combination are offered to the piece; 0 stands for no partner.
        if (h.kind2)
            piece->setFloorCollectWithCandyType(h.kind2);
    }
    if (h.effect == Effect::Line)
        h.board->addDestroyButterflyDelayTimes(piece);
    removeAfterStep(h, piece, 1);
}

// One cell of a line. golden carries on along the direction once a golden floor is crossed.
void lineHit(Hit h, bool& golden) {
    // Covers are hit first and shield the piece under them. Only a piece in the first cover's slot
    // can still become a target, and it waits for its release. The golden flag is a reference, so
    // what this cell finds is passed on to the next one along the arm.
    Board* board = h.board;
    const CellInfo* cell = board->getCellInfo(h.row, h.column);
    if (!cell || cell->noCell)
        return;
    Board::Pair tops = board->getTop(h.row, h.column);
    BoxSprite* held = tops.first ? tops.first->getSlotCandy() : nullptr;
    // Deleting the holder below may let go of its piece, so a reference is taken beforehand.
    PiecePtr keepHeld(held);
    bool covered = tops.first || tops.second;
    for (BoxSprite* top : {tops.first, tops.second}) {
        if (!top)
            continue;
        if (kind::isTreasureBox(top->getType())) {
            raiseStep(board, kTreasureBoxScoreStep);
            arm(board, h.row, h.column);
        }
        board->deleteBoxSprite(top, DeleteOptions{});
    }
    // Tested after the covers, so these take the hit even above a floor that is face down. A blast
    // tests the floor first and leaves such a cell alone altogether.
    if (cell->floors[1] == kind::FlipFloorDown)
        return;
    // covered was read before the deletes, so a cover that went in this very hit has still
    // absorbed it for the piece beneath.
    BoxSprite* piece = covered ? nullptr : board->getCandy(h.row, h.column, false);
    // A holder that keeps its cover (a box with layers left, a charger) keeps its piece: a hit waiting for a
    // release that never comes would hold the board busy for good.
    if (!piece && held && cell->covers[0] != 0)
        return;
    if (!piece && !held)
        return;
    BoxSprite* target = piece ? piece : held;
    if (!target->isBreakable())
        return;
    if (target->getState() == State::Idle) {
        // The incoming flag is used before this cell's own floor can set it, so the spread begins
        // one cell further on. A line going from row 6 to row 0 over a golden floor in row 4 marks
        // rows 3 to 0, where they hold idle breakable pieces, but not row 4.
        if (golden)
            board->getCellInfo(h.row, h.column)->setBottomTypeAsGoldenFloor(target->getType(), kind::GoldenMarker);
        if (hasGoldenFloorObject(cell))
            golden = true;
    }
    h.golden = golden;
    if (!piece)
        hitWhenReleased(h, held);
    else
        hitPiece(h, piece);
}

void blastHit(Hit h) {
    // The golden flag comes from the origin and holds for the whole square, so unlike in lineHit
    // nothing is picked up on the way.
    Board* board = h.board;
    CellInfo* cell = board->getCellInfo(h.row, h.column);
    if (!cell || cell->noCell || cell->floors[1] == kind::FlipFloorDown)
        return;
    BoxSprite* top = board->getTop(h.row, h.column).first;
    if (top &&
        (kind::isTreasureBox(top->getType()) || top->getType() == kind::Mask || top->getType() == kind::Charger)) {
        // These three covers use up the whole hit. The cell is armed before destroy so that the
        // cover can react to it.
        arm(board, h.row, h.column);
        top->destroy();
        raiseStep(board, kTreasureBoxScoreStep);
        return;
    }
    // Other covers do not shield: a piece on the board is hit straight through them, and a piece
    // in the slot is hit after its release.
    BoxSprite* piece = board->getCandy(h.row, h.column, false);
    BoxSprite* held = !piece && top ? top->getSlotCandy() : nullptr;
    BoxSprite* target = piece ? piece : held;
    if (!target || !target->isBreakable())
        return;
    if (h.golden && target->getState() == State::Idle)
        cell->setBottomTypeAsGoldenFloor(target->getType(), kind::GoldenMarker);
    if (!piece)
        hitWhenReleased(h, held);
    else
        hitPiece(h, piece);
}

// A line outward from the origin along (dr, dc) and then the other way, the origin itself first when asked.
void line(Board* board, int row, int column, CandyAndTargetID k, CandyAndTargetID k2, bool golden,
          const CellSet& spared, bool forceOrigin, bool vertical) {
    // Read before any cell is hit, since the hits may change floors. Both arms start from this
    // value.
    bool startGolden = golden || hasGoldenFloorObject(board->getCellInfo(row, column));
    Board::Pair originTops = board->getTop(row, column);
    // Without a cover or the caller's wish the origin is skipped, and its own piece is left alone.
    bool hitOrigin = originTops.first || originTops.second || forceOrigin;
    int dr = vertical ? 1 : 0, dc = vertical ? 0 : 1;
    bool g = startGolden;
    if (hitOrigin)
        lineHit({board, row, column, 0, k, k2, g, Effect::Line}, g);
    // With the origin hit at step 0, the arm toward lower rows or columns starts at step 2,
    // otherwise at step 1. The other arm starts at step 1 either way.
    int offset = hitOrigin ? 1 : 0;
    for (int d = 1, r = row - dr, c = column - dc; Board::inBoard(r, c); ++d, r -= dr, c -= dc)
        if (!spared.contains({r, c}))
            lineHit({board, r, c, d + offset, k, k2, g, Effect::Line}, g);
    // Gold crossed on the first arm must not carry over to the second.
    g = startGolden;
    for (int d = 1, r = row + dr, c = column + dc; Board::inBoard(r, c); ++d, r += dr, c += dc) {
        // hitPiece refuses a piece in motion, so one still falling or landing on this arm of a
        // column is set Idle first, even on a spared cell.
        if (vertical)
            if (BoxSprite* p = board->getCandy(r, c, false);
                p && (p->getState() == State::Landing || p->getState() == State::Falling))
                p->setState(State::Idle);
        if (!spared.contains({r, c}))
            lineHit({board, r, c, d, k, k2, g, Effect::Line}, g);
    }
    PlayEffectLogic::showBackgroundEffect(
        board, row, column, vertical ? PlayEffectLogic::LogicType::Cross : PlayEffectLogic::LogicType::Line, 1);
}

// The step of the k-th row away from the blast's first row: 0, 1, 1, 2, 2, ...
int blastStep(int k) {
    return (k + 1) / 2;
}

// The colour-bomb candidate's new kind: a special keeps its own, a stripe partner gives one of the two stripes.
CandyAndTargetID struckKind(BoxSprite* piece, CandyAndTargetID partner, game::Random& random) {
    CandyAndTargetID k = piece->getType();
    // A special of the struck colour survives as itself, and only its dead effect is switched off.
    if (kind::isStripe(k) || kind::isBomb(k) || kind::isButterfly(k)) {
        piece->setShowDeadEffect(false);
        return k;
    }
    // The difference between the two stripe ranges turns the direction and keeps the place within
    // the range, so the stripe stays the partner's counterpart.
    if (kind::isHorizontalStripe(partner))
        return random.random(1) == 0 ? partner : partner - (kind::HorizontalStripe - kind::VerticalStripe);
    if (kind::isVerticalStripe(partner))
        return random.random(1) == 0 ? partner : partner + (kind::HorizontalStripe - kind::VerticalStripe);
    return partner;
}

// The ray has reached the piece: turn it when the partner asks for it, then hold it for the burst.
void strike(Board* board, BirdEffect* bird, BoxSprite* piece, CandyAndTargetID partner, CandyAndTargetID newKind,
            bool last, float time) {
    // Read on arrival, since the piece may have changed during the wait. A stripe or bomb partner
    // turns everything but Easter eggs; a butterfly turns plain colours and colour-changing balls
    // only. With any other partner the piece bursts as it is.
    CandyAndTargetID k = piece->getType();
    bool turns = false;
    if (kind::isStripe(partner) || kind::isBomb(partner))
        turns = !kind::isEasterEgg(k);
    else if (kind::isButterfly(partner))
        turns = kind::isPlainColour(k) || kind::isChangeColourBall(k);
    if (turns) {
        BoxSprite* made = piece->changeBoxSprite(newKind, true);
        if (!made)
            return;
        // The mark goes on the new piece, which takes the place of the struck one from here on.
        made->madeByColourBomb = true;
        bird->showLightning(board, made, last, time, true, 0);
        return;
    }
    bool egg = kind::isEasterEgg(k);
    bird->showLightning(board, piece, last, time, !egg, egg ? 0 : 1);
}

} // namespace

// Lays the line and then adds one butterfly delay for the whole board. The variant with the
// leading underscore leaves that delay out, which is how the combinations fire three lines in a
// row.
void SpecialItemLogic::doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                     CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                     bool forceOrigin, bool particle, bool noButterflyDelay) {
    // Checked here as well as inside, so that a refused line adds no delay.
    if (!Board::inBoard(row, column))
        return;
    _doVerticalLineLogicWithEffect(board, row, column, kind, kind2, golden, spared, forceOrigin, particle);
    if (!noButterflyDelay)
        board->addDestroyButterflyDelayTimes(1);
}

void SpecialItemLogic::doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                       CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                       bool forceOrigin, bool particle, bool noButterflyDelay) {
    if (!Board::inBoard(row, column))
        return;
    _doHorizontalLineLogicWithEffect(board, row, column, kind, kind2, golden, spared, forceOrigin, particle);
    if (!noButterflyDelay)
        board->addDestroyButterflyDelayTimes(1);
}

void SpecialItemLogic::_doVerticalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                      CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                      bool forceOrigin, bool particle) {
    // Combinations call this directly, so it cannot rely on the checks of the wrapper above.
    if (!board || !Board::inBoard(row, column))
        return;
    if (particle)
        createParticleOnUI(board, kVerticalParticle, row, column);
    // The closing argument picks the direction: true walks the rows of one column, false in the
    // horizontal twin walks the columns of one row.
    line(board, row, column, kind, kind2, golden, spared, forceOrigin, true);
}

void SpecialItemLogic::_doHorizontalLineLogicWithEffect(Board* board, int row, int column, CandyAndTargetID kind,
                                                        CandyAndTargetID kind2, bool golden, const CellSet& spared,
                                                        bool forceOrigin, bool particle) {
    if (!board || !Board::inBoard(row, column))
        return;
    if (particle)
        createParticleOnUI(board, kHorizontalParticle, row, column);
    line(board, row, column, kind, kind2, golden, spared, forceOrigin, false);
}

// Hits a square of the given radius around the origin, clipped at the board's edges. All cells of
// a row share one step, so the blast spreads up and down by rows and not as a ring.
void SpecialItemLogic::doBombLogic(Board* board, int row, int column, int radius, CandyAndTargetID kind,
                                   CandyAndTargetID kind2, bool golden, const CellSet& spared, bool noButterflyDelay) {
    if (!board || !Board::inBoard(row, column))
        return;
    // Taken before the first hit, because a hit at the origin may change the floor there.
    bool g = golden || hasGoldenFloorObject(board->getCellInfo(row, column));
    auto rowOfCells = [&](int r, int step) {
        auto visit = [&](int c) {
            if (!spared.contains({r, c}))
                blastHit({board, r, c, step, kind, kind2, g, Effect::Blast});
        };
        // The centre column belongs to this loop alone, so no cell is hit twice. At column 0 with
        // radius 2 it visits column 0, and the next loop visits 1 and 2.
        for (int c = column; c >= std::max(column - radius, 0); --c)
            visit(c);
        for (int c = column + 1; c <= std::min(column + radius, Board::kSize - 1); ++c)
            visit(c);
    };
    for (int k = 0, r = row; r >= std::max(row - radius, 0); ++k, --r)
        rowOfCells(r, blastStep(k));
    // k starts again at 0 below the origin. For row 4 and radius 2, rows 4, 3 and 2 get steps 0, 1
    // and 1, while rows 5 and 6 get 0 and 1.
    for (int k = 0, r = row + 1; r <= std::min(row + radius, Board::kSize - 1); ++k, ++r)
        rowOfCells(r, blastStep(k));
    if (!noButterflyDelay)
        board->addDestroyButterflyDelayTimes(1);
    PlayEffectLogic::showBackgroundEffect(board, row, column, PlayEffectLogic::LogicType::Square, radius);
}

// Strikes all reachable idle pieces of the partner's colour. The targets are gathered and claimed
// first; then each waits its turn, arms its neighbours and receives a ray, and the ray's arrival
// calls strike, which turns the piece if the partner asks for it and hands it to the bird's
// lightning.
void SpecialItemLogic::doFiveItemLogic(Board* board, int row, int column, CandyAndTargetID partnerKind, bool golden) {
    LevelController* controller = board ? board->getController() : nullptr;
    if (!controller || !Board::inBoard(row, column))
        return;
    // A partner of 0 means none was given, and the level draws one of its normal colours.
    CandyAndTargetID partner =
        partnerKind != 0 ? partnerKind : controller->getLevel().getRandNormalColorId(controller->random);
    bool g = golden || hasGoldenFloorObject(board->getCellInfo(row, column));
    CandyColor colour = kind::colourOf(partner);
    std::vector<PiecePtr> candidates;
    for (int i = 0; i < Board::kCells; ++i) {
        int r = i / Board::kSize, c = i % Board::kSize;
        BoxSprite* p = board->getCandy(r, c, false);
        const CellInfo* cell = board->getCellInfo(r, c);
        // A partner without a colour matches nothing. Specials are compared by colour too, so a
        // striped piece of the partner's colour is struck along with the plain ones.
        if (!p || !cell || p->getState() != State::Idle || colour == CandyColor::None ||
            kind::colourOf(p->getType()) != colour || !cell->canPenetrate())
            continue;
        p->setFloorCollectWithCandyType(partner);
        candidates.emplace_back(p);
    }
    // Leaves before the group is registered and the background shown, so an empty strike has
    // nothing to undo.
    if (candidates.empty())
        return;
    int n = static_cast<int>(candidates.size());
    uint32_t groupId = board->new_neighbor();
    // Registered like a match group, so that each neighbour takes one hit from the whole strike.
    board->neighbourGroups[groupId] = {n, {}};
    board->showBirdBackgroundLayer();
    BirdEffect* bird = BirdEffect::create();
    // The ray callbacks share this reference, so the bird lasts at least as long as they do.
    eng::Ptr<BirdEffect> keepBird(bird);
    if (bird) {
        bird->setPosition(BoxSprite::cellCentre(row, column));
        board->addChild(bird, kBirdEffectZ);
        bird->show();
    }
    const auto* effects =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDEffectData>(zorm::RunDataManager::EFFECT);
    const zorm::Effect* ray = effects ? effects->getEffectByType(kRayEffect) : nullptr;
    std::optional<zq::AnimationID> rayId = ray ? PlayEffectLogic::animationOf(ray->anim) : std::nullopt;
    eng::Weak<Board> weakBoard(board);
    eng::Vec2 from = BoxSprite::cellCentre(row, column);
    for (int j = 0; j < n; ++j) {
        PiecePtr p = candidates[j];
        // Drawn now, so that the random numbers are used in candidate order and not in the order
        // in which the rays start.
        CandyAndTargetID newKind = struckKind(p.get(), partner, controller->random);
        // Claimed at once: lines and blasts refuse a piece in this state while it waits for its
        // ray.
        p->setState(State::Exploding);
        // Later candidates start sooner. With four of them the waits are 1, 0.75, 0.5 and 0.25
        // seconds and the times given to the lightning 0, 0.25, 0.5 and 0.75, so the two add up to
        // one second for each. The candidate flagged last is thus the first to start.
        float wait = 1.0f - static_cast<float>(j) / static_cast<float>(n);
        float time = static_cast<float>(j) / static_cast<float>(n);
        bool last = j == n - 1;
        after(board, wait, [=] {
            Board* b = weakBoard.get();
            if (!b)
                return;
            // The cell is looked up when the wait ends, not when the piece was chosen.
            int r = p->getRow(), c = p->getCol();
            CellInfo* cell = b->getCellInfo(r, c);
            // The marker goes only into an empty slot, so another floor object is never
            // overwritten.
            if (g && cell && cell->floors[1] == 0)
                cell->setBottomType(kind::GoldenMarker, 2);
            if (BoxSprite* top = b->getTop(r, c).first) {
                // The reference keeps the cover alive between leaving its parent and joining the
                // board, where it is drawn higher than before.
                eng::Ptr<BoxSprite> keepTop(top);
                int z = top->getLocalZOrder() + kLiftedTopZ;
                top->removeFromParentAndCleanup(false);
                top->setPosition(BoxSprite::cellCentre(r, c));
                b->addChild(top, z);
            } else {
                // Only a piece with no cover over it takes part in the group.
                p->countedInMatch = true;
                p->groupId = groupId;
            }
            // The four sides are armed as the ray sets out, before the burst that their obstacles
            // are to react to.
            for (IntPos nb : {IntPos{r + 1, c}, IntPos{r - 1, c}, IntPos{r, c + 1}, IntPos{r, c - 1}})
                arm(b, nb[0], nb[1]);
            auto onArrival = [weakBoard, keepBird, p, partner, newKind, last, time] {
                if (Board* bb = weakBoard.get(); bb && keepBird)
                    strike(bb, keepBird.get(), p.get(), partner, newKind, last, time);
            };
            if (rayId)
                PlayEffectLogic::showFiveLineEffect(b, p.get(), *rayId, from, BoxSprite::cellCentre(r, c), onArrival);
            else
                onArrival();
        });
    }
}

void SpecialItemLogic::createParticleOnUI(Board* board, const std::string& name, int row, int column) {
    // The particle hangs on the scene and not on the board, so the cell's centre is converted from
    // board to world coordinates.
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!board || !scene)
        return;
    PlayEffectLogic::createParticle(scene, name, board->convertToWorldSpace(BoxSprite::cellCentre(row, column)),
                                    kSceneParticleZ);
}
