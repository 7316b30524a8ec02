// The level as it runs: the start pieces a seed gives, the frame update's endings (moves, goals, reshuffles, the
// timed clock), and the walk over the boards of a multi-board level.
#include "Classes/board/LevelManager.h"

#include "TextBoard.h"

namespace {

using boardtest::BoardTest;
using boardtest::LevelText;

struct RecordingHost : BoardHost {
    int wins = 0, moreForms = 0, shuffleFails = 0, winLayers = 0, timedResults = 0, moreTimes = 0;
    std::vector<int> combos, banners;

    void showWin() override { ++wins; }
    void showMoreForm() override { ++moreForms; }
    void showFailFormByShuffle() override { ++shuffleFails; }
    void showWinLayer() override { ++winLayers; }
    void playComboAnimation(int n) override { combos.push_back(n); }
    void showComboAniByIndex(int index, std::function<void()> done) override {
        banners.push_back(index);
        if (done)
            done();
    }
    void showTimedResult(int) override { ++timedResults; }
    void showMoreTime() override { ++moreTimes; }
};

// Boards with a move, so the idle frames do not reshuffle; the first keeps a red goal open, the second not.
constexpr const char* kWithRed = "r r g r\nb y b y\n";
constexpr const char* kWithoutRed = "o o g o\nb y b y\n";
// A board on which no swap makes a run.
constexpr const char* kNoMove = "r g\nb y\n";
// Long enough for the pieces of a reshuffle to reach their new cells.
constexpr float kReshuffleSeconds = 1.0f;

class LevelFlow : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardHost::install(&host);
    }
    // One idle frame of the controller.
    void frame() { controller().update(eng::Director::kTickSeconds); }

    // A level of several boards, one per text, played in that order, in a container on the scene.
    void buildBoards(const std::vector<std::string>& texts, std::vector<Target> goals) {
        auto level = boardtest::levelFromText(LevelText(texts[0], goals));
        for (std::size_t i = 1; i < texts.size(); ++i) {
            boardtest::fillArea(*level, texts[i], static_cast<int>(i));
            level->orderMap[i] = static_cast<int32_t>(i);
        }
        controller_ = std::make_unique<LevelController>(std::move(level), 1);
        controller_->boardsContainer = eng::Node::create();
        director().getRunningScene()->addChild(controller_->boardsContainer);
        boards.clear();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Board* b = Board::create();
            controller_->addBoard(static_cast<int>(i), b);
            b->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(static_cast<int>(i)));
            controller_->boardsContainer->addChild(b);
            boards.push_back(b);
        }
        board_ = boards[0];
    }

    RecordingHost host;
    std::vector<Board*> boards;
};

TEST_F(LevelFlow, TheIdleBoardEndsTheLevelOnce) {
    struct Case {
        int moves;
        int redCollected;
        int wins, moreForms;
    };
    const Case cases[] = {{0, 0, 0, 1}, {5, 3, 1, 0}, {0, 3, 1, 0}, {5, 0, 0, 0}};
    for (const Case& c : cases) {
        host = RecordingHost{};
        build(LevelText(kWithRed, {{kind::Red, 3}}));
        controller().moves = c.moves;
        controller().goals[0].collected = c.redCollected;
        frame();
        frame();
        EXPECT_EQ(host.wins, c.wins) << c.moves << " moves, " << c.redCollected << " red";
        EXPECT_EQ(host.moreForms, c.moreForms) << c.moves << " moves, " << c.redCollected << " red";
        EXPECT_EQ(controller().finished, c.wins + c.moreForms > 0);
        EXPECT_TRUE(controller().settled);
    }
}

TEST_F(LevelFlow, TwentyReshufflesInARowFailTheLevelEvenWithNothingLeftOnTheLastBoard) {
    for (bool scoreOnly : {false, true}) {
        host = RecordingHost{};
        // With only a score goal the board has nothing left for the goals, which must not stop the count.
        std::vector<Target> goals{scoreOnly ? Target(kind::ScoreGoal, 1000) : Target(kind::Red, 3)};
        build(LevelText(kNoMove, goals));
        // Four colours on four cells never give a move, so every reshuffle is followed by another.
        for (int i = 0; i < 20; ++i) {
            frame();
            run(kReshuffleSeconds);
        }
        EXPECT_EQ(controller().reshuffleCount, 20) << scoreOnly;
        EXPECT_EQ(host.shuffleFails, 0);
        frame();
        EXPECT_EQ(host.shuffleFails, 1) << scoreOnly;
    }
}

TEST_F(LevelFlow, TheCascadeCountIsClearedAtRestAndShownFromThree) {
    for (bool scoreOnly : {false, true}) {
        host = RecordingHost{};
        std::vector<Target> goals{scoreOnly ? Target(kind::ScoreGoal, 1000) : Target(kind::Red, 3)};
        build(LevelText(kWithRed, goals));
        controller().cascadeCount = 2;
        frame();
        EXPECT_EQ(controller().cascadeCount, 0);
        EXPECT_TRUE(host.combos.empty());
        controller().cascadeCount = 3;
        frame();
        EXPECT_EQ(controller().cascadeCount, 0);
        EXPECT_EQ(host.combos, std::vector<int>{3}) << scoreOnly;
    }
}

