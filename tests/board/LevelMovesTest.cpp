// The level controller's moves, its last-moves warning, game over, and the levels that cannot start.
#include "Classes/board/LevelManager.h"

#include "TextBoard.h"

namespace {

using boardtest::BoardTest;
using boardtest::LevelText;

// Records what the controller asks of the play screen.
struct RecordingHost : BoardHost {
    // The table test below treats -1 as ordinary play, 0 as a replay and 1 as a restored record.
    int playRecord = -1;
    int boosterBarMarks = 0;
    int moveCounterRefreshes = 0;
    // Holds both on and off calls in order, so its size counts calls and its last entry is the
    // latest state asked for.
    std::vector<bool> warnings;
    std::vector<std::string> refusals;

    int playRecordState() const override { return playRecord; }
    void markBoosterBarPopup() override { ++boosterBarMarks; }
    void updateMoveCountUI() override { ++moveCounterRefreshes; }
    void setLowMovesWarning(bool on) override { warnings.push_back(on); }
    void levelCannotStart(const std::string& why) override { refusals.push_back(why); }
};

// GoogleTest builds a new fixture for each test, so the recorded counts start fresh; a test that
// loops over cases has to reset the host itself.
class LevelMoves : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardHost::install(&host);
    }
    void TearDown() override {
        // Agent mode sits on the LevelManager singleton, which outlives the fixture. Left on, it
        // would carry into later tests and refill their moves.
        LevelManager::getInstance().setAgentMode(false);
        BoardTest::TearDown();
    }
    RecordingHost host;
};

TEST_F(LevelMoves, SpendingMovesWarnsOnceAndHandlesTheLastMove) {
    struct Case {
        int moves;
        int spend;
        int playRecord;
        bool agent;
        // A plain spend of the last move leaves 0. The rows expecting 10 start from 1 and spend 1
        // too, so the 10 shows that the count was topped up instead of ending the level.
        int movesAfter;
        int boosterBarMarks;
    };
    const Case cases[] = {
        {1, 1, -1, false, 0, 1},  // out of moves in ordinary play: the booster bar offers more
        {1, 1, 0, false, 10, 0},  // a replay never runs out
        {1, 1, 1, false, 10, 0},  // nor does a restored record
        {1, 1, -1, true, 10, 0},  // nor the agent
        {1, 2, -1, false, -1, 0}, // overshooting zero is not running out
        {0, 1, -1, false, 0, 0},  // nothing is spent without moves
        {9, 1, -1, false, 8, 0},
    };
    for (const Case& c : cases) {
        // Assigning over the host clears its counts but keeps its address, so the pointer
        // installed in SetUp stays good for the next case.
        host = RecordingHost{};
        host.playRecord = c.playRecord;
        LevelManager::getInstance().setAgentMode(c.agent);
        build(LevelText("r g\n"));
        controller().moves = c.moves;
        controller().reduceMoveCount(c.spend);
        EXPECT_EQ(controller().moves, c.movesAfter) << "moves " << c.moves << " spend " << c.spend;
        EXPECT_EQ(host.boosterBarMarks, c.boosterBarMarks) << "moves " << c.moves << " spend " << c.spend;
        // Game over is any count below 1, so the overshoot to -1 ends the level as well, even
        // though it marks no booster bar.
        EXPECT_EQ(controller().isGameOver(), c.movesAfter < 1);
    }
}

TEST_F(LevelMoves, TheWarningComesAtSixMovesOnceAndMoreMovesTakeItBack) {
    build(LevelText("r g\n"));
    controller().moves = 7;
    // Going from 7 to 6 is silent; the next spend, from 6 to 5, raises the warning.
    controller().reduceMoveCount(1);
    EXPECT_TRUE(host.warnings.empty());
    controller().reduceMoveCount(1);
    EXPECT_EQ(host.warnings, std::vector<bool>{true});
    EXPECT_TRUE(controller().lowMovesShown);
    // Setting the count back to 6 makes the next spend take the same step to 5. The list must stay
    // at one entry because the warning is already showing.
    controller().moves = 6;
    controller().reduceMoveCount(1);
    EXPECT_EQ(host.warnings.size(), 1u);

    controller().finished = true;
    // 5 + 5 gives 10, which reopens the finished level, drops the warning and arms it again.
    controller().addMoves(5, true);
    EXPECT_FALSE(controller().finished);
    EXPECT_EQ(controller().moves, 10);
    EXPECT_FALSE(controller().lowMovesShown);
    EXPECT_TRUE(controller().lowMovesArmed);
    // A negative amount brings 10 down to 4, so the armed warning also fires from addMoves, not
    // just from reduceMoveCount.
    controller().addMoves(-6, false);
    EXPECT_TRUE(controller().lowMovesShown);
    EXPECT_EQ(host.warnings.back(), true);
}

TEST_F(LevelMoves, ATimedLevelSpendsNoMoves) {
    build(LevelText("r g\n"));
    controller().timed = true;
    controller().moves = 1;
    controller().reduceMoveCount(1);
    EXPECT_EQ(controller().moves, 1);
    controller().finished = true;
    controller().addTime(5.0f, false);
    EXPECT_FALSE(controller().finished);
    // The clock was never started, so the 5 seconds land on top of the full starting time.
    EXPECT_FLOAT_EQ(controller().timeLeft, LevelController::kTimedSeconds + 5.0f);
}

TEST_F(LevelMoves, ALevelWithoutDefinitionCellOrColourDoesNotStart) {
    EXPECT_NE(LevelController::whyCannotStart(nullptr).find("no definition"), std::string::npos);

    auto noCells = boardtest::levelFromText(LevelText("#\n"));
    EXPECT_NE(LevelController::whyCannotStart(noCells.get()).find("no cell"), std::string::npos);

    LevelText colourless("r g\n");
    // The board text still places two pieces; only the list of colours is emptied, and that alone
    // is enough to refuse the level.
    colourless.colours.clear();
    auto noColours = boardtest::levelFromText(colourless);
    EXPECT_NE(LevelController::whyCannotStart(noColours.get()).find("no piece colour"), std::string::npos);

    auto fine = boardtest::levelFromText(LevelText("r g\n"));
    EXPECT_EQ(LevelController::whyCannotStart(fine.get()), "");

    // A level missing from the catalogue gives no controller, and the screen is told why.
    EXPECT_NE(LevelController::whyCannotStart(987654).find("no definition"), std::string::npos);
    EXPECT_EQ(LevelController::create(987654, 1), nullptr);
    // Exactly one refusal shows that the whyCannotStart calls above only return their reason,
    // while create also reports it to the host.
    ASSERT_EQ(host.refusals.size(), 1u);
    EXPECT_NE(host.refusals[0].find("no definition"), std::string::npos);
}

TEST_F(LevelMoves, GoalCountsAddUpOverEveryGoal) {
    build(LevelText("r g\n", {{kind::Red, 10}, {kind::Treasure, 4}}));
    controller().goals[0].collected = 4;
    controller().goals[1].collected = 1;
    // 10 - 4 leaves 6 red and 4 - 1 leaves 3 treasures, 9 in all; the treasure count takes only
    // the 3.
    EXPECT_EQ(controller().getLoseTargetCount(), 9);
    EXPECT_EQ(controller().getTreasureTargetCount(), 3);
    // This is the share still to collect, as a fraction from 0 to 1: 9 left of the 14 needed,
    // about 0.64.
    EXPECT_FLOAT_EQ(controller().getTargetCountPersent(), 9.0f / 14.0f);
    EXPECT_FALSE(controller().isGoalAttainment());
}

} // namespace
