// Construction, the seed, the boards, the score and the goal counts of the level controller.
#include "Classes/board/LevelController.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Levels shorter than this get the remote extra moves added; longer ones never drop below it.
constexpr int32_t kShortLevelMoves = 15;
// A seed drawn when nothing gives one.
constexpr int32_t kFirstDrawnSeed = 1000, kLastDrawnSeed = 1099;
// The play record state in which the seed and the moves come from the record.
constexpr int kRecordRestoring = 1;

// The range leaves out 0, which stands for "no seed" wherever a seed is chosen.
int32_t drawnSeed() {
    return eng::random::randomInt(kFirstDrawnSeed, kLastDrawnSeed);
}

// Reads a static value at each call, so it must be set before a level is checked or a controller
// is built. Values other than 1 and 2 mean the main table.
LevelManager::Type battleType() {
    switch (LevelManager::_nowBattleType) {
    case 1: return LevelManager::Type::WeekEvent;
    case 2: return LevelManager::Type::Daily;
    default: return LevelManager::Type::Main;
    }
}

} // namespace

LevelController::LevelController(int levelId, int seed) {
    level_ = LevelManager::getInstance().getLevel(levelId, battleType());
    // Checked before the replacement below, while a missing level is still null and can be told
    // from an empty one.
    cannotStart_ = whyCannotStart(level_.get());
    if (!level_) {
        // An empty level keeps `getLevel()` valid on a controller that cannot start. Its order map
        // is filled because a zero would name area 0.
        level_ = std::make_unique<Level>();
        level_->levelId = levelId;
        level_->orderMap.fill(Level::kNoArea);
    }
    adoptLevel();
    // Leaves before the host is touched: no seed is drawn and no record is begun.
    if (!cannotStart_.empty())
        return;

    BoardHost& host = BoardHost::current();
    bool mainLevel = battleType() == LevelManager::Type::Main;
    bool restoring = host.playRecordState() == kRecordRestoring;
    if (!LevelManager::getInstance().agentMode() && !restoring) {
        if (mainLevel) {
            int32_t extra = UserProperties::getInstance().addMoves;
            // With 12 moves, an extra of 3 gives 15, while a negative extra is ignored.
            if (moves < kShortLevelMoves) {
                if (extra >= 1)
                    moves += extra;
            } else {
                // With 20 moves, no extra and a reduction of 8, the result would be 12 and is
                // raised to 15.
                moves = std::max(moves + extra - host.streakMoveReduction(levelId), kShortLevelMoves);
            }
        }
        timed = std::any_of(goals.begin(), goals.end(), [](const Target& t) { return t.kind == kind::TimedShell; });
    }
    // Comes after the extra moves, since a recorded or remote move count replaces them, and before
    // the record, which must hold the final seed and moves.
    chooseSeed(seed);
    host.beginRecord(level_->levelId, random.seed(), moves);
}

// Neither asks the host nor checks that the level can start. The level must not be null, as
// adopting it reads it at once.
LevelController::LevelController(std::unique_ptr<Level> level, int seed) : random(seed), level_(std::move(level)) {
    adoptLevel();
}

std::unique_ptr<LevelController> LevelController::create(int levelId, int seed) {
    auto controller = std::make_unique<LevelController>(levelId, seed);
    if (controller->cannotStart().empty())
        return controller;
    eng::log::error("{}", controller->cannotStart());
    BoardHost::current().levelCannotStart(controller->cannotStart());
    return nullptr;
}

std::string LevelController::whyCannotStart(const Level* level) {
    if (!level)
        return "This level cannot be played: it has no definition.";
    bool anyCell = false;
    // Free positions of the order map have no cells and are passed over; one real cell on any
    // board is enough.
    for (int32_t area : level->orderMap) {
        const Level::Rows* rows = level->cells(area);
        if (!rows)
            continue;
        for (const auto& row : *rows)
            for (const auto& cell : row)
                anyCell = anyCell || !cell.noCell;
    }
    if (!anyCell)
        return fmt::format("Level {} cannot be played: its board has no cell.", level->levelId);
    if (level->colors().empty())
        return fmt::format("Level {} cannot be played: it gives no piece colour.", level->levelId);
    return {};
}

std::string LevelController::whyCannotStart(int levelId) {
    // The level is loaded for this question alone and freed once the text is returned.
    return whyCannotStart(LevelManager::getInstance().getLevel(levelId, battleType()).get());
}

void LevelController::adoptLevel() {
    currentBoard = level_->orderMap[0];
    moves = level_->moves;
    goals = level_->targets;
    // The quota is counted from `goals`, so it has to follow their copy.
    if (level_->treasureGoal)
        dropQuota[kind::Treasure] = getTreasureTargetCount();
}

