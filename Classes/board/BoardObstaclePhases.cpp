// The board's side of each end-of-move phase: which obstacles take part, in which order, and what the board does
// with their results. What an obstacle does on its turn is its family's operation (see the family headers).
#include "Classes/board/BatterySprite.h"
#include "Classes/board/Board.h"
#include "Classes/board/ChargeBoxSprite.h"
#include "Classes/board/CollectFloorSprite.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/DyeingFloorSprite.h"
#include "Classes/board/ElfBoxSprite.h"
#include "Classes/board/ExploreGirlSprite.h"
#include "Classes/board/FlipFloorBoxSprite.h"
#include "Classes/board/IConvoyer.h"
#include "Classes/board/IceBoxSprite.h"
#include "Classes/board/InfectionBlockBoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/RockBoxSprite.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kIceSpreadSound = "sounds/battle_ice_generate.mp3";
constexpr const char* kRockSpreadSound = "sounds/battle_crzk_generate.mp3";
constexpr const char* kBallChangeAnimation = "huanseqiu";
// The change animation's action for balls 190..195.
constexpr std::array<int, kind::kColourCount> kBallChangeActions{4, 2, 5, 1, 0, 3};
constexpr int kBallChangeZ = 100;
const eng::Vec2 kLookCentre{BoxSprite::kFrameSize / 2, BoxSprite::kFrameSize / 2};
// Redraws of a colour that must avoid runs or neighbours stop here and keep the last draw: a bag of few colours
// may have no colour that avoids them.
constexpr int kMaxRedraws = 100;
constexpr float kCollectFloorShrink = 0.2f;
constexpr float kCollectFloorShrinkTime = 0.4f;

// False as well for a cell off the board, since getCellInfo gives null there. The callers use it
// to leave out pieces that lie on a floor turned face down.
bool onFaceDownFlipFloor(const Board& board, int row, int column) {
    const CellInfo* cell = board.getCellInfo(row, column);
    return cell && cell->floors[1] == kind::FlipFloorDown;
}

// Walks the list in order and returns the first entry on the cell that casts to Family. Entries of
// other families on the same cell are passed over, so a cell holding two bottoms still yields the
// wanted one.
template <class Family>
Family* familyAt(const Board::Pieces& list, int row, int column) {
    for (auto& p : list)
        if (p->getRow() == row && p->getCol() == column)
            if (auto* f = dynamic_cast<Family*>(p.get()))
                return f;
    return nullptr;
}

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

} // namespace

// ---- change-colour balls

void Board::disposeChangeColorBalls() {
    // Cells are remembered, not pointers: each redraw puts a new sprite in place of the ball, so a
    // pointer taken here would be stale by the second pass.
    std::vector<IntPos> balls;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            BoxSprite* p = getCandy(row, column, false);
            if (p && kind::isChangeColourBall(p->getType()) && !onFaceDownFlipFloor(*this, row, column))
                balls.push_back({row, column});
        }
    if (balls.empty() || !controller_)
        return;
    const Level& level = controller_->getLevel();
    // Every pass redraws all the balls and then tests the whole board. One ball that still makes a
    // match therefore sends all of them through another draw.
    for (int tries = 0; tries < kMaxRedraws; ++tries) {
        for (auto [row, column] : balls)
            if (BoxSprite* ball = getCandy(row, column, false))
                changeColorSprite(ball, level.getRandNormalColorId(controller_->random) + kind::ChangeColourBall - 1);
        if (!hasMatch())
            break;
    }
    // Animated only after the last redraw. The player is a child of the ball, so one added during
    // the loop would go with the sprite that the next pass replaces.
    for (auto [row, column] : balls)
        if (BoxSprite* ball = getCandy(row, column, false))
            showChangeColorSpriteAnimation(ball, ball->getType());
}

// Replaces the sprite instead of altering it: a new piece of the given kind takes over cell and
// scale, and the old one leaves the board. Pointers to the old piece must not be used as the piece
// on that cell afterwards.
void Board::changeColorSprite(BoxSprite* piece, CandyAndTargetID kind) {
    if (!piece)
        return;
    eng::Ptr<BoxSprite> old(piece);
    // Made before the old piece is removed, so a kind that createBoxSprite cannot make leaves the
    // cell as it was.
    BoxSprite* fresh = createBoxSprite(kind);
    if (!fresh)
        return;
    fresh->setPos(piece->getRow(), piece->getCol());
    fresh->setScale(piece->getScaleX(), piece->getScaleY());
    removeCandy(piece);
}

