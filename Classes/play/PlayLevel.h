#pragma once
// The running level as the play screen drives it: the level controller's state, and the few steps of the
// controller and the board that the level's start and end call. The play screen holds the level through this
// interface so that its flow (goal pop-up, opening, bonus, hand-offs) runs in a test over a board built from text,
// with steps that do what the controller's would, and so that the controller stays free of the screen.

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
    // Fires one special of the end-of-level firing.
    virtual void fire(BoxSprite* piece) = 0;
    // The piece on a cell of the current board (row 0 at the bottom), or null; the kinds of the cell's first cover
    // and first floor, 0 for none.
    virtual BoxSprite* pieceAt(int row, int column) = 0;
    virtual CandyAndTargetID topKind(int row, int column) = 0;
    virtual CandyAndTargetID bottomKind(int row, int column) = 0;
    // Raises or lowers the boosters' busy mark of the current board, which holds the controller's settling.
    virtual void setBusy(bool on) = 0;
    // Turns a piece into another kind on its cell (the end-of-level bonus's specials).
    virtual void turn(BoxSprite* piece, CandyAndTargetID kind) = 0;

    Board* currentBoard() { return controller().getCurrentBoard(); }
};

// Builds the level that a play screen runs: (level id, seed); null when the level cannot be built.
using PlayLevelFactory = std::function<std::unique_ptr<PlayLevel>(int levelId, int seed)>;

// The level controller itself, for the game.
std::unique_ptr<PlayLevel> makeControllerLevel(int levelId, int seed);
