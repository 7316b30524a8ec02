/*
 * Gives the rock its fixed, breakable state, breaks it on an armed hit and spreads it to a
 * neighbour. Breaking reports to the board, and spreading raises the rock goal along with the new
 * rock.
 */
#include "Classes/board/RockBoxSprite.h"

#include "Classes/board/ObstacleHit.h"

#include "engine/action/Actions.h"

#include <array>

namespace {

constexpr float kOpenScale = 0.5f;
constexpr float kOpenSeconds = 0.2f;

} // namespace

bool RockBoxSprite::initWithType(CandyAndTargetID kind) {
    movable_ = false;
    breakable_ = true;
    return BoxSprite::initWithType(kind);
}

void RockBoxSprite::destroy() {
    // Without an armed hit the rock stands and the board is told nothing.
    if (!obstacle::takeArmedHit(*this))
        return;
    if (Board* board = getBoard())
        board->setRockBroken(true);
    BoxSprite::destroy();
}

void RockBoxSprite::playOpenEffect() {
    setScale(kOpenScale);
    runAction(eng::ScaleTo::create(kOpenSeconds, kPieceScale));
}

bool RockBoxSprite::makeRockNeighbour() {
    Board* board = getBoard();
    if (!board)
        return false;
    // The order decides: a rock at (3, 4) tries (4, 4), (2, 4), (3, 3), then (3, 5).
    const std::array<IntPos, 4> around{
        {{getRow() + 1, getCol()}, {getRow() - 1, getCol()}, {getRow(), getCol() - 1}, {getRow(), getCol() + 1}}};
    for (auto [row, column] : around) {
        const CellInfo* cell = obstacle::openCell(*board, row, column);
        BoxSprite* piece = cell ? board->getCandy(row, column, false) : nullptr;
        // A non-null piece implies a non-null cell, so the cover test is reached only with a valid
        // cell.
        if (!piece || !kind::isColourBearing(piece->getType()) || cell->isHaveTop())
            continue;
        board->removeCandy(piece);
        if (BoxSprite* rock = board->createBoxSprite(kind::Rock)) {
            rock->setPos(row, column);
            rock->playOpenEffect();
        }
        obstacle::raiseGoals(*board, kind::Rock);
        return true;
    }
    return false;
}