void Board::showChangeColorSpriteAnimation(BoxSprite* piece, CandyAndTargetID kind) {
    if (!piece || !kind::isChangeColourBall(kind))
        return;
    // The change of colour has already happened by now; this test decides just whether it is
    // shown. Cells that are neither movable nor under a mask get no animation.
    const CellInfo* cell = getCellInfo(piece->getRow(), piece->getCol());
    if (!cell || !(cell->isMovable() || cell->hasTop(kind::Mask)))
        return;
    // The test at the top keeps the index within the table. For example, ball 192 has index 2 and
    // plays action 5.
    int action = kBallChangeActions[kind - kind::ChangeColourBall];
    zq::AniPlayer* player = zq::AniPlayer::create(kBallChangeAnimation, action, 0, true, zq::AniPlayState::Once);
    if (!player)
        return;
    player->setPosition(kLookCentre);
    piece->addChild(player, kBallChangeZ);
    eng::Weak<zq::AniPlayer> weak(player);
    // Removal is posted to the main queue, so the player is not taken down inside its own
    // end-of-play callback. The weak reference covers the ball, and the player with it, going away
    // before the posted work runs.
    player->setPlayOverFunction([weak](void*) {
        eng::mainQueue::post([weak] {
            if (zq::AniPlayer* p = weak.get())
                p->removeFromParent();
        });
    });
}

// ---- ice and elves

void Board::makeIceNeighbour() {
    // Ice is looked up among the bottoms, row by row. The first one that manages to spread ends
    // the search, so one call makes at most one spread and plays one sound.
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (auto* ice = familyAt<IceBoxSprite>(bottoms, row, column); ice && ice->makeIceNeighbour()) {
                playSound(kIceSpreadSound);
                return;
            }
}

// The order matters: the elves are listed and walk first, and then the cells gathered through
// addCreateElfCell get their new elves. That list is emptied last, or the next run would create
// elves on the same cells again.
void Board::ElfRun() {
    initAllElfsWithCreateData();
    findElfs();
    ElfStartRun();
    ElfStartCreate();
    clearCreateElfVec();
}

void Board::findElfs() {
    // Built afresh on each run, by rising row and then column, which is also the order in which
    // the elves walk.
    elves.clear();
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (auto* elf = familyAt<ElfBoxSprite>(pieces, row, column))
                elves.push_back(elf);
}

void Board::ElfStartRun() {
    // Weak references, because one elf's walk may take another off the board; get then gives null
    // and the cast skips it.
    std::vector<eng::Weak<BoxSprite>> walking(elves.begin(), elves.end());
    for (auto& w : walking)
        if (auto* elf = dynamic_cast<ElfBoxSprite*>(w.get()))
            elf->run();
}

void Board::ElfStartCreate() {
    for (const ElfCellData& at : elfCellsToCreate) {
        BoxSprite* piece = getCandy(at.row, at.column, false);
        if (!piece)
            continue;
        // The colour is chosen while the old piece is still on the cell, and the piece is removed
        // before the elf gets its position. A cell that has lost its piece meanwhile is passed
        // over above and gets no elf.
        CandyAndTargetID k = getDiffAroundTypeByPos(at.row, at.column);
        removeCandy(piece);
        if (BoxSprite* elf = createBoxSprite(k))
            elf->setPos(at.row, at.column);
    }
}

void Board::addCreateElfCell(const ElfCellData& cell) {
    elfCellsToCreate.push_back(cell);
}

void Board::clearCreateElfVec() {
    elfCellsToCreate.clear();
}

