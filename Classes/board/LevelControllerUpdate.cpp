// The frame update of a level. Each frame it either finds the board busy and returns (the settled flag down, so
// touches wait), or walks on: the timed level's clock, one fall step, the match scan, and on an idle board the
// end-of-move phases, the goal and game-over checks, the reshuffle, the hint, the move to the next board and the
// endings. The order of the steps is part of the rules: a seed replays a level only if it is kept.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/FallLogic.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <cmath>

#include <fmt/format.h>

namespace {

constexpr float kLandSoundGap = 0.3f;
constexpr int kLandSoundVariants = 5;
constexpr float kFlashSeconds = 6.0f;
constexpr float kHintSeconds = 5.0f;
constexpr float kCascadePause = 0.1f;
constexpr float kTimedBoardDelay = 2.0f;
constexpr int kCountdownTicksFrom = 10;
constexpr int kMaxReshuffles = 20;
constexpr int kBannerCascade = 3;
constexpr int kBannerTimeUp = 8;
constexpr int kIconMoreTime = 4;
constexpr int kRecordRestoring = 1;
constexpr const char* kCountdownSound = "sounds/ui_1s_countdown.mp3";
constexpr const char* kTimeUpSound = "sounds/ui_0s_countdown.mp3";

void play(const std::string& sound) {
    zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
}

bool busyState(BoxSprite::State s) {
    using S = BoxSprite::State;
    return s == S::Moving || s == S::Animating || s == S::Removing || s == S::Exploding;
}

} // namespace

void LevelController::startUpdate() {
    if (updating_)
        return;
    updating_ = true;
    eng::Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, false);
}

void LevelController::update(float dt) {
    // 1. timers
    hintTimer += dt;
    flashTimer += dt;
    settled = true;
    updateBoard(dt);
    Board* board = getCurrentBoard();
    if (!board)
        return;
    auto busy = [this] { settled = false; };

    // 2. a marker, a removal still playing, or the bonus being skipped
    if (board->isRunning() || !board->delayedRemovals().empty() || bonusSkipped)
        return busy();

    // 3. the timed level's clock
    if (timed && !runClock(board, dt))
        return;

    // 4. swaps, animations, removals and blasts
    if (busyState(board->getBoardState()))
        return busy();

    // 5. one fall step
    if (!delaying) {
        bool moved = game::FallLogic::tryDoFall(this);
        landTimer += dt;
        if (fillReady()) {
            if (landTimer >= kLandSoundGap && currentBoard == boardStep) {
                play(fmt::format("sounds/battle_normal_land{}.mp3", eng::random::lrand48() % kLandSoundVariants + 1));
                landTimer = 0.0f;
            }
            hintTimer = 0.0f;
        }
        if (moved)
            return busy();
    }

    // 6. anything still landing or falling
    if (board->getBoardState() != BoxSprite::State::Idle)
        return busy();

    // 7. the idle colour flash
    if (flashTimer > kFlashSeconds) {
        flashTimer = 0.0f;
        board->RandColorTypeFlash();
    }

    // 8. the match scan: a cascade step pauses the update briefly
    if (board->processBoard()) {
        settled = false;
        delay(kCascadePause);
        hintTimer = 0.0f;
        pieceScoreStep += kCascadeScoreStep;
        return;
    }

    // 9. the pause after a cascade
    if (delaying)
        return busy();

    // 10. the idle board; an automation agent's queued command runs once the move's phases are all done
    if (!finished) {
        updateIdle(board, dt);
        if (!finished && !board->endOfMove && board->phaseQueue.empty() &&
            board->getBoardState() == BoxSprite::State::Idle)
            BoardHost::current().runAgentCommand();
    }

    // 11, 12. the endings
    if (finished) {
        if (timed)
            updateTimedEnding(board);
        else
            updateMovesEnding(board);
    }

    // 13. the cascade banner
    if (cascadeCount >= kBannerCascade)
        BoardHost::current().playComboAnimation(cascadeCount);
    cascadeCount = 0;
    settled = true;
}

