#pragma once
// The live features a level talks to while it runs: the weekend dice event's collection of points over the level's
// moves, the daily missions' collected pieces, and the battle pass's point for the newest level won. They live
// above the play screen, so the application fills these slots; an empty slot is a player without that feature and
// answers as noted.

#include "Classes/board/CandyKind.h"

#include <functional>

namespace zq {
class UIBase;
}

namespace play {

struct LevelFeatures {
    // The dice event is running. Empty: false.
    std::function<bool()> diceOpen;
    // The level starts with this many moves; the event draws its lucky moves and drives the HUD's counter (widget)
    // on the battle form. False when it does not collect. Empty: false.
    std::function<bool(int moves, zq::UIBase* widget, zq::UIBase* form)> diceLevelStart;
    // One move of the level is offered to the event; true when it was a lucky one and a point was added to the
    // level's collection. Empty: false.
    std::function<bool()> diceStep;
    // The points collected in this level so far, and their clearing at a new level. Empty: 0, nothing.
    std::function<int()> diceLevelPoints;
    std::function<void()> diceClearLevel;
    // The level ran out of moves for the first time: a revive draws the lucky moves again. Empty: nothing.
    std::function<void()> diceOutOfMoves;
    // A piece of a kind was removed from the board, for the mission that collects it. Empty: nothing.
    std::function<void(CandyAndTargetID)> collectPiece;
    // The newest main level or tower stage was won: the battle pass adds its point. Empty: nothing.
    std::function<void()> newestLevelWon;
    // A timed level ended with this many shells broken: the challenge's result form takes them. Empty: nothing.
    std::function<void(int shells)> timedResult;
};

LevelFeatures& levelFeatures();

} // namespace play
