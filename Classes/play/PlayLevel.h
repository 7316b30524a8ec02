#pragma once
// The running level as the play screen drives it: the level controller's state, and the few steps of the
// controller and the board that the level's start and end call. The play screen holds the level through this
// interface so that its flow (goal pop-up, opening, bonus, hand-offs) runs in a test over a board built from text,
// with steps that do what the controller's would, and so that the controller stays free of the screen.

#include "Classes/board/BoxSprite.h"
#include "Classes/board/LevelController.h"

#include <functional>
#include <memory>

class Board;

class PlayLevel {
public:
    virtual ~PlayLevel() = default;

    // The controller whose state the screen reads and writes (moves, score, goals, flags).
    virtual LevelController& controller() = 0;

    // ---- start
    virtual void startLevel() = 0;
    // The board's opening animation, then `done`.
    virtual void showOpening(std::function<void()> done) = 0;
    virtual void startUpdate() = 0;
    virtual void stopUpdate() = 0;
    virtual void setBoardTouchEnable(bool on) = 0;

    // ---- moves, score, end
    virtual void reduceMoveCount(int n) = 0;
    virtual void addMoves(int n, bool refresh) = 0;
    // Touch off, update off, then the screen's win layer.
    virtual void settle() = 0;

    // ---- the current board at the end of a level
    // Fires the specials still on the board; with none, lowers the boosters' busy mark.
    virtual void processAfterWin() = 0;
    // The closing animation; its length in seconds.
    virtual float showClosing() = 0;
    // The pieces of the current board by cell (row 0 at the bottom): the piece's kind, 0 for none; the kinds of
    // the cell's first cover and first floor, 0 for none.
    virtual CandyAndTargetID pieceKind(int row, int column) = 0;
    virtual CandyAndTargetID topKind(int row, int column) = 0;
    virtual CandyAndTargetID bottomKind(int row, int column) = 0;
    virtual void setPieceState(int row, int column, BoxSprite::State state) = 0;
    // Stops what the piece is doing and leaves it idle.
    virtual void stopPiece(int row, int column) = 0;
    // Turns the piece into another kind on its cell (the end-of-level bonus's specials).
    virtual void turn(int row, int column, CandyAndTargetID kind) = 0;
    // Fires the piece as the end-of-level firing does; `gone`, when given, runs when it has left the board.
    virtual void fire(int row, int column, std::function<void()> gone) = 0;
    // A swap of the two cells' pieces would be taken: it makes a match.
    virtual bool canSwap(int row1, int column1, int row2, int column2) = 0;
    // A swap would be taken now: the board is settled and no end-of-move phase waits.
    virtual bool ready() = 0;
    // Raises or lowers the boosters' busy mark of the current board, which holds the controller's settling.
    virtual void setBusy(bool on) = 0;

    Board* currentBoard() { return controller().getCurrentBoard(); }
};

// Builds the level that a play screen runs: (level id, seed); null when the level cannot be built.
using PlayLevelFactory = std::function<std::unique_ptr<PlayLevel>(int levelId, int seed)>;

// The level controller itself, for the game.
std::unique_ptr<PlayLevel> makeControllerLevel(int levelId, int seed);