bool LevelController::runClock(Board* board, float dt) {
    if (board->isNoTarget()) {
        // Nothing left to collect here: on to the next board, and the clock waits meanwhile. A board entered with
        // nothing left waits until the view has arrived, or two moves of the view would add up.
        if (betweenBoards)
            return false;
        return finished || !nextboard(board, false, kTimedBoardDelay);
    }
    if (betweenBoards || boosterInUse || countdownPaused || zq::UIManager::getInstance().isPopUpFormExit())
        return true;
    timeLeft -= dt;
    int s = static_cast<int>(std::trunc(timeLeft));
    if (timeLeft <= 0.0f) {
        timeLeft = 0.0f;
        s = 0;
    } else if (s <= kCountdownTicksFrom && s != shownSecond) {
        play(kCountdownSound);
    }
    BoardHost::current().updateTimeLabel(s);
    shownSecond = s;
    return true;
}

void LevelController::updateIdle(Board* board, float dt) {
    BoardHost& host = BoardHost::current();
    if (board->active) {
        // The win and the lose paths mark the level finished here, so the screen is asked only once.
        if (isGoalAttainment()) {
            finished = true;
            host.showWin();
        } else if (isGameOver() && !board->holdsOffGameOver()) {
            finished = true;
            if (host.playRecordState() != kRecordRestoring)
                host.showMoreForm();
        } else if (reshuffleCount >= kMaxReshuffles) {
            finished = true;
            host.showFailFormByShuffle();
        }
    }
    board->doSpecilBoxSpriteLogic(dt);

    bool noMatch = false;
    if (!board->shufflePause && board->getBoardState() == BoxSprite::State::Idle) {
        if (board->isNoMatch()) {
            noMatch = true;
            board->noMatch = true;
        } else {
            board->recoverBattery();
        }
    }
    if (LevelManager::getInstance().getBoolVar(LevelManager::VarBool::ShowHint) && hintTimer > kHintSeconds) {
        hintTimer = 0.0f;
        board->showHint();
    }
    host.promptItem();

    if (board->isNoTarget() && !finished) {
        if (betweenBoards)
            return;
        // nextboard has reshuffled when it stayed; the count goes on either way, so twenty reshuffles in a row still
        // end the level and the cascade count is still cleared below.
        bool last = !hasNextBoard();
        bool moved = nextboard(board, noMatch, 0.0f);
        reshuffleCount = noMatch ? reshuffleCount + 1 : 0;
        // A timed level with nothing left on its last board has won. Before the last board, a false answer only
        // means the board left behind is still clearing its covers and blocks: the move waits for them.
        if (!moved && last && timed)
            finished = true;
    } else if (noMatch) {
        board->processNoMatch();
        ++reshuffleCount;
    } else {
        reshuffleCount = 0;
        if (timed && timeLeft <= 0.0f)
            finished = true;
    }
}

void LevelController::updateTimedEnding(Board* board) {
    BoardHost& host = BoardHost::current();
    if (board->isNoTarget()) {
        setBoardTouchEnable(false);
        stopUpdate();
        // The result is paid in chips, one for each counted shell broken.
        host.showTimedResult(shellsCollected);
        return;
    }
    if (timeLeft > 0.0f)
        return;
    play(kTimeUpSound);
    setBoardTouchEnable(false);
    stopUpdate();
    std::weak_ptr<bool> alive = alive_;
    host.showComboAniByIndex(kBannerTimeUp, [this, alive] {
        if (auto a = alive.lock(); !a || !*a)
            return;
        BoardHost& h = BoardHost::current();
        if (timeExtensions < 1) {
            h.showTimedResult(shellsCollected);
            return;
        }
        --timeExtensions;
        h.showMoreTime();
        h.battleUiIcon(kIconMoreTime, true);
    });
}

void LevelController::updateMovesEnding(Board* board) {
    BoardHost& host = BoardHost::current();
    bool idle = board->getBoardState() == BoxSprite::State::Idle;
    if (victoryMark) {
        if (bonusDone) {
            if (idle) {
                host.changeSkipSettleBtnState(false);
                settle();
            }
        } else if (host.nextRecordedStep()) {
            host.restartRecordedLevel();
        } else {
            host.processSuperTime();
        }
    } else if (bonusDone && idle) {
        host.changeSkipSettleBtnState(false);
        settle();
    }
    host.runAgentCommand();
}
