// The boards of a multi-board level: moving on to the next board once nothing on the current one can still count
// for a goal, and moving the view between them.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

namespace {

// The last index into orderMap. Code that reads entry i + 1 must first check that i is below this.
constexpr int kLastOrderPosition = LevelConfig::kMaxAreas - 1;
constexpr float kMoveSeconds = 1.2f;
constexpr int kPitchColumns = 3;
// Raised on the board being left while the view moves; the board keeps one count of it afterwards.
constexpr const char* kRunMoveToBoard = "moveToBoard";

// The container moves the opposite way to the board it shows, hence the minus signs. With three
// columns, area 4 is column 1, row 1, so the view goes to minus one pitch on both axes.
eng::Vec2 viewOf(int area) {
    return {-LevelController::kBoardPitch * static_cast<float>(area % kPitchColumns),
            -LevelController::kBoardPitch * static_cast<float>(area / kPitchColumns)};
}

} // namespace

// Jumps to a board without animation. An index out of range or an unused entry leaves the step,
// the current board and the view as they were.
void LevelController::focusBoard(const int& orderPosition) {
    if (orderPosition < 0 || orderPosition > kLastOrderPosition)
        return;
    int32_t area = level_->orderMap[static_cast<std::size_t>(orderPosition)];
    if (area == Level::kNoArea)
        return;
    boardStep = orderPosition;
    currentBoard = area;
    if (boardsContainer)
        boardsContainer->setPosition(viewOf(area));
}

bool LevelController::hasNextBoard() const {
    int i = boardStep;
    return i >= 0 && i < kLastOrderPosition && level_->orderMap[static_cast<std::size_t>(i + 1)] != Level::kNoArea;
}

// Moves on tentatively: the step and current board are advanced first and put back if the board
// being left still has something to process. True means that a move of the view was started; in
// that case processNoMatch is not called.
bool LevelController::nextboard(Board* board, bool noMatch, float delay) {
    const auto& order = level_->orderMap;
    int i = boardStep;
    boardStep = i + 1;
    if (i < kLastOrderPosition && order[static_cast<std::size_t>(i + 1)] != Level::kNoArea) {
        int previous = currentBoard;
        currentBoard = order[static_cast<std::size_t>(i + 1)];
        Board* left = getBoard(order[static_cast<std::size_t>(i)]);
        // processNoTarget runs while boardStep and currentBoard already name the next board, so
        // code it calls sees the new position. A true answer, or no board for the old area, leads
        // to the rollback below.
        if (left && !left->processNoTarget()) {
            moveToBoard(board, previous, delay);
            return true;
        }
        boardStep = i;
        currentBoard = order[static_cast<std::size_t>(i)];
        if (noMatch && board)
            board->processNoMatch();
        return false;
    }
    // The next entry is kNoArea here, so the step and the board return to position i.
    if (i < kLastOrderPosition) {
        boardStep = i;
        currentBoard = order[static_cast<std::size_t>(i)];
    }
    if (noMatch && board)
        board->processNoMatch();
    else if (timed && timeLeft <= 0.0f)
        finished = true;
    return false;
}

// Expects currentBoard to name the target already; from is the area being left. Both boards are
// marked as running for the whole move, so the mark has to be lifted again in arrived.
void LevelController::moveToBoard(Board* board, int from, float delay) {
    Board* left = getBoard(from);
    if (left)
        left->setRunning(true, kRunMoveToBoard);
    if (board)
        board->setRunning(true, kRunMoveToBoard);
    betweenBoards = true;
    // The actions belong to a node, not to this controller, and may fire after it is gone. Each
    // callback therefore checks this flag before it touches any member.
    std::weak_ptr<bool> alive = alive_;
    auto arrived = [this, alive, from] {
        if (auto a = alive.lock(); !a || !*a)
            return;
        betweenBoards = false;
        // The board is looked up on arrival, so the one that gets touch is whatever currentBoard
        // names by then.
        Board* entered = getCurrentBoard();
        if (entered) {
            entered->setRunning(false, kRunMoveToBoard);
            entered->drawBGCoverImage();
        }
        if (Board* old = getBoard(from)) {
            old->setRunning(false, kRunMoveToBoard);
            old->touchEnabled = false;
        }
        if (entered)
            entered->touchEnabled = true;
    };
    auto clear = [this, alive] {
        if (auto a = alive.lock(); a && *a)
            clearAllBoardsBGCoverImage();
    };
    // Without a container (a board built on its own) only the timing remains.
    eng::Node* view = boardsContainer ? boardsContainer.get() : eng::Director::getInstance().getRunningScene();
    // With no node to run actions on, both callbacks run at once and in the same order; the delay
    // is dropped too.
    if (!view) {
        clear();
        arrived();
        return;
    }
    // The target is computed now, not when the move begins. The cast gives both branches one
    // pointer type, as MoveTo and DelayTime do not convert to each other.
    eng::FiniteTimeAction* move =
        boardsContainer ? static_cast<eng::FiniteTimeAction*>(eng::MoveTo::create(kMoveSeconds, viewOf(currentBoard)))
                        : eng::DelayTime::create(kMoveSeconds);
    // The covers are cleared after the delay but before the move, and touch changes hands only
    // once the move has ended.
    view->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(clear), move,
                                          eng::CallFunc::create(arrived)));
}

void LevelController::clearAllBoardsBGCoverImage() {
    for (const auto& [area, board] : boards_)
        board->clearBGCoverImage();
}

// The column comes first here, while cellCentre takes the row first. Without a current board the
// result stays in board coordinates.
eng::Vec2 LevelController::getGameItemWorldPosInView(int column, int row) const {
    Board* board = getCurrentBoard();
    eng::Vec2 centre = BoxSprite::cellCentre(row, column);
    return board ? board->convertToWorldSpace(centre) : centre;
}
