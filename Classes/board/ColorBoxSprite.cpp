/*
 * Removes a colour piece and passes its hit on to the cells around and under it. destroy() first
 * settles who takes the hit, then the goal and battery effects, and calls deleteOthers() before
 * the base removal. deleteOthers() tries the cover of each neighbour, then the obstacle in it, and
 * ends with the floor. Pieces with the same groupId share an entry in the board's neighbourGroups,
 * which isDeleteAble() both checks and uses up.
 */
#include "Classes/board/ColorBoxSprite.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace {

// Upper bound on the score a piece takes into its removal: 1200 becomes 900, while 300 stays 300.
constexpr int32_t kMaxScore = 900;
constexpr int kPathFindingZ = 20;
constexpr const char* kGoldenSound = "sounds/battle_gold_generate.mp3";

// One golden floor's sound at a time, however many grow together.
bool goldenSoundPlaying = false;

bool isObstacle(CandyAndTargetID k) {
    return kind::isShell(k) || kind::isBlock(k) || k == kind::Rock || k == kind::ExtraMoves || k == kind::HoneyPot;
}

} // namespace

bool ColorBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = true;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void ColorBoxSprite::destroy() {
    Board* board = getBoard();
    if (!board)
        return;
    BoxSprite* cover = board->getTop(getRow(), getCol()).first;
    // A charger on the cell ends the work here, so the piece under it credits no goal or battery
    // and hits no neighbour or floor.
    if (cover && cover->getType() == kind::Charger) {
        BoxSprite::destroy();
        return;
    }
    CandyAndTargetID k = getType();
    // On a board with collect floors, a candy that no floor took counts for the goal only over the
    // floor of its own colour. Candy 3 needs floor word 170 + 3 - 1 = 172. The flag can only be
    // lowered here, never raised again.
    if (kind::isPlainColour(k) && !board->collectFloors.empty() && !collectedByFloor) {
        const CellInfo* cell = board->getCellInfo(getRow(), getCol());
        goalEligible = goalEligible && cell && cell->floors[1] == kind::CollectFloor + k - 1;
    }
    // Only a board with batteries keeps their energy.
    if (kind::isColourBearing(k) && !board->batteries.empty())
        board->addBatteryEnergy(kind::colourOf(k));
    if (dying)
        return;
    scoreValue = std::min(scoreValue, kMaxScore);
    deleteOthers();
    BoxSprite::destroy();
}

void ColorBoxSprite::deleteOthers() {
    if (othersDone)
        return;
    // Set before the hits go out, so a call that comes back to this piece while they run does
    // nothing.
    othersDone = true;
    if (isDeleteOthers())
        for (std::array<int, 2> offset : {std::array{1, 0}, std::array{-1, 0}, std::array{0, -1}, std::array{0, 1}})
            if (!deleteTop(offset))
                deleteBlock(offset);
    deleteBottom();
}

void ColorBoxSprite::deleteBottom() {
    Board* board = getBoard();
    CellInfo* cell = board ? board->getCellInfo(getRow(), getCol()) : nullptr;
    if (!isDeleteBottom() || !cell || cell->noCell)
        return;
    Board::Pair floors = board->getBottom(getRow(), getCol());
    if (kind::isWood(cell->floors[0]) && floors.first)
        floors.first->destroy();
    // The cell's floor word decides which rule applies, and the sprite only confirms it. A marker
    // whose sprite is already a golden floor does not grow a second one.
    if (cell->floors[1] == kind::GoldenMarker && !(floors.second && floors.second->getType() == kind::GoldenFloor))
        growGoldenFloor(*board, *cell);
    else if (cell->floors[1] == kind::Ice && floors.second)
        floors.second->destroy();
    if (cell->floors[0] == kind::HoneyFloor && floors.first)
        floors.first->destroy();
}

