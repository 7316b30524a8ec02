#pragma once
// A player that never tires, for checking the rules: it plays random levels (RandomLevel) one after another, and on
// each makes a random move out of the board's own list of possible swaps. After every move it waits for the board
// to come to rest, at most 30 s of game time, then checks what must hold on a board at rest: at most one piece in a
// cell, no hole that a fall could fill, no run left standing, no desk lamp the board has lost track of. Moves, levels
// and boards follow from the bot's seed alone, so two bots of one seed play the same game; `boardHash` tells two boards
// apart.
//
// The bot drives the director's running scene by whole ticks, so it needs one (a test or the headless program makes
// it) and no window.

#include "Classes/board/Board.h"
#include "Classes/board/Level.h"
#include "Classes/board/LevelController.h"

#include "engine/scene/Director.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

class BoardBot {
public:
    static constexpr float kRestLimitSeconds = 30.0f;

    // Makes the level of a level seed.
    using LevelMaker = std::function<std::unique_ptr<Level>(uint32_t)>;

    // Plays the levels of `make` (the plain random levels unless given).
    explicit BoardBot(uint32_t seed, LevelMaker make = {});
    ~BoardBot();

    // One move: a new level first when there is none or the last one is over. Empty when every check held, else
    // what went wrong, with the board as text.
    std::string playMove();

    // A digest of the current board (every piece, floor and cover with its cell) and of the score, moves and goals.
    uint64_t boardHash() const;

    LevelController* controller() const { return controller_.get(); }
    Board* board() const { return controller_ ? controller_->getCurrentBoard() : nullptr; }
    int levelsStarted() const { return levels_; }
    int movesPlayed() const { return moves_; }
    // Game time the bot has ticked through.
    double gameSeconds() const { return static_cast<double>(ticks_) * eng::Director::kTickSeconds; }

private:
    std::string startLevel();
    // Ticks until the board is at rest; false when the limit passes first.
    bool waitForRest();
    // Ticks until the board at rest has a move (in moves) or the level is over (moves empty); false when the limit
    // passes first or the board breaks a check meanwhile.
    bool waitForMove(std::vector<Board::Pair>& moves);
    bool atRest() const;
    // What is wrong with the board at rest; empty when nothing.
    std::string checkRest() const;
    std::string describe(const std::string& fault) const;

    std::mt19937 random_;
    LevelMaker make_;
    std::unique_ptr<LevelController> controller_;
    uint32_t levelSeed_ = 0;
    int levels_ = 0;
    int moves_ = 0;
    long ticks_ = 0;
};