TEST_F(LevelFlow, TheTimedClockRunsOutThenOffersMoreTimeOnce) {
    build(LevelText(kWithRed, {{kind::Red, 3}}));
    controller().timed = true;
    controller().timeLeft = 0.05f;
    controller().startUpdate();
    run(0.1f);
    EXPECT_TRUE(controller().finished);
    EXPECT_EQ(host.banners, std::vector<int>{8});
    EXPECT_EQ(host.moreTimes, 1);
    EXPECT_EQ(controller().timeExtensions, 0);
    EXPECT_FLOAT_EQ(controller().timeLeft, 0.0f);

    // The extra time runs out too: now the result.
    controller().addTime(0.05f, true);
    EXPECT_FALSE(controller().finished);
    controller().startUpdate();
    run(0.1f);
    EXPECT_EQ(host.moreTimes, 1);
    EXPECT_EQ(host.timedResults, 1);
    EXPECT_EQ(controller().shownSecond, 0);
}

TEST_F(LevelFlow, ATimedLevelWithNothingLeftOnItsLastBoardFinishes) {
    build(LevelText(kWithoutRed, {{kind::Red, 3}}));
    controller().timed = true;
    controller().startUpdate();
    run(0.05f);
    EXPECT_TRUE(controller().finished);
    EXPECT_EQ(host.timedResults, 1);
    // The clock did not run while there was nothing to collect.
    EXPECT_FLOAT_EQ(controller().timeLeft, LevelController::kTimedSeconds);
}

TEST_F(LevelFlow, ClearingABoardMovesTheViewToTheNextAndTheLeftBoardKeepsAMark) {
    buildBoards({kWithoutRed, kWithoutRed, kWithRed}, {{kind::Red, 3}});
    controller().setBoardTouchEnable(true);
    controller().startUpdate();
    tick();
    EXPECT_EQ(controller().getCurrentBoardIndex(), 1);
    EXPECT_TRUE(controller().betweenBoards);
    run(0.6f);
    EXPECT_NEAR(controller().boardsContainer->getPosition().x, -LevelController::kBoardPitch / 2, 30.0f);

    // Board 1 has nothing left either: once the view is there, it goes on to board 2.
    run(0.65f);
    EXPECT_EQ(controller().getCurrentBoardIndex(), 2);
    EXPECT_NEAR(controller().boardsContainer->getPosition().x, -LevelController::kBoardPitch, 60.0f);
    run(1.3f);
    EXPECT_FALSE(controller().betweenBoards);
    EXPECT_FLOAT_EQ(controller().boardsContainer->getPosition().x, -2 * LevelController::kBoardPitch);
    EXPECT_EQ(boards[0]->runningMarkers().at("moveToBoard"), 1);
    EXPECT_EQ(boards[1]->runningMarkers().at("moveToBoard"), 1);
    EXPECT_EQ(boards[2]->runningMarkers().count("moveToBoard"), 0u);
    EXPECT_FALSE(boards[0]->touchEnabled);
    EXPECT_FALSE(boards[1]->touchEnabled);
    EXPECT_TRUE(boards[2]->touchEnabled);

    // Board 2 holds the red pieces, and the level stays there.
    run(2.0f);
    EXPECT_EQ(controller().getCurrentBoardIndex(), 2);
    EXPECT_EQ(controller().boardStep, 2);
}

TEST_F(LevelFlow, AfterTheBonusTheSettledBoardShowsTheWinForm) {
    build(LevelText(kWithRed, {{kind::Red, 3}}));
    controller().finished = true;
    controller().victoryMark = true;
    controller().bonusDone = true;
    controller().startUpdate();
    tick();
    EXPECT_EQ(host.winLayers, 1);
    tick(3);
    EXPECT_EQ(host.winLayers, 1);
}

TEST_F(LevelFlow, AnEmptyBoardRefillsToRestWithNoRunNoHoleAndTheSameResultForASeed) {
    std::string text;
    for (int row = Board::kSize - 1; row >= 0; --row) {
        for (int column = 0; column < Board::kSize; ++column)
            text += std::string(column ? " " : "") + (row == Board::kSize - 1 ? ".+s" : ".");
        text += "\n";
    }
    LevelText spec(text, {{kind::Red, 1000}});
    spec.colours = {1, 2, 3, 4};
    std::string first;
    int firstScore = 0;
    for (int pass = 0; pass < 2; ++pass) {
        build(spec, 11);
        controller().startUpdate();
        int frames = 0;
        do {
            tick();
        } while (++frames < 30 * 60 && !(controller().settled && board().getBoardState() == BoxSprite::State::Idle &&
                                         board().pieces.size() == Board::kCells));
        ASSERT_LT(frames, 30 * 60) << boardtest::render(board());
        // One cell a frame down nine rows.
        EXPECT_GE(frames, Board::kSize);
        tick(10);
        EXPECT_FALSE(board().hasMatch()) << boardtest::render(board());
        EXPECT_EQ(board().pieces.size(), static_cast<std::size_t>(Board::kCells));
        if (pass == 0) {
            first = boardtest::render(board());
            firstScore = controller().score;
        } else {
            EXPECT_EQ(boardtest::render(board()), first);
            EXPECT_EQ(controller().score, firstScore);
        }
    }
}

} // namespace
