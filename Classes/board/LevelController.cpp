// Construction, the boards, the score and the goal counts of the level controller.
#include "Classes/board/LevelController.h"

#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/InteractionController.h"

#include <algorithm>

LevelController::LevelController(std::unique_ptr<Level> level, int seed) : random(seed), level_(std::move(level)) {
    currentBoard = level_->orderMap[0];
    moves = level_->moves;
    goals = level_->targets;
}

LevelController::~LevelController() = default;

Board* LevelController::getBoard(int area) const {
    auto it = boards_.find(area);
    return it == boards_.end() ? nullptr : it->second.get();
}

void LevelController::addBoard(int area, Board* board) {
    boards_[area] = board;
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
        if (goal.accept(kind, score) && fed && goal.kind != kind::ScoreGoal)
            fed->insert(i);
    }
}

bool LevelController::isGoalAttainment() const {
    return std::all_of(goals.begin(), goals.end(), [](const Target& t) { return t.isComplete(); });
}
