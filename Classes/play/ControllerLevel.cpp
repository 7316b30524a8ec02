// The play screen's level in the game: every step is the level controller's or its current board's own.

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/play/PlayLevel.h"

namespace {

// Forwards the play screen's steps to a level controller it owns, and cell operations to that
// controller's current board. The board is asked for anew in each call and not kept, because the
// controller may change it or have none. A missing board or piece is a normal case: queries then
// answer 0 or false, and changes do nothing.
class ControllerLevel : public PlayLevel {
public:
    ControllerLevel(int levelId, int seed) : controller_(levelId, seed) {}

    LevelController& controller() override { return controller_; }
    void startLevel() override { controller_.startLevel(); }
    void showOpening(std::function<void()> done) override { controller_.showOpening(std::move(done)); }
    void startUpdate() override { controller_.startUpdate(); }
    void stopUpdate() override { controller_.stopUpdate(); }
    void setBoardTouchEnable(bool on) override { controller_.setBoardTouchEnable(on); }
    void reduceMoveCount(int n) override { controller_.reduceMoveCount(n); }
    void addMoves(int n, bool refresh) override { controller_.addMoves(n, refresh); }
    void settle() override { controller_.settle(); }
    void processAfterWin() override {
        if (Board* board = controller_.getCurrentBoard())
            board->processAfterWin();
    }
    // Without a board there is no closing to wait for, hence 0.
    float showClosing() override {
        Board* board = controller_.getCurrentBoard();
        return board ? board->showClosing() : 0.0f;
    }
    CandyAndTargetID pieceKind(int row, int column) override {
        BoxSprite* piece = pieceAt(row, column);
        return piece ? piece->getType() : 0;
    }
    // `getTop` and `getBottom` return a pair whose first part is the piece; kind 0 stands for an
    // empty cell.
    CandyAndTargetID topKind(int row, int column) override {
        Board* board = controller_.getCurrentBoard();
        BoxSprite* top = board ? board->getTop(row, column).first : nullptr;
        return top ? top->getType() : 0;
    }
    CandyAndTargetID bottomKind(int row, int column) override {
        Board* board = controller_.getCurrentBoard();
        BoxSprite* bottom = board ? board->getBottom(row, column).first : nullptr;
        return bottom ? bottom->getType() : 0;
    }
    void setPieceState(int row, int column, BoxSprite::State state) override {
        if (BoxSprite* piece = pieceAt(row, column))
            piece->setState(state);
    }
    // Stopping the actions also drops whatever they would have done at their end, so the state is
    // set to idle by hand.
    void stopPiece(int row, int column) override {
        if (BoxSprite* piece = pieceAt(row, column)) {
            piece->stopAllActions();
            piece->setState(BoxSprite::State::Idle);
        }
    }
    void turn(int row, int column, CandyAndTargetID kind) override {
        if (BoxSprite* piece = pieceAt(row, column))
            piece->changeBoxSprite(kind, true);
    }
    // `gone` is called on both paths, so a caller that counts fired pieces is not left waiting for
    // one that has already left.
    void fire(int row, int column, std::function<void()> gone) override {
        Board* board = controller_.getCurrentBoard();
        BoxSprite* piece = pieceAt(row, column);
        if (!board || !piece) {
            // An earlier blast of the same firing has taken it: it has left the board already.
            if (gone)
                gone();
            return;
        }
        // Attached before the delete, so a removal that happens inside that call is still
        // reported. An empty `gone` leaves the piece's present callback alone.
        if (gone)
            piece->setOnExitCallback(std::move(gone));
        piece->setState(BoxSprite::State::Idle);
        board->deleteBoxSprite(piece, -1, true, -1, true, true, false, false, 0, 0, {});
    }
    // The board's answer is a number, and anything above 0 means the swap is allowed. Both cells
    // must hold a piece.
    bool canSwap(int row1, int column1, int row2, int column2) override {
        Board* board = controller_.getCurrentBoard();
        BoxSprite* a = pieceAt(row1, column1);
        BoxSprite* b = pieceAt(row2, column2);
        return board && a && b && board->canSwapCandy(a, b) > 0;
    }
    // True only when a new move can begin: the level is settled and not finished, and the board
    // neither runs, ends a move nor is in a state other than idle.
    bool ready() override {
        Board* board = controller_.getCurrentBoard();
        return board && controller_.settled && !controller_.finished && !board->isRunning() && !board->endOfMove &&
               board->getBoardState() == BoxSprite::State::Idle;
    }
    // Marks the run under the booster's own reason, so on and off must both go through here to
    // match.
    void setBusy(bool on) override {
        if (Board* board = controller_.getCurrentBoard())
            board->setRunning(on, Board::kRunBooster);
    }

private:
    // The shared lookup for the cell operations; null covers both a missing board and an empty
    // cell.
    BoxSprite* pieceAt(int row, int column) const {
        Board* board = controller_.getCurrentBoard();
        return board ? board->getCandy(row, column, false) : nullptr;
    }

    LevelController controller_;
};

} // namespace

// The class stays private to this source; callers own the result and see just the `PlayLevel`
// interface.
std::unique_ptr<PlayLevel> makeControllerLevel(int levelId, int seed) {
    return std::make_unique<ControllerLevel>(levelId, seed);
}
