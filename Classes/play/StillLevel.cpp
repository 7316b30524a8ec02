// A level without its board: what the catalogue says of it (moves, goals, star scores) and steps that only keep
// the count. The play screen runs it while the board's rules are not all built, so the HUD, the goal pop-up and
// the level's hand-offs can be seen and driven.

#include "Classes/board/BoardHost.h"
#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/play/PlayLevel.h"

#include <algorithm>

namespace {

class StillLevel : public PlayLevel {
public:
    StillLevel(std::unique_ptr<Level> level, int seed) : controller_(std::move(level), seed) {}

    LevelController& controller() override { return controller_; }
    void startLevel() override {}
    void showOpening(std::function<void()> done) override {
        controller_.settled = true;
        if (done)
            done();
    }
    void startUpdate() override {}
    void stopUpdate() override {}
    void setBoardTouchEnable(bool) override {}
    void reduceMoveCount(int n) override { controller_.moves = std::max(0, controller_.moves - n); }
    void addMoves(int n, bool) override { controller_.moves = std::max(0, controller_.moves + n); }
    void settle() override { BoardHost::current().showWinLayer(); }
    void processAfterWin() override {}
    float showClosing() override { return 0.0f; }
    CandyAndTargetID pieceKind(int, int) override { return 0; }
    CandyAndTargetID topKind(int, int) override { return 0; }
    CandyAndTargetID bottomKind(int, int) override { return 0; }
    void setPieceState(int, int, BoxSprite::State) override {}
    void stopPiece(int, int) override {}
    void turn(int, int, CandyAndTargetID) override {}
    void fire(int, int, std::function<void()> gone) override {
        if (gone)
            gone();
    }
    bool canSwap(int, int, int, int) override { return false; }
    bool ready() override { return controller_.settled && !controller_.finished; }
    void setBusy(bool) override {}

private:
    LevelController controller_;
};

} // namespace

std::unique_ptr<PlayLevel> makeStillLevel(int levelId, int seed) {
    std::unique_ptr<Level> level = LevelManager::getInstance().getLevel(levelId, LevelManager::Type::Main);
    if (!level)
        return nullptr;
    return std::make_unique<StillLevel>(std::move(level), seed);
}
