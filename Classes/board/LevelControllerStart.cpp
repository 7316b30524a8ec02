// The start of a level: the interaction controller, the boards container, the boards with their start pieces, and
// the opening that hands the level to the player.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelController.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace {

// The container spans two boards across and three down at the board pitch.
constexpr float kContainerScale = 1.6f;
constexpr int kContainerColumns = 2, kContainerRows = 3;
// Must equal the column count used by viewOf in LevelControllerBoards.cpp, or the view would stop
// at the wrong slot.
constexpr int kPitchColumns = 3;
// Each board is drawn a little smaller than its slot and nudged into place.
constexpr float kBoardScale = 0.93f;
constexpr float kBoardNudgeX = -2.0f, kBoardNudgeY = -20.0f;

// The exact opposite of viewOf: placing the container at minus this value brings the area's board
// into view. Area 5 lies in column 2, row 1.
eng::Vec2 slotOf(int area) {
    return {LevelController::kBoardPitch * static_cast<float>(area % kPitchColumns),
            LevelController::kBoardPitch * static_cast<float>(area / kPitchColumns)};
}

} // namespace

// The controller is created once but initialised on every call, so pointers the boards hold to it
// stay valid.
void LevelController::initInteractionController() {
    if (!interaction_)
        interaction_ = InteractionController::create(this);
    interaction_->init();
}

// Does nothing while cannotStart_ holds a reason. The interaction controller comes first because
// drawBoards hands it to every board, and the boards must exist before checkBoard can fill them.
void LevelController::startLevel() {
    if (!cannotStart_.empty())
        return;
    initInteractionController();

    constexpr float kBoardSide = Board::kCellSize * Board::kSize * kContainerScale;
    boardsContainer = eng::Node::create();
    boardsContainer->setContentSize({kContainerColumns * kBoardSide, kContainerRows * kBoardSide});
    eng::Node* parent = BoardHost::current().boardParent();
    // Without a host parent the running scene takes the container; with neither it stays
    // unattached and the boards are still built.
    if (!parent)
        parent = eng::Director::getInstance().getRunningScene();
    if (parent)
        parent->addChild(boardsContainer);
    // Shows the first board of the play order, which need not be area 0.
    boardsContainer->setPosition(-slotOf(level_->orderMap[0]));

    drawBoards();
    checkBoard();
    // The current board stays hidden until showOpening makes it visible.
    if (Board* board = getCurrentBoard())
        board->setVisible(false);
}

// Builds a board for every area that has cells, whether or not the play order names it. Later
// areas get a higher z and are drawn on top.
void LevelController::drawBoards() {
    int z = 0;
    for (auto& [area, rows] : level_->areaCells) {
        Board* board = Board::create();
        addBoard(area, board);
        board->initBoard(this, interaction_.get(), level_->cellPointers(area));
        eng::Vec2 slot = slotOf(area);
        board->setPosition(board->getBoardOffsetPos() +
                           eng::Vec2(std::trunc(slot.x) + kBoardNudgeX, std::trunc(slot.y) + kBoardNudgeY));
        board->setScale(kBoardScale);
        if (boardsContainer)
            boardsContainer->addChild(board, z);
        ++z;
    }
}

// Follows the play order, so only areas named there get start pieces, hole effects and the floor
// check.
void LevelController::checkBoard() {
    for (int32_t area : level_->orderMap) {
        Board* board = getBoard(area);
        if (!board)
            continue;
        // The random pieces are placed before the cells are gone through, so the floor check sees
        // a filled board.
        fillRandBoard(board);
        for (int i = 0; i < Board::kCells; ++i) {
            int row = i / Board::kSize, column = i % Board::kSize;
            CellInfo* cell = board->getCellInfo(row, column);
            if (!cell || cell->noCell)
                continue;
            if (cell->entryLink)
                board->createHolePartical(cell);
            if (cell->floors[1] == kind::FlipFloorDown)
                if (BoxSprite* floor = board->getBottom(row, column).second)
                    floor->doInitCheck();
        }
    }
}

// Plays the opening and starts the level when it ends. Without a current board it returns at once
// and done is not called.
void LevelController::showOpening(std::function<void()> done) {
    Board* board = getCurrentBoard();
    if (!board)
        return;
    board->setVisible(true);
    board->drawBGCoverImage();
    board->hideAll();
    float seconds = board->showOpening();
    std::weak_ptr<bool> alive = alive_;
    // The callback keeps its own copy of done, as it runs after this method has returned. Updates
    // and touch are on before done is called, so done can rely on a running level.
    auto begin = [this, alive, done] {
        if (auto a = alive.lock(); !a || !*a)
            return;
        startUpdate();
        setBoardTouchEnable(true);
        if (done)
            done();
    };
    eng::Node* timer = boardsContainer ? boardsContainer.get() : eng::Director::getInstance().getRunningScene();
    // With nothing to time the wait, play begins immediately.
    if (!timer) {
        begin();
        return;
    }
    timer->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(begin)));
}
