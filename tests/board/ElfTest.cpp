// Elves: one climb a move against gravity, trading places with the piece in front; what holds them back; the
// escape that loses the level once; and the new elf a removed one leaves on its first cell.
#include "BoardObjects.h"
#include "TweakedLevel.h"

#include "Classes/board/ElfBoxSprite.h"
#include "Classes/board/LevelManager.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;

class Elves : public boardtest::TweakedLevelTest {
protected:
    // ElfRun starts one climb and the half second plays it out. Reading the board in between would
    // find pieces still on their way.
    void climb() {
        board().ElfRun();
        run(0.5f);
    }
};

// Traced for the stack: g stands over 301 and 300. Both elves go up one row and g lands in the row
// the lower elf left, so the order becomes 301, 300, g, with r untouched below. In the gravity
// cases the elf moves opposite to the letter after g: gU sends it down, gL sends it right.
TEST_F(Elves, AnElfClimbsOneCellAMoveAndThePieceInFrontDropsBehindIt) {
    struct Case {
        const char* name;
        const char* board;
        const char* after;
    } cases[] = {
        {"up one, the piece comes down", "g .\n300 .\nr .", "300 .\ng .\nr ."},
        {"a stack climbs together; the piece drops behind all of it", "g\n301\n300\nr", "301\n300\ng\nr"},
        {"a block in front holds it", "10\n300\nr", "10\n300\nr"},
        {"nothing in front: it waits", ".\n300\nr", ".\n300\nr"},
        {"a cover on the way up holds it", "b\ng+c120\n300", "b\ng\n300"},
        {"with gravity up it climbs down", "300+gU r+gU\ng+gU r+gU", "g r\n300 r"},
        {"with gravity left it climbs right", "300+gL g+gL\nr r", "g 300\nr r"},
    };
    for (const Case& c : cases) {
        build(c.board);
        climb();
        // Only the part of the board the case wrote is compared. The cover of the fifth case does
        // not show in this text, which is why the expected side has a bare g.
        EXPECT_EQ(area(board(), boardtest::rowsOf(c.board), boardtest::columnsOf(c.board)), normalised(c.after))
            << c.name;
        // An elf that is held or has nothing in front must not be taken for one that escaped,
        // which would finish the level.
        EXPECT_FALSE(controller().finished) << c.name;
        EXPECT_EQ(board().getBoardState(), BoxSprite::State::Idle) << c.name;
    }
}

TEST_F(Elves, ARockInFrontHoldsIt) {
    build(".\n300\nr");
    // A rock as the board knows it in front of the elf: its kind is what stops the climb.
    boardtest::addObject(board(), board().pieces, Board::ZOrder::Pieces, kind::Rock, 2, 0);
    climb();
    EXPECT_EQ(area(board(), 3, 1), normalised("90\n300\nr"));
}

// The first board has nine lines, so its elves stand in row 8, the last one. The second has two
// lines, and there it is the no-cells above that count as the edge. Two elves escape in one climb,
// so the loss has to be guarded against a second run.
TEST_F(Elves, AnElfPastTheEdgeLosesTheLevelOnceWithOneForm) {
    struct Case {
        const char* name;
        const char* board;
        bool escapes;
    } cases[] = {
        {"the top row of the board", "300 301\nr g\nb y\ny b\ng r\nr g\nb y\ny b\ng r", true},
        {"under no-cells with nothing beyond them", "300 301\nr g", true},
    };
    for (const Case& c : cases) {
        // The list outlives a case, and the check below compares all of it, so the form of the
        // case before has to go first.
        host_.forms.clear();
        build(c.board);
        climb();
        EXPECT_EQ(controller().finished, c.escapes) << c.name;
        EXPECT_FALSE(board().touchEnabled) << c.name;
        EXPECT_EQ(host_.forms, std::vector<std::string>{ElfBoxSprite::kRetryForm})
            << c.name << ": two elves escape, one form opens";
    }
}

TEST_F(Elves, AnEscapeOnAWeeklyEventLevelOpensTheEventsRetryForm) {
    // The battle type is static and would carry over into later tests. It is put back before the
    // expectation, so a failed check cannot leave it changed.
    int32_t saved = LevelManager::_nowBattleType;
    LevelManager::_nowBattleType = 1;
    build("300\nr");
    climb();
    LevelManager::_nowBattleType = saved;
    EXPECT_EQ(host_.forms, std::vector<std::string>{ElfBoxSprite::kEventRetryForm});
}

// The elf starts in row 2 and climbs to row 3, trading places with g. Removed there, it comes back
// in row 2 and not where it was hit. The removal only notes the cell; the elf itself is made by
// the next climb.
TEST_F(Elves, ARemovedElfComesBackOnItsFirstCellInAColourUnlikeItsNeighbours) {
    LevelText levelText("g b\n300 y\nr p\no r");
    levelText.colours = {1, 2, 3, 4, 5, 6};
    for (int seed = 1; seed <= 6; ++seed) {
        buildWith(levelText, nullptr, seed);
        climb();
        ASSERT_TRUE(dynamic_cast<ElfBoxSprite*>(at(3, 0))) << "it climbed";
        board().deleteBoxSprite(at(3, 0));
        // The removal is played to its end before the next climb is ordered, so the two do not
        // overlap.
        run(0.5f);
        climb();
        auto* fresh = dynamic_cast<ElfBoxSprite*>(at(2, 0));
        ASSERT_TRUE(fresh) << "a new elf where the first one stood, seed " << seed;
        // The new elf carries the same first cell, so the place to come back to does not drift
        // with each removal.
        EXPECT_EQ(fresh->creationCell(), (IntPos{2, 0}));
        CandyColor colour = kind::colourOf(fresh->getType());
        // Its side neighbour; the cell above is empty and the one below, where it falls, is not compared.
        EXPECT_NE(colour, kind::colourOf(at(2, 1)->getType())) << "seed " << seed;
    }
}

TEST_F(Elves, ANewElfTakesTheCellWhateverStandsThereAndTheBoardForgetsIt) {
    build("180 250 g\nr y b");
    // The cells are queued by hand, as a removed elf would leave them: one under a battery, one
    // under a lamp.
    board().addCreateElfCell({1, 0});
    board().addCreateElfCell({1, 1});
    climb();
    EXPECT_TRUE(dynamic_cast<ElfBoxSprite*>(at(1, 0)));
    EXPECT_TRUE(dynamic_cast<ElfBoxSprite*>(at(1, 1)));
    EXPECT_TRUE(board().batteries.empty()) << "no list keeps a piece that left the board";
    EXPECT_TRUE(board().deskLamps.empty());
    // These two phases go through the lists checked above. They have no expectation of their own;
    // a pointer left to a replaced piece would be used here.
    board().bombBattery();
    board().deskLampRun();
}

TEST_F(Elves, AnElfCountsForTheAnyElfGoalWhenRemoved) {
    // The two elves are of different kinds, 300 and 303, and the goal of 2 is complete only if
    // both count for it.
    build(LevelText("300 r\n303 g", {{kind::AnyElfGoal, 2}}));
    board().deleteBoxSprite(at(1, 0));
    board().deleteBoxSprite(at(0, 0));
    run(0.5f);
    EXPECT_TRUE(controller().goals[0].isComplete());
}

} // namespace