void ColorBoxSprite::growGoldenFloor(Board& board, CellInfo& cell) {
    if (LevelController* controller = board.getController())
        controller->onCandyAcquired(kind::GoldenFloor);
    BoxSprite* floor = board.createBottomSprite(kind::GoldenFloor);
    if (floor) {
        floor->setPos(getRow(), getCol());
        floor->setScale(kPieceScale);
    }
    // The cell word changes even when no sprite could be made, so the next piece removed here
    // finds a golden floor and not a marker.
    cell.floors[1] = kind::GoldenFloor;
    if (floor)
        floor->playOpenEffect();
    if (goldenSoundPlaying)
        return;
    int id = zq::SoundManager::getInstance().playSound(kGoldenSound, false, 1.0f, nullptr);
    // Without a started sound there is no finish callback to clear the flag, so it must stay false
    // here; otherwise the sound would be blocked from then on.
    if (id == zq::SoundManager::kNoSound)
        return;
    goldenSoundPlaying = true;
    eng::AudioEngine::setFinishCallback(id, [](int, const std::string&) { goldenSoundPlaying = false; });
}

bool ColorBoxSprite::deleteTop(std::array<int, 2> offset) {
    Board* board = getBoard();
    int row = getRow() + offset[0], column = getCol() + offset[1];
    const CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell)
        return false;
    BoxSprite* top = board->getTop(row, column).first;
    if (!top || !(kind::isTreasureBox(top->getType()) || top->getType() == kind::Charger))
        return false;
    if (!isDeleteAble({row, column}))
        return false;
    if (kind::isTreasureBox(top->getType())) {
        board->changeIsCanBeTrigger(row, column, false);
        top->destroy();
        return true;
    }
    // A charger takes a charge only from a piece a match or a colour bomb took.
    if (!countedInMatch)
        return false;
    top->destroy();
    return true;
}

void ColorBoxSprite::deleteBlock(std::array<int, 2> offset) {
    Board* board = getBoard();
    int row = getRow() + offset[0], column = getCol() + offset[1];
    const CellInfo* cell = board ? board->getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell)
        return;
    BoxSprite* top = board->getTop(row, column).first;
    // deleteTop() also returns false for a charger that refuses the hit, so the piece under it has
    // to be protected again here.
    if (top && top->getType() == kind::Charger)
        return;
    BoxSprite* piece = board->getCandy(row, column, false);
    if (!piece || piece->getState() != State::Idle)
        return;
    CandyAndTargetID k = piece->getType();
    // isDeleteAble() stands last because a true answer uses up the group's hit on that cell. A
    // neighbour that is no obstacle must not reach it.
    if (isObstacle(k) && isDeleteAble({row, column})) {
        board->changeIsCanBeTrigger(row, column, false);
        board->deleteBoxSprite(piece, DeleteOptions{});
    } else if (k == kind::DeskLamp && piece->isBreakable() && isDeleteAble({row, column})) {
        // The lamp decides in its own removal whether this hit counts.
        DeleteOptions lamp;
        lamp.fire = false;
        lamp.deadEffect = false;
        board->deleteBoxSprite(piece, lamp);
    }
}

// A true answer also records the cell, so ask only when the hit will follow. With 2 hits left, a
// first cell is allowed and leaves 1, the same cell is then refused, and a second cell leaves 0
// and drops the entry. Group 0 and an id without an entry are not limited.
bool ColorBoxSprite::isDeleteAble(std::array<int, 2> cell) {
    if (groupId == 0)
        return true;
    Board* board = getBoard();
    if (!board)
        return true;
    auto it = board->neighbourGroups.find(groupId);
    if (it == board->neighbourGroups.end())
        return true;
    auto& [left, hit] = it->second;
    if (hit.contains(cell))
        return false;
    hit.insert(cell);
    // Erasing the entry ends the life of left and hit, so neither may be used after this line.
    if (--left <= 0)
        board->neighbourGroups.erase(it);
    return true;
}

void ColorBoxSprite::showPathFindingEffect() {
    Board* board = getBoard();
    const zorm::Element* e = getElement();
    if (!board || !e)
        return;
    if (auto id = PlayEffectLogic::animationOf(e->anim9))
        PlayEffectLogic::showAnimatonEffect(board->getLayer(Board::ZOrder::InFlight), *id, getPosition(), kPathFindingZ,
                                            false, nullptr, "");
}