// Returns an elf kind, not a colour. The draw tries to avoid the colours of the neighbour opposite
// the cell's direction and of the two at its sides; the neighbour in the direction itself is not
// looked at.
int Board::getDiffAroundTypeByPos(int row, int column) {
    namespace D = game::Direction;
    const CellInfo* cell = getCellInfo(row, column);
    D::Type down = cell ? cell->direction() : D::NONE;
    std::vector<CandyColor> around;
    auto colourAt = [&](D::Type d) {
        D::Step s = D::step(d);
        // A neighbour off the board or without a piece counts as CandyColor::None. Candies held in
        // a top's slot are not looked at either.
        const BoxSprite* p = inBoard(row + s.dy, column + s.dx) ? getCandy(row + s.dy, column + s.dx, false) : nullptr;
        return p ? kind::colourOf(p->getType()) : CandyColor::None;
    };
    if (down == D::NONE)
        around.push_back(colourAt(D::NONE));
    else
        for (D::Type d : {D::negate(down), D::side(down, 1), D::side(down, -1)})
            around.push_back(colourAt(d));
    // At least 1, so the range given to the draw below is not empty when the level states no
    // colours.
    int colours = controller_ ? std::max(1, controller_->getLevel().colourCount) : 1;
    int l = 1;
    for (int tries = 0; tries < kMaxRedraws; ++tries) {
        l = controller_ ? controller_->random.random(1, colours) : 1;
        if (std::find(around.begin(), around.end(), static_cast<CandyColor>(l)) == around.end())
            break;
    }
    // With four colours and neighbours of colours 1, 2 and 4, the loop draws until it gets 3, and
    // the result is kind::Elf + 2.
    return kind::Elf - 1 + l;
}

// ---- floors, lamps, belts, chargers

bool Board::dyeingFloorRun() {
    // The loop runs over a copy, so a floor that changes the list during its turn does not upset
    // the iteration.
    std::vector<DyeingFloorSprite*> copy = dyeingFloors;
    for (DyeingFloorSprite* floor : copy)
        floor->run();
    // True when there was a floor to run, whatever the floors did. The end-of-move phase takes it
    // as the reason to set collectFloorPending.
    return !copy.empty();
}

bool Board::collectFloorRun() {
    bool running = false;
    std::vector<CollectFloorSprite*> copy = collectFloors;
    // The call stands left of the ||. The other way round, the first floor to report true would
    // keep the later ones from running.
    for (CollectFloorSprite* floor : copy)
        running = floor->run() || running;
    // Goals are looked at once no floor is running any more. Until then the caller keeps
    // collectFloorPending set and calls again.
    if (running)
        return true;
    if (!controller_)
        return false;
    for (const Target& goal : controller_->getTargets()) {
        if (!goal.isComplete())
            continue;
        if (!kind::isPlainColour(goal.kind))
            break;
        // Turns the goal's colour into the floor that collects it: colour 1 gives CollectFloor
        // itself, colour 3 gives CollectFloor + 2.
        CandyAndTargetID floorKind = goal.kind + kind::CollectFloor - 1;
        for (auto it = collectFloors.begin(); it != collectFloors.end();) {
            CollectFloorSprite* floor = *it;
            if (floor->getType() != floorKind) {
                ++it;
                continue;
            }
            // Off the list before it shrinks, so a later call neither runs this floor nor starts a
            // second shrink. The reference held by the callback keeps the sprite alive for the 0.4
            // seconds until destroy.
            it = collectFloors.erase(it);
            eng::Ptr<BoxSprite> keep(floor);
            floor->runAction(eng::Sequence::create(eng::ScaleTo::create(kCollectFloorShrinkTime, kCollectFloorShrink),
                                                   eng::CallFunc::create([keep] { keep->destroy(); })));
        }
    }
    return false;
}

// True means "ask again": the queued phase stays at the front of the queue until this returns
// false. False covers no lamps, a lamp still unlit, and lamps just set off.
bool Board::deskLampRun() {
    if (deskLamps.empty())
        return false;
    // All lamps must be at rest before their light is judged, so one lamp still busy postpones the
    // decision for the whole group.
    for (DeskLampBoxSprite* lamp : deskLamps)
        if (lamp->getState() != BoxSprite::State::Idle)
            return true;
    for (DeskLampBoxSprite* lamp : deskLamps)
        if (!lamp->isLit())
            return false;
    // The list is emptied before the first lamp is destroyed, so a call made meanwhile finds none
    // to set off again. The counted references keep the lamps alive through the loop.
    std::vector<eng::Ptr<BoxSprite>> lamps(deskLamps.begin(), deskLamps.end());
    deskLamps.clear();
    // A lamp reacts only to an armed hit; unarmed, it would stay lit, forgotten by the list, and its goal lost.
    for (auto& lamp : lamps) {
        lamp->canBeTriggered = true;
        lamp->destroy();
    }
    return false;
}

bool Board::convoyersRun() {
    if (conveyors.empty())
        return false;
    std::vector<IConvoyer*> copy = conveyors;
    for (IConvoyer* belt : copy)
        belt->run();
    if (controller_)
        controller_->obstacleMark = true;
    return true;
}