// The first source that has a seed wins: the argument, the record being restored, the remote list
// for main levels, the level's own seed, then a drawn one.
void LevelController::chooseSeed(int seed) {
    BoardHost& host = BoardHost::current();
    bool chosen = true;
    int32_t picked = 0;
    if (seed != 0) {
        picked = seed;
    } else if (host.playRecordState() == kRecordRestoring) {
        // A recorded 0 means that no seed was stored, so one is drawn.
        picked = host.recordedSeed() != 0 ? host.recordedSeed() : drawnSeed();
        if (host.recordedMoves() != 0)
            moves = host.recordedMoves();
    } else {
        auto remote = battleType() == LevelManager::Type::Main
                          ? UserProperties::getInstance().getLevelSeed(level_->levelId)
                          : UserProperties::LevelSeed{};
        if (!remote.seed.empty()) {
            int last = static_cast<int>(remote.seed.size()) - 1;
            // Picked with the engine's generator, because the level's own is seeded only at the
            // end. Three seeds give an index from 0 to 2.
            picked = remote.seed[static_cast<std::size_t>(eng::random::randomInt(0, last))];
            if (remote.moves > 0)
                moves = remote.moves;
            chosen = false;
        } else {
            picked = level_->seed != 0 ? level_->seed : drawnSeed();
        }
    }
    random = game::Random(picked);
    host.levelSeedChosen(picked, moves, chosen);
}

LevelController::~LevelController() {
    *alive_ = false;
    // The alive mark is cleared before this, so a delay still waiting on the scene will not write
    // to a controller that is gone.
    stopUpdate();
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    if (boardsContainer) {
        boardsContainer->stopAllActions();
        boardsContainer->removeFromParent();
    }
}

Board* LevelController::getBoard(int area) const {
    // A lookup with `find` adds no empty entry for an area without a board.
    auto it = boards_.find(area);
    return it == boards_.end() ? nullptr : it->second.get();
}

void LevelController::addBoard(int area, Board* board) {
    boards_[area] = board;
}

int LevelController::areaOf(const Board* board) const {
    for (const auto& [area, b] : boards_)
        if (b.get() == board)
            return area;
    return Level::kNoArea;
}

void LevelController::addScore(int n) {
    if (n == 0)
        return;
    score += n;
    BoardHost::current().updateScore(score);
}

void LevelController::onCandyAcquired(CandyAndTargetID kind, std::set<int>* fed) {
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
        Target& goal = goals[i];
        if (goal.isComplete() || (fed && fed->count(i)))
            continue;
        // The set holds positions in `goals`, so the goals must keep their order while it is in
        // use. Score goals are not entered and can be offered the score again.
        if (goal.accept(kind, score) && fed && goal.kind != kind::ScoreGoal)
            fed->insert(i);
    }
}

bool LevelController::isGoalAttainment() const {
    // A level without goals counts as attained.
    return std::all_of(goals.begin(), goals.end(), [](const Target& t) { return t.isComplete(); });
}

float LevelController::getTargetCountPersent() const {
    int needed = 0;
    for (const Target& t : goals)
        needed += t.needed;
    // This is the share still missing, not the share done: goals of 10 and 20 with 4 and 20
    // collected leave 6 of 30, or 0.2. The test avoids a division by zero.
    return needed > 0 ? static_cast<float>(getLoseTargetCount()) / static_cast<float>(needed) : 0.0f;
}

int LevelController::getLoseTargetCount() const {
    int left = 0;
    for (const Target& t : goals)
        left += t.needed - t.collected;
    return left;
}

int LevelController::getTreasureTargetCount() const {
    int left = 0;
    for (const Target& t : goals)
        if (t.kind == kind::Treasure)
            left += t.needed - t.collected;
    return left;
}

bool LevelController::isHaveCandyRunning() const {
    Board* board = getCurrentBoard();
    return board && board->getBoardState() != BoxSprite::State::Idle;
}

void LevelController::stopUpdate() {
    // The destructor and `settle` both come here, so a second call must do nothing.
    if (!updating_)
        return;
    updating_ = false;
    eng::Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void LevelController::settle() {
    setBoardTouchEnable(false);
    stopUpdate();
    BoardHost::current().showWinLayer();
}

void LevelController::setBoardTouchEnable(bool on) {
    if (Board* board = getCurrentBoard())
        board->touchEnabled = on;
}

void LevelController::delay(float t) {
    delaying = true;
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    // Without a scene no action could clear the flag later, so it is cleared at once.
    if (!scene) {
        delaying = false;
        return;
    }
    // The action belongs to the scene and can outlive the controller, so it checks this mark
    // before using `this`.
    std::weak_ptr<bool> alive = alive_;
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(t), eng::CallFunc::create([this, alive] {
                                               if (auto a = alive.lock(); a && *a)
                                                   delaying = false;
                                           })));
}
