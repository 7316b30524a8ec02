// The match scan: which runs form groups, what each group leaves and where, and the scores.
#include "BoardObjects.h"

#include "Classes/board/GameBoardEvent.h"

namespace {

using boardtest::area;
using boardtest::BoardTest;
using boardtest::normalised;
using State = BoxSprite::State;

// The boards are drawn as text with row 0 on the last line, so {2, 1} in a board of three lines is
// a place on its top line. The boards expected after a scan show the gaps it left.
class MatchScan : public BoardTest {
protected:
    void SetUp() override { BoardTest::SetUp(); }
    // Scans the board once and lets slides and delayed specials finish.
    bool scan(float settle = 0.5f) {
        bool found = board().processBoard();
        run(settle);
        return found;
    }
};

struct MatchCode {
    const char* board;
    IntPos cell;
    // Horizontal partners count as units and vertical ones as tens, the piece itself not counted;
    // a direction with fewer than two partners adds 0. Four in a column give 3 partners, so 30;
    // the corner of an L with two each way gives 22.
    int code;
};

TEST_F(MatchScan, TheMatchCodeCountsPartnersOfTwoOrMoreInEachDirection) {
    const MatchCode cases[] = {
        {"r r r", {0, 0}, 2},
        {"r r r", {0, 1}, 2},
        {"r r r r r", {0, 2}, 4},
        {"r r g", {0, 0}, 0},
        {"r\nr\nr\nr", {0, 0}, 30},
        {"r . .\nr . .\nr r r", {0, 0}, 22},
        {"r r r\n. r .\n. r .", {2, 1}, 22},
        {"y r y\nr r r\ny r y", {1, 1}, 22},
        {"Vr r Hr Br", {0, 0}, 3}, // stripes and bombs match by colour
        {"* r r", {0, 1}, 0},      // the colour bomb never matches
        {"r r+f490 r", {0, 0}, 0}, // a face-down flip floor takes no part
    };
    for (const MatchCode& c : cases) {
        build(c.board);
        EXPECT_EQ(board().getCanBeBrokenCandys(at(c.cell[0], c.cell[1]), {}), c.code) << c.board;
    }
}

TEST_F(MatchScan, TheMatchListIsThePieceThenItsHorizontalThenItsVerticalPartners) {
    build("g r g\nr r r\ng r g");
    ASSERT_EQ(board().getCanBeBrokenCandys(at(1, 1), {}), 22);
    std::vector<IntPos> order;
    for (const auto& p : board().matchList)
        order.push_back({p->getRow(), p->getCol()});
    // After the piece itself, left comes before right and below before above.
    EXPECT_EQ(order, (std::vector<IntPos>{{1, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 1}}));
    // A walk stops at an excluded cell, and a call without a run keeps the list.
    EXPECT_EQ(board().getCanBeBrokenCandys(at(1, 0), {{1, 2}}), 0);
    // The five entries are still those of the call for (1, 1), so the list belongs to the last
    // call only when that call returned a code other than 0.
    EXPECT_EQ(board().matchList.size(), 5u);
}

TEST_F(MatchScan, HasMatchFindsAnyRunOnTheBoard) {
    const std::pair<const char*, bool> cases[] = {
        {"r g r\ng r g", false},
        {"r g r\ng r g\nr r r", true},
        {"r\nr\nr", true},
        {"r r * r", false},
    };
    for (auto [text, expected] : cases) {
        build(text);
        EXPECT_EQ(board().hasMatch(), expected) << text;
    }
    build("g r g\nr b r\nb r b");
    EXPECT_FALSE(board().hasMatch(1, 1, 0));
    build("g r g\nr r r\nb g b");
    EXPECT_TRUE(board().hasMatch(1, 1, 0));
    // The end of a run answers like its middle: (1, 0) has both its partners on the right.
    EXPECT_TRUE(board().hasMatch(1, 0, 0));
}

struct ScanCase {
    const char* name;
    const char* before;
    const char* after;
    // With a step of 10, four pieces give 40, five give 50 and the T of seven gives 70, one step
    // for each piece; a plain run of three gives two steps, 20.
    int score;
    // Put into the board's slots 0 and 1 in this order; the piece in slot 0 carries the special if
    // it is in the group, otherwise slot 1 is tried.
    std::vector<IntPos> swapped = {};
    std::vector<IntPos> fallen = {};
    int step = 10;
};

TEST_F(MatchScan, EachGroupLeavesItsSpecialOnTheRightPieceAndScores) {
    const ScanCase cases[] = {
        {"a run of three: the middle piece scores twice the step", "g b g\nr r r", "g b g\n. . .", 20},
        {"before the first swap the step is 0", "g b g\nr r r", "g b g\n. . .", 0, {}, {}, 0},
        {"a run of three in a column", "r g\nr b\nr g", ". g\n. b\n. g", 20},
        {"four in a row give a vertical stripe on the lowest, leftmost piece", "g b g b\nr r r r", "g b g b\nVr . . .",
         40},
        {"the swapped piece carries the special", "g b g b\nr r r r", "g b g b\n. . Vr .", 40, {{0, 2}}},
        {"the second swapped piece, when the first is not in the group",
         "g b g b\nr r r r",
         "g b g b\n. Vr . .",
         40,
         {{1, 0}, {0, 1}}},
        {"a piece that has just fallen in carries it", "g b g b\nr r r r", "g b g b\n. . . Vr", 40, {}, {{0, 3}}},
        {"four in a column give a horizontal stripe", "y g\ny b\ny g\ny b", ". g\n. b\n. g\nHy b", 40},
        {"five in a row give a colour bomb", "g b g b g\nr r r r r", "g b g b g\n* . . . .", 50},
        {"an L gives a bomb", "r g b\nr b g\nr r r", ". g b\n. b g\nBr . .", 50},
        {"a T gives a bomb on the piece whose scan found the crossing", "r r r\ng r b\nb r g", ". Br .\ng . b\nb . g",
         50},
        {"a T whose bar is five long gives a colour bomb", "g b r g b\nb g r b g\nr r r r r",
         "g b . g b\nb g . b g\n. . * . .", 70},
        {"two runs apart are two groups", "r r r g g\nb g b b b", ". . . g g\nb g . . .", 40},
    };
    for (const ScanCase& c : cases) {
        build(c.before);
        controller().pieceScoreStep = c.step;
        for (std::size_t i = 0; i < c.swapped.size(); ++i)
            board().swapped[i] = at(c.swapped[i][0], c.swapped[i][1]);
        for (IntPos f : c.fallen)
            at(f[0], f[1])->fallen = true;
        EXPECT_TRUE(scan()) << c.name;
        EXPECT_EQ(area(board(), boardtest::rowsOf(c.before), boardtest::columnsOf(c.before)), normalised(c.after))
            << c.name;
        EXPECT_EQ(controller().score, c.score) << c.name;
        // The swap counts for one scan, so a later cascade cannot place its special by an old
        // swap.
        EXPECT_FALSE(board().swapped[0] || board().swapped[1]) << c.name;
    }
}

TEST_F(MatchScan, ACreatedSpecialIsAnnouncedOnceAndSpecialsMakeNoCascadeStep) {
    build("r b g\nr g b\nr r r");
    std::vector<CandyAndTargetID> announced;
    GameBoardEvent::regist(GameBoardEvent::EVENT_DROP_COMPOUND_EFFECTS, [&](GameBoardEvent* e) {
        announced.insert(announced.end(), e->kinds.begin(), e->kinds.end());
    });
    scan();
    // The handler holds a reference to the local vector, so it has to be cancelled before the test
    // returns.
    GameBoardEvent::cancel(GameBoardEvent::EVENT_DROP_COMPOUND_EFFECTS);
    EXPECT_EQ(announced, std::vector<CandyAndTargetID>{kind::Bomb});
    // The group counted one cascade step and the bomb took it back.
    EXPECT_EQ(controller().cascadeCount, 0);
}

TEST_F(MatchScan, NothingToMatchChangesNothingButTheRollOver) {
    build("r g r\ng r g");
    board().swapped[0] = at(0, 0);
    at(0, 1)->fallen = true;
    // The cell (4, 4) lies away from the drawn pieces, so it can reach lastLockedRemovals only
    // through the roll-over, not through a removal in this scan.
    board().lockedRemovals = {{4, 4}};
    EXPECT_FALSE(board().processBoard());
    EXPECT_EQ(area(board(), 2, 3), normalised("r g r\ng r g"));
    EXPECT_FALSE(board().swapped[0]);
    EXPECT_FALSE(at(0, 1)->fallen);
    EXPECT_TRUE(board().lockedRemovals.empty());
    EXPECT_EQ(board().lastLockedRemovals, (CellSet{{4, 4}}));
}

TEST_F(MatchScan, APieceUnderAMaskStaysAndTheMaskTakesTheHit) {
    build("g b g\nr r r+c120");
    // A whole run of three would give 20 at this step. One piece stays under its mask, and the
    // run's share drops to 10.
    controller().pieceScoreStep = 10;
    EXPECT_TRUE(scan());
    EXPECT_EQ(area(board(), 2, 3), normalised("g b g\n. . r"));
    EXPECT_TRUE(board().tops.empty());
    EXPECT_EQ(at(0, 2)->getState(), State::Idle);
    // The middle piece scores only for the pieces that went; the mask scores its own removal.
    EXPECT_EQ(controller().score, 10 + BoxSprite::kDefaultScore);
    // The covered cell was noted during this same scan and already stands in the last set, so the
    // roll-over comes after the removals.
    EXPECT_EQ(board().lastLockedRemovals, (CellSet{{0, 2}}));
}

TEST_F(MatchScan, AShapeUnderMasksOnlyLosesTheMasksThenGoesWithTheNextScan) {
    build("r+c120 g b\n"
          "r+c120 b g\n"
          "r+c120 r+c120 r+c120");
    // The scan reports a match although no piece leaves: taking the masks is enough.
    EXPECT_TRUE(scan());
    EXPECT_EQ(area(board(), 3, 3), normalised("r g b\nr b g\nr r r"));
    EXPECT_TRUE(board().tops.empty());
    EXPECT_EQ(controller().cascadeCount, 0);
    // One match, one hit: the pieces go with the next scan, the masks gone.
    EXPECT_TRUE(scan());
    EXPECT_EQ(area(board(), 3, 3), normalised(". g b\n. b g\nBr . ."));
}

TEST_F(MatchScan, TheSpecialIsMadeOnAPieceNotUnderAMask) {
    build("g b g b\nr+c120 r r r");
    scan();
    // Uncovered, the lowest, leftmost piece at (0, 0) would carry the stripe; under a mask it
    // passes the special on to (0, 1).
    EXPECT_EQ(area(board(), 2, 4), normalised("g b g b\nr Vr . ."));
}

TEST_F(MatchScan, CellsUnderABoxOrChargerTakePartInNoRun) {
    for (CandyAndTargetID cover : {kind::TreasureBox, kind::Charger}) {
        build("r r r+c" + std::to_string(cover));
        // Adds the cover by hand when the build left no object on the cell; with nothing there the
        // three reds would match.
        if (!board().getTop(0, 2).first)
            boardtest::addCover(board(), cover, 0, 2);
        EXPECT_FALSE(scan()) << cover;
        EXPECT_EQ(area(board(), 1, 3), normalised("r r r")) << cover;
    }
}

TEST_F(MatchScan, AGroupOnAGoldenFloorSpreadsItToAllItsCells) {
    build("g b g\nr r+f130 r");
    scan();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(board().getCellInfo(0, column)->floors[1], kind::GoldenFloor) << column;
    EXPECT_EQ(board().getCellInfo(1, 0)->floors[1], 0);
}

TEST_F(MatchScan, EasterEggsNeverCarryTheSpecial) {
    build(". r r r");
    // The egg takes the cell where a four would otherwise leave its stripe. The count of V below
    // asks for one stripe somewhere in the row, not on a given cell.
    boardtest::addColourPiece(board(), kind::EasterEgg, 0, 0);
    scan();
    std::string row = area(board(), 1, 4);
    EXPECT_EQ(row.substr(0, 2), ". ");
    EXPECT_EQ(std::count(row.begin(), row.end(), 'V'), 1) << row;

    build(". . . .");
    for (int column = 0; column < 4; ++column)
        boardtest::addColourPiece(board(), kind::EasterEgg, 0, column);
    // Four eggs still match, but none of them can carry the special, so nothing is left behind.
    EXPECT_TRUE(scan());
    EXPECT_EQ(area(board(), 1, 4), normalised(". . . ."));
}

TEST_F(MatchScan, AMatchedStripeFires02sLaterAndKeepsTheBoardBusyMeanwhile) {
    build("g . .\nb . .\ny . .\nVr r r");
    EXPECT_TRUE(board().processBoard());
    // The marker is up as soon as the scan returns, before time runs, so there is no gap in which
    // the board looks free.
    EXPECT_EQ(board().runningMarkers().count(Board::kRunBomb), 1u);
    // Short of the 0.2 s delay: the run is gone and the column still stands. The next 0.5 s bring
    // the clock to 0.65 s, well past the firing.
    run(0.15f);
    EXPECT_EQ(area(board(), 4, 3), normalised("g . .\nb . .\ny . .\n. . ."));
    run(0.5f);
    EXPECT_EQ(area(board(), 4, 3), normalised(". . .\n. . .\n. . .\n. . ."));
    EXPECT_FALSE(board().isRunning());
}

TEST_F(MatchScan, IdleTreasuresOnAnExitAreCollectedWithoutARun) {
    build("g 30\nb 30+x");
    EXPECT_TRUE(scan());
    EXPECT_EQ(area(board(), 2, 2), normalised("g 30\nb ."));
    // The upper treasure is not on the exit and has not fallen onto it, so the second scan finds
    // nothing to do.
    EXPECT_FALSE(scan());
}

} // namespace
