// Goals: which pieces count for which goal, when a board has nothing left for the goals, the wood floor's layers.
#include "Classes/board/BoardBoxSprite.h"

#include "TextBoard.h"

namespace {

using boardtest::BoardTest;
using boardtest::LevelText;

TEST(Goals, EachGoalCountsItsOwnKinds) {
    struct Case {
        CandyAndTargetID goal;
        std::vector<CandyAndTargetID> counted, ignored;
    };
    // A goal can refuse even its own number: 412 does not count 412, and Wood + 1 counts none of
    // the three wood kinds. Wood itself takes 20 but not 21 or 22, which still have layers to
    // lose.
    const Case cases[] = {
        {kind::Yellow, {3, 52, 62, 72, 192, 222, 242, 302, 422, 452}, {2, 80, 30}},
        {kind::AnyVerticalGoal, {50, 55}, {60, 70, 3}},
        {kind::AnyHorizontalGoal, {60, 65}, {50, 70}},
        {kind::AnyBombGoal, {70, 75}, {50, 80}},
        {kind::AnyElfGoal, {300, 305}, {306, 1}},
        {kind::Wood, {20}, {21, 22}},
        {kind::Wood + 1, {}, {20, 21, 22}},
        {kind::Treasure, {30}, {31}},
        {kind::TimedShell, {415}, {410, 416}},
        {412, {}, {412}},
    };
    for (const Case& c : cases) {
        for (CandyAndTargetID k : c.counted) {
            // A new Target for each kind starts with nothing collected, so a count of 1 can only
            // come from this one call.
            Target t(c.goal, 5);
            EXPECT_TRUE(t.accept(k, 0)) << "goal " << c.goal << " kind " << k;
            EXPECT_EQ(t.collected, 1);
        }
        for (CandyAndTargetID k : c.ignored) {
            Target t(c.goal, 5);
            EXPECT_FALSE(t.accept(k, 0)) << "goal " << c.goal << " kind " << k;
        }
    }
    // The score goal takes the score, and is complete once it reaches the need.
    Target score(kind::ScoreGoal, 300);
    // The second argument carries the score, and the kind passed is Red throughout. With a need of
    // 300, 250 leaves the goal open, 310 completes it, and 400 is then refused.
    score.accept(kind::Red, 250);
    EXPECT_FALSE(score.isComplete());
    score.accept(kind::Red, 310);
    EXPECT_TRUE(score.isComplete());
    EXPECT_FALSE(score.accept(kind::Red, 400));
}

// Google Test does not allow TEST and TEST_F under one suite name, so the tests that need a board
// have a suite apart from the plain Goals one.
class BoardGoals : public BoardTest {};

TEST_F(BoardGoals, ABoardHasNothingLeftOnlyWhenNoGoalCanStillBeFed) {
    struct Case {
        const char* text;
        // Each goal reads as kind, need and, where given, the number already collected, so
        // {Treasure, 1, 1} is a goal that is already complete.
        std::vector<Target> goals;
        bool nothingLeft;
    };
    const Case cases[] = {
        {"r g\nb y\n", {{kind::Red, 5}}, false},
        {"o g\nb y\n", {{kind::Red, 5}}, true},
        // A colour goal wants that very kind; a red stripe does not keep a red goal open.
        {"Vr g\nb y\n", {{kind::Red, 5}}, true},
        // A treasure keeps the board open even when its goal is complete.
        {"30 g\nb y\n", {{kind::Treasure, 1, 1}}, false},
        {"r+f21 g\nb y\n", {{kind::Wood, 3}}, false},
        {"r g\nb y\n", {{kind::Wood, 3}}, true},
        {"r+f40 g\nb y\n", {{kind::Ice, 3}}, false},
        {"r+f151 g\nb y\n", {{kind::HoneyFloor, 3}}, false},
        // Goals of score, stripes and elves never keep a board open.
        {"Vr Hg\nBb 300\n", {{kind::ScoreGoal, 100}, {kind::AnyVerticalGoal, 3}, {kind::AnyElfGoal, 3}}, true},
        // A no-cell is never paved.
        {"r+f130 g+f130\nb+f130 y+f130\n", {{kind::GoldenFloor, 4}}, false},
    };
    for (const Case& c : cases) {
        build(LevelText(c.text, c.goals));
        EXPECT_EQ(board().isNoTarget(), c.nothingLeft) << c.text;
    }
}

TEST_F(BoardGoals, APavedFullBoardHasNothingLeftForThePavingGoal) {
    std::string text;
    for (int row = 0; row < Board::kSize; ++row) {
        for (int column = 0; column < Board::kSize; ++column)
            text += column ? " r+f130" : "r+f130";
        text += "\n";
    }
    // The need of 81 is every cell of the 9 by 9 board, and each one already has its 130 floor.
    build(LevelText(text, {{kind::GoldenFloor, 81}}));
    EXPECT_TRUE(board().isNoTarget());
    // The floor is cleared directly in the cell, without telling the board. The answer still has
    // to change, so isNoTarget must look at the floors on each call and not keep an earlier
    // result.
    board().getCellInfo(4, 4)->floors[1] = 0;
    EXPECT_FALSE(board().isNoTarget());
}

TEST_F(BoardGoals, WoodLosesOneLayerAHitAndTheLastLeavesTheSecondFloorAlone) {
    struct Case {
        const char* text;
        std::array<int32_t, 2> floorsAfter;
        bool woodStays;
    };
    const Case cases[] = {
        {"r+f22", {21, 0}, true},
        {"r+f21+f40", {20, 40}, true},
        {"r+f20+f130", {0, 130}, false},
        {"r+f20+f491", {0, 491}, false},
    };
    for (const Case& c : cases) {
        build(LevelText(c.text, {{kind::Wood, 5}}));
        BoxSprite* wood = board().getBottom(0, 0).first;
        ASSERT_NE(wood, nullptr) << c.text;
        CandyAndTargetID before = wood->getType();
        // Destroying the last layer takes the wood off the board. The extra reference keeps the
        // object alive while its own destroy() is still running.
        eng::Ptr<BoxSprite> keep(wood);
        wood->destroy();
        const CellInfo* cell = board().getCellInfo(0, 0);
        EXPECT_EQ(cell->floors, c.floorsAfter) << c.text;
        BoxSprite* left = board().getBottom(0, 0).first;
        EXPECT_EQ(left != nullptr, c.woodStays) << c.text;
        if (c.woodStays) {
            // The type was read before the hit because the hit changes it: 22 becomes 21, and 21
            // becomes 20.
            EXPECT_EQ(left->getType(), before - 1) << c.text;
        }
        // Only the last layer counts for the wood goal.
        EXPECT_EQ(controller().goals[0].collected, c.woodStays ? 0 : 1) << c.text;
    }
}

TEST_F(BoardGoals, TheGoldenFloorCopyCreditsOnePaving) {
    build(LevelText("r\n", {{kind::GoldenFloor, 3}}));
    // The returned sprite is not needed here; the call itself credits the goal, from 0 to 1.
    board().createAllTargetCopySprite(kind::GoldenFloor);
    EXPECT_EQ(controller().goals[0].collected, 1);
    // Red + 4 is Blue, a plain colour. Its copy comes back without a parent, so this Ptr holds it
    // for the checks below. A kind that has no copy, such as the charger, gives null.
    eng::Ptr<eng::Sprite> copy(board().createAllTargetCopySprite(kind::Red + 4));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<BoxSprite*>(copy.get())->getType(), kind::Blue);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(board().createAllTargetCopySprite(kind::Charger), nullptr);
}

} // namespace
