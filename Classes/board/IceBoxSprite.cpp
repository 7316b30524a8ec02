/*
 * Keeps a cell's second floor word and the ice sprite on it in step, both when ice goes and when
 * it spreads. Breaking zeroes the word and raises the board's iceBroken flag; spreading makes a
 * sprite, writes the word on the neighbour and raises the goal in the same call.
 */
#include "Classes/board/IceBoxSprite.h"

#include "Classes/board/ObstacleHit.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataRecords.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"

#include <array>

namespace {

// Layers count from 1 and the floors array from 0, so this layer is floors[1]; setBottomType takes
// the layer number itself.
constexpr int kFloorLayer2 = 2;

} // namespace

bool IceBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = false;
    bool looked = BoxSprite::initWithType(kind);
    // The animation is the whole look, so that a new ice grows from nothing rather than over a still frame.
    if (getAnimation()) {
        setTextureRect(eng::Rect{});
        // Set after the empty rectangle, so that the sprite still measures a full frame.
        setContentSize({kFrameSize, kFrameSize});
    }
    return looked;
}

void IceBoxSprite::destroy() {
    Board* board = getBoard();
    // Ice that is already dying stops here, so a repeated call cannot wipe a floor word written
    // since.
    if (!board || dying)
        return;
    if (CellInfo* cell = board->getCellInfo(getRow(), getCol()))
        cell->floors[kFloorLayer2 - 1] = 0;
    board->iceBroken = true;
    BoxSprite::destroy();
}

void IceBoxSprite::playOpenEffect() {
    zq::AniPlayer* player = getAnimation();
    const zorm::Element* element = getElement();
    if (!player || !element)
        return;
    if (auto appear = PlayEffectLogic::animationOf(element->anim5)) {
        player->resetAnimation(*appear);
        player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
    }
}

bool IceBoxSprite::makeIceNeighbour() {
    Board* board = getBoard();
    if (!board)
        return false;
    const std::array<IntPos, 4> around{
        {{getRow() + 1, getCol()}, {getRow() - 1, getCol()}, {getRow(), getCol() + 1}, {getRow(), getCol() - 1}}};
    for (auto [row, column] : around) {
        if (!Board::inBoard(row, column))
            continue;
        CellInfo* cell = board->getCellInfo(row, column);
        // Word and sprite are both tested, so a cell whose word is already 0 but whose floor
        // sprite is still there is passed over.
        if (!cell || cell->noCell || cell->floors[kFloorLayer2 - 1] != 0 || board->getBottom(row, column).second)
            continue;
        if (cell->hasTop(kind::Charger))
            continue;
        BoxSprite* piece = board->getCandy(row, column, false);
        if (!piece || !piece->isMovable())
            continue;
        if (BoxSprite* ice = board->createBottomSprite(kind::Ice)) {
            ice->setPos(row, column);
            ice->playOpenEffect();
        }
        cell->setBottomType(kind::Ice, kFloorLayer2);
        obstacle::raiseGoals(*board, kind::Ice);
        // Stopping at the first fit keeps the spread to one cell a call.
        return true;
    }
    return false;
}