bool Board::flipFloorRun() {
    bool changed = false;
    std::vector<FlipFloorBoxSprite*> copy = flipFloors;
    for (FlipFloorBoxSprite* floor : copy)
        changed = floor->run() || changed;
    // Unlike the belts, which set the mark whenever there are any, flip floors set it just when
    // one of them reports a change.
    if (changed && controller_)
        controller_->obstacleMark = true;
    return changed;
}

bool Board::chargerBoxsRun() {
    // Chargers wait for a board fully at rest. A refusal here loses nothing, as the idle duties
    // call this again on later frames.
    if (getBoardState() != BoxSprite::State::Idle || isRunning() || chargers.empty())
        return false;
    std::vector<ChargeBoxSprite*> order = chargers;
    // Rows first, then columns: a charger at row 2, column 5 goes before one at row 3, column 0.
    // The order is thus that of the board, not that in which the chargers were listed.
    std::stable_sort(order.begin(), order.end(), [](const ChargeBoxSprite* a, const ChargeBoxSprite* b) {
        return std::pair(a->getRow(), a->getCol()) < std::pair(b->getRow(), b->getCol());
    });
    bool released = false;
    for (ChargeBoxSprite* charger : order)
        if (!onFaceDownFlipFloor(*this, charger->getRow(), charger->getCol()))
            released = charger->energesis() || released;
    return released;
}

// ---- explore, rocks and infection

void Board::exploreRun() {
    // Once she has reached the gift no walk is left to make: energy kept past it would hold off game over for good.
    if (!exploreGirl || exploreGirl->hasReached()) {
        exploreEnergy = 0;
        exploreRunning = false;
        return;
    }
    eng::Weak<Board> self(this);
    // The callback may come after the board is gone, hence the weak reference. exploreRunning, set
    // by the caller, stays up until then and holds back the rock phase.
    exploreGirl->run(exploreEnergy, [self](int used) {
        Board* b = self.get();
        if (!b)
            return;
        b->exploreRunning = false;
        // Subtracts from the present energy, not from the amount passed in, so energy added during
        // the walk is kept: 5 given, 2 added and 5 used leaves 2, and the idle duties start
        // another walk.
        b->exploreEnergy = std::max(0, b->exploreEnergy - used);
        if (b->exploreGirl && b->exploreGirl->hasReached())
            b->exploreEnergy = 0;
        if (b->controller_)
            b->controller_->obstacleMark = true;
    });
}

void Board::makeNewRock() {
    // Infection comes first: rocks get to spread below just when no piece was infected. One call
    // makes at most one new rock by either way.
    std::vector<BoxSprite*> candidates;
    for (InfectionBlockBoxSprite* block : infections) {
        if (onFaceDownFlipFloor(*this, block->getRow(), block->getCol()))
            continue;
        for (BoxSprite* p : block->getCanInfectBoxSprite())
            if (std::find(candidates.begin(), candidates.end(), p) == candidates.end())
                candidates.push_back(p);
    }
    // Offered to the draw in board order, so the level's seed alone decides which piece is infected.
    std::sort(candidates.begin(), candidates.end(), [](const BoxSprite* a, const BoxSprite* b) {
        return std::pair(a->getRow(), a->getCol()) < std::pair(b->getRow(), b->getCol());
    });
    if (!candidates.empty() && controller_) {
        InfectionStartRun(*controller_->random.random(candidates.begin(), candidates.end()));
        controller_->obstacleMark = true;
        return;
    }
    // The first rock in board order that can spread ends the search; if none can, neither the mark
    // nor the sound is set off.
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            if (onFaceDownFlipFloor(*this, row, column))
                continue;
            auto* rock = familyAt<RockBoxSprite>(pieces, row, column);
            if (rock && rock->makeRockNeighbour()) {
                if (controller_)
                    controller_->obstacleMark = true;
                playSound(kRockSpreadSound);
                return;
            }
        }
}

void Board::InfectionStartRun(BoxSprite* piece) {
    if (!piece)
        return;
    // Read before the removal, which may drop the last reference to the piece.
    int row = piece->getRow(), column = piece->getCol();
    removeCandy(piece);
    if (BoxSprite* rock = createBoxSprite(kind::Rock)) {
        rock->setPos(row, column);
        rock->playOpenEffect();
    }
}
