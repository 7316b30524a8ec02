#pragma once
// The two checks every obstacle makes before a hit changes it: a charger over the cell takes the blow instead, and
// the obstacles that must be armed react only to the hit that armed them. One action therefore costs one layer,
// however many of its effects reach the same cell.

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/BoxSprite.h"
#include "Classes/board/LevelController.h"

#include "Classes/zormCore/component/sound/SoundManager.h"

namespace obstacle {

// True when the cell's cover is a charger: the charger is hit, the obstacle returns to idle and stays.
inline bool chargerTakesHit(BoxSprite& piece) {
    Board* board = piece.getBoard();
    BoxSprite* cover = board ? board->getTop(piece.getRow(), piece.getCol()).first : nullptr;
    if (!cover || cover == &piece || cover->getType() != kind::Charger)
        return false;
    cover->destroy();
    piece.setState(BoxSprite::State::Idle);
    return true;
}

// True when this hit may change the obstacle; the arming is used up by it. An unarmed hit only sends a live
// obstacle back to idle; one already going ignores every further hit.
inline bool takeArmedHit(BoxSprite& piece) {
    if (piece.dying)
        return false;
    if (!piece.canBeTriggered) {
        piece.setState(BoxSprite::State::Idle);
        return false;
    }
    piece.canBeTriggered = false;
    return true;
}

inline void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

// The cell may take a spreading obstacle: it is real and a face-down flip floor does not hide it.
inline CellInfo* openCell(const Board& board, int row, int column) {
    if (!Board::inBoard(row, column))
        return nullptr;
    CellInfo* cell = board.getCellInfo(row, column);
    if (!cell || cell->noCell || cell->floors[1] == kind::FlipFloorDown)
        return nullptr;
    return cell;
}

// A spread copy makes one more to clear: every goal of that kind needs one more, and the goal display shows it.
inline void raiseGoals(Board& board, CandyAndTargetID k) {
    if (LevelController* controller = board.getController())
        for (Target& goal : controller->goals)
            if (goal.kind == k)
                ++goal.needed;
    BoardHost::current().updateTargetInfo();
}

} // namespace obstacle
