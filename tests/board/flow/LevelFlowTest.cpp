// The level as it runs: the start pieces a seed gives, the frame update's endings (moves, goals, reshuffles, the
// timed clock), and the walk over the boards of a multi-board level.
//
// These run the whole frame update, so they need the match scan, the no-move test and reshuffle, and the
// end-of-move phases; the file joins board_tests (one folder up) once those rules are in.
#include "Classes/board/LevelManager.h"

#include "BoardTestSupport.h"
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

// A full 9 by 9 board of random starts with the given rows written over its bottom.
std::string fullBoard(const std::vector<std::string>& bottomRows = {}) {
    std::string out;
    for (int row = Board::kSize - 1; row >= 0; --row) {
        std::string line;
        if (row < static_cast<int>(bottomRows.size())) {
            line = bottomRows[static_cast<std::size_t>(row)];
        } else {
            for (int column = 0; column < Board::kSize; ++column)
                line += column ? " ?" : "?";
        }
        out += line + "\n";
    }
    return out;
}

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

TEST_F(LevelFlow, ASeedGivesOneStartBoardWithNoRun) {
    LevelText spec(fullBoard({"r r . ? ? ? ? ? ?"}));
    spec.colours = {1, 2, 3};
    std::set<std::string> seen;
    for (int seed : {1, 2, 3, 4, 5}) {
        build(spec, seed);
        controller().fillRandBoard(&board());
        std::string first = boardtest::render(board());
        EXPECT_FALSE(board().hasMatch()) << first;
        EXPECT_EQ(first.find('?'), std::string::npos);
        // An empty start stays empty, fixed pieces stay.
        EXPECT_EQ(at(0, 2), nullptr);
        EXPECT_EQ(at(0, 0)->getType(), kind::Red);

        build(spec, seed);
        controller().fillRandBoard(&board());
        EXPECT_EQ(boardtest::render(board()), first) << "seed " << seed;
        seen.insert(first);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(LevelFlow, StartPiecesThatCannotAvoidARunStopRedrawing) {
    // The fixed run can never be drawn away; the drawing gives up and every cell still gets a colour.
    LevelText spec(fullBoard({"r r r ? ? ? ? ? ?"}));
    spec.colours = {1, 2};
    build(spec);
    boardtest::LogCapture log;
    controller().fillRandBoard(&board());
    EXPECT_TRUE(log.contains("restarts"));
    for (int column = 3; column < Board::kSize; ++column)
        ASSERT_NE(at(0, column), nullptr);
    for (const auto& piece : board().pieces)
        EXPECT_TRUE(kind::in(piece->getType(), 1, 2)) << piece->getType();
}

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
        for (int i = 0; i < 20; ++i)
            frame();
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

TEST_F(LevelFlow, AFinishedBoardIsClearedBeforeTheLevelMovesOnButAChargerStays) {
    build(LevelText("11 g\nb y\n"));
    EXPECT_TRUE(board().processNoTarget());
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_FALSE(board().processNoTarget());

    // A charger never goes, so it does not hold the level on this board.
    BoxSprite* charger = eng::createAutoreleased<BoxSprite>();
    charger->initWithType(kind::Charger);
    board().tops.emplace_back(charger);
    charger->setPos(0, 0);
    EXPECT_FALSE(board().processNoTarget());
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

} // namespace
