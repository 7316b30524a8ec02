// Moves, the timed level's clock, game over and the last-moves warning.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/StepCounter.h"
#include "Classes/zormCore/component/sound/SoundManager.h"

#include <cmath>

namespace {

// The warning comes when a move is made with this many left, and is taken back when more than five are given.
constexpr int32_t kWarnAtMoves = 6;
constexpr int32_t kWarnBelowMoves = 5;
// Replays and the agent never run out of moves.
constexpr int32_t kReplayExtraMoves = 10;
constexpr int kEmojiWorried = 2;
constexpr int kIconLowMoves = 2;
constexpr int kIconEnoughMoves = 3;
constexpr const char* kLastMovesSound = "sounds/battle_last_5step.mp3";

// States 0 and 1 count as a replay; any other value is ordinary play.
bool replaying() {
    int state = BoardHost::current().playRecordState();
    return state == 0 || state == 1;
}

} // namespace

// Disarming keeps reduceMoveCount from raising the warning again until addMoves lifts the count
// above five.
void LevelController::showLowMoves() {
    BoardHost& host = BoardHost::current();
    lowMovesShown = true;
    lowMovesArmed = false;
    host.changeEmoji(kEmojiWorried);
    host.setLowMovesWarning(true);
}

// Does nothing on a timed level or once the moves are used up.
void LevelController::reduceMoveCount(int n) {
    if (timed || moves < 1)
        return;
    BoardHost& host = BoardHost::current();
    // The count is tested before the subtraction, so with n = 1 the warning appears as six moves
    // become five.
    if (moves == kWarnAtMoves && !finished && lowMovesArmed) {
        zq::SoundManager::getInstance().playSound(kLastMovesSound, false, 1.0f, nullptr);
        showLowMoves();
        host.battleUiIcon(kIconLowMoves, true);
    }
    moves -= n;
    // In agent mode or a replay, zero becomes ten at once, before the label is refreshed, so the
    // player of the replay never sees zero.
    if (moves == 0) {
        if (LevelManager::getInstance().agentMode() || replaying())
            moves += kReplayExtraMoves;
        else
            host.markBoosterBarPopup();
    }
    host.updateMoveCountUI();
}

// Clearing finished lets play go on after the moves had run out.
void LevelController::addMoves(int n, bool refresh) {
    BoardHost& host = BoardHost::current();
    finished = false;
    moves += n;
    if (refresh)
        host.updateMoveCountUI();
    // From 1 move, adding 3 gives 4 and shows the warning again, without the sound; adding 5 gives
    // 6 and arms it for the next time.
    if (moves > kWarnBelowMoves) {
        lowMovesShown = false;
        lowMovesArmed = true;
        host.battleUiIcon(kIconEnoughMoves, true);
        return;
    }
    showLowMoves();
    if (!bonusSkipped)
        host.battleUiIcon(kIconLowMoves, true);
}

void LevelController::addTime(float t, bool refresh) {
    finished = false;
    timeLeft += t;
    // The label gets whole seconds, cut and not rounded: 12.9 shows as 12.
    if (refresh)
        BoardHost::current().updateTimeLabel(static_cast<int>(std::trunc(timeLeft)));
}

// Gives the step bombs of the current board new steps, since isGameOver would otherwise report the
// end again for a bomb at zero. Other boards are not touched.
void LevelController::resurgenceStepBomp() {
    finished = false;
    Board* board = getCurrentBoard();
    if (!board)
        return;
    for (const auto& piece : board->pieces)
        if (kind::isStepBomb(piece->getType()))
            if (auto* counter = dynamic_cast<StepCounter*>(piece.get()))
                counter->recover(level_->stepBombSteps[1]);
}

// A step bomb on the current board with no steps left ends the game even while moves remain.
// Without a board only the move count decides.
bool LevelController::isGameOver() const {
    if (moves < 1)
        return true;
    Board* board = getCurrentBoard();
    if (!board)
        return false;
    for (const auto& piece : board->pieces)
        if (kind::isStepBomb(piece->getType()))
            if (auto* counter = dynamic_cast<const StepCounter*>(piece.get()); counter && counter->stepsLeft() <= 0)
                return true;
    return false;
}

void LevelController::resetMovesTink() {
    BoardHost::current().setLowMovesWarning(false);
}
