#pragma once
// Boards from text whose level needs a setting the text cannot say (battery energy, step-bomb moves, the egg
// table), and a play screen that only notes the forms it is asked to open.

#include "TextBoard.h"

#include <functional>
#include <string>
#include <vector>

namespace boardtest {

class FormsHost : public BoardHost {
public:
    void popUpForm(const std::string& name) override { forms.push_back(name); }
    std::vector<std::string> forms;
};

class TweakedLevelTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardHost::install(&host_);
    }
    // As `build`, with the level changed by tweak before its board is made.
    Board& buildWith(const LevelText& levelText, const std::function<void(Level&)>& tweak, int seed = 1) {
        if (board_)
            board_->removeFromParent();
        auto level = levelFromText(levelText);
        if (tweak)
            tweak(*level);
        controller_ = std::make_unique<LevelController>(std::move(level), seed);
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    // The end-of-move phases of one move, driven as the controller drives them (one call per idle frame), until the
    // queue is empty and the board has stayed at rest for a while; the idle duties run on those frames too.
    void endOfMove() {
        board().endOfMove = true;
        int quiet = 0;
        for (int frame = 0; frame < kMaxFrames && quiet < kQuietFrames; ++frame) {
            bool idle = board().getBoardState() == BoxSprite::State::Idle && !board().isRunning();
            bool empty = idle && board().doSpecilBoxSpriteLogic(eng::Director::kTickSeconds);
            quiet = empty ? quiet + 1 : 0;
            tick();
        }
    }
    static constexpr int kMaxFrames = 1200;
    static constexpr int kQuietFrames = 90;
    FormsHost host_;
};

} // namespace boardtest
