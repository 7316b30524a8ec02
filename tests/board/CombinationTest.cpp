// Two special pieces swapped together: the area each combination clears, in which order and when, the markers that
// hold the board meanwhile, and the move each spends.
#include "SwapTestSupport.h"

#include "Classes/board/SpecialItemLogic.h"

#include <cstdlib>
#include <map>
#include <set>

namespace {

using boardtest::SwapTest;

// Time the swap itself takes. Tests add it to their waits, so the rest of each sum is measured
// from the moment the combination starts.
constexpr float kSwap = 0.2f;

class Combination : public SwapTest {
protected:
    // Swaps the piece at (row, a column) with its right neighbour.
    void swapRight(int row, int column) { ASSERT_EQ(board().trySwapItem(at(row, column), at(row, column + 1)), 1); }
    // True while the named marker is among those that keep the board busy.
    bool raised(const char* marker) { return board().runningMarkers().count(marker) != 0; }
};

TEST_F(Combination, TwoStripesClearTheRowAndColumnOfTheFirstPiecesNewCell) {
    build("g g g g g\n"
          "g g g g g\n"
          "g Vr Hb g g\n"
          "g g g g g\n"
          "g g g g g");
    // The vertical stripe moves from column 1 to column 2, so the cross is centred on (2, 2).
    swapRight(2, 1);
    run(kSwap + 1.0f);
    EXPECT_EQ(grid(5, 5), "g g . g g\n"
                          "g g . g g\n"
                          ". . . . .\n"
                          "g g . g g\n"
                          "g g . g g\n");
    EXPECT_FALSE(board().shufflePause) << "two stripes do not pause the reshuffle";
}

TEST_F(Combination, AStripeAndABombFireColumnsThenRowsAndSkipLinesOffTheBoard) {
    build("g g g g g\n"
          "g g g g g\n"
          "g g g g g\n"
          "g g g g g\n"
          "g Vr Bb g g");
    swapRight(0, 1); // the stripe is vertical, so the columns go first, around (0, 2)
    // At 0.6 s after the swap the two swapped pieces are gone but neither volley has fired, so
    // just (0, 1) and (0, 2) are empty.
    run(kSwap + 0.6f);
    EXPECT_EQ(grid(5, 5), "g g g g g\n"
                          "g g g g g\n"
                          "g g g g g\n"
                          "g g g g g\n"
                          "g . . g g\n")
        << "nothing before 0.7 s";
    EXPECT_TRUE(raised(SpecialItemLogic::kRunLineAndBomb));
    // Now 1.2 s after the swap: the first volley has cleared columns 1 to 3 and the second has not
    // begun.
    run(0.6f);
    EXPECT_EQ(grid(5, 5), "g . . . g\n"
                          "g . . . g\n"
                          "g . . . g\n"
                          "g . . . g\n"
                          "g . . . g\n");
    // If the marker dropped here, the board would count as free with the rows still to be fired.
    EXPECT_TRUE(raised(SpecialItemLogic::kRunLineAndBomb)) << "held between the volleys";
    run(0.9f);
    EXPECT_EQ(grid(5, 5), "g . . . g\n"
                          "g . . . g\n"
                          "g . . . g\n"
                          ". . . . .\n"
                          ". . . . .\n")
        << "rows 0 and 1 only: row -1 is off the board";
    EXPECT_FALSE(raised(SpecialItemLogic::kRunLineAndBomb));
    EXPECT_TRUE(board().shufflePause);
}

TEST_F(Combination, AHorizontalStripeWithABombFiresTheRowsFirst) {
    build("g g g g g\n"
          "g g g g g\n"
          "g Bb Hr g g\n"
          "g g g g g\n"
          "g g g g g");
    // The bomb is the piece moved this time, which shows that the order follows the direction of
    // the stripe and not which piece was picked up. The centre is still the new cell of the first
    // piece.
    swapRight(2, 1); // the stripe is horizontal, so the rows go first, around (2, 2)
    run(kSwap + 1.2f);
    EXPECT_EQ(grid(5, 5), "g g g g g\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          "g g g g g\n");
    run(1.0f);
    EXPECT_EQ(grid(5, 5), "g . . . g\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          "g . . . g\n");
}

TEST_F(Combination, TwoBombsClearTheFiveByFiveSquare) {
    build("g g g g g g g\n"
          "g g g g g g g\n"
          "g g g g g g g\n"
          "g g Br Bg g g g\n"
          "g g g g g g g\n"
          "g g g g g g g\n"
          "g g g g g g g");
    // The moved bomb ends at (3, 3), so two cells each way gives rows and columns 1 to 5. The
    // board is 7 by 7 so that the outer ring can show nothing beyond is hit.
    swapRight(3, 2);
    run(kSwap + 1.0f);
    EXPECT_EQ(grid(7, 7), "g g g g g g g\n"
                          "g . . . . . g\n"
                          "g . . . . . g\n"
                          "g . . . . . g\n"
                          "g . . . . . g\n"
                          "g . . . . . g\n"
                          "g g g g g g g\n");
    EXPECT_FALSE(raised(SpecialItemLogic::kRunBombAndBomb));
    EXPECT_TRUE(board().shufflePause);
    // The reshuffle pause outlives the combination's own marker, which was already down one second
    // after the swap.
    run(5.0f);
    EXPECT_FALSE(board().shufflePause) << "the pause lasts 5 s";
}

TEST_F(Combination, TwoBombsWithoutAColourDoNothing) {
    build("g g g\ng g g\ng g g");
    // Called directly, with no swap and no bombs on the board, so any cleared cell or leftover
    // marker could come from this call alone.
    SpecialItemLogic::doBombAndBombLogicWithEffect(&board(), 1, 1, kind::Red, kind::Bomb);
    run(1.0f);
    EXPECT_EQ(grid(3, 3), "g g g\ng g g\ng g g\n");
    EXPECT_FALSE(board().isRunning());
}

TEST_F(Combination, TwoColourBombsClearTheBoardOutwardButLeaveAThirdColourBomb) {
    build("g r g r *\n"
          "r g r g r\n"
          "g r g r g\n"
          "r g r g r\n"
          "g * * g r");
    swapRight(0, 1); // the blast starts at (0, 2)
    // Tick at which each cell was first seen empty. Cells that never empty get no entry.
    std::map<std::pair<int, int>, int> goneAt;
    // 300 ticks are five seconds, far more than the blast needs to reach the last corner.
    for (int t = 0; t < 300; ++t) {
        tick();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (!at(r, c) && !goneAt.count({r, c}))
                    goneAt[{r, c}] = t;
    }
    EXPECT_EQ(grid(5, 5), ". . . . *\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          ". . . . .\n"
                          ". . . . .\n");
    EXPECT_EQ(at(4, 4)->getState(), BoxSprite::State::Idle);
    EXPECT_EQ(controller().pieceScoreStep, LevelController::kSwapScoreStep + 5 * 23) << "5 for each of 23 hits";
    // Each cell goes (distance + 1) x 0.06 s after the blast: a step of 0.06 s (3.6 ticks) per unit of distance.
    const int first = goneAt.at({1, 2}); // distance 1
    for (const auto& [cell, t] : goneAt) {
        // Distance counts steps along rows and columns from the blast at (0, 2), not the straight
        // line: (4, 0) is 4 + 2 = 6 away.
        const int d = std::abs(cell.first) + std::abs(cell.second - 2);
        // The two swapped cells are left out, as those pieces do not follow the timing of the
        // wave.
        if (d < 1 || cell == std::pair{0, 1})
            continue;
        SCOPED_TRACE(testing::Message() << cell.first << "," << cell.second);
        // Times are compared with the cell at distance 1, so the swap and other delays cancel out.
        // For (4, 0) that is 5 x 3.6 = 18 ticks later. The tolerance of one tick allows for
        // removals falling on whole ticks.
        EXPECT_NEAR(t - first, (d - 1) * 0.06f * 60.0f, 1.0f);
    }
    EXPECT_FALSE(raised(SpecialItemLogic::kRunFiveAndFive));
}

TEST_F(Combination, AColourBombStrikesThePartnersColourWhicheverWasMoved) {
    for (bool bombMoved : {true, false}) {
        SCOPED_TRACE(bombMoved ? "colour bomb moved" : "partner moved");
        build(bombMoved ? "r g r g\n* r g b" : "r g r g\nr * g b");
        const int moves = controller().moves;
        swapRight(0, 0);
        // Stops between strike and burst: the struck pieces are in the Removing state but still on
        // the board, which is the one moment they can be told apart from the rest.
        run(kSwap + 1.2f);
        std::set<std::pair<int, int>> struck;
        for (const auto& p : board().pieces)
            if (p->getState() == BoxSprite::State::Removing)
                struck.insert({p->getRow(), p->getCol()});
        // After the swap the partner stands where the colour bomb was.
        const int partner = bombMoved ? 0 : 1;
        EXPECT_EQ(struck, (std::set<std::pair<int, int>>{{0, partner}, {1, 0}, {1, 2}}))
            << "every red, the partner too";
        EXPECT_EQ(grid(2, 4), bombMoved ? "r g r g\nr . g b\n" : "r g r g\n. r g b\n")
            << "the colour bomb is gone; the struck wait for the burst";
        // One move is spent, whichever of the two pieces was picked up.
        EXPECT_EQ(controller().moves, moves - 1);
        EXPECT_FALSE(board().shufflePause);
        run(1.0f);
        EXPECT_EQ(grid(2, 4), ". g . g\n. . g b\n") << "the burst takes them";
    }
}

TEST_F(Combination, EveryCombinationRemovesBothPiecesAndSpendsOneMove) {
    constexpr CandyAndTargetID F = kind::Butterfly;
    const std::pair<CandyAndTargetID, CandyAndTargetID> pairs[] = {
        {50, 61}, {50, 70}, {72, 73}, {80, 80}, {F, 52}, {63, F}, {F, 74}, {F, F + 1},
    };
    for (auto [a, b] : pairs) {
        SCOPED_TRACE(testing::Message() << a << " with " << b);
        // The two upper left cells are built empty and filled by place(), so one small board
        // serves all pairs.
        build(". . g\ng y b");
        place(a, 1, 0);
        place(b, 1, 1);
        const int moves = controller().moves;
        ASSERT_EQ(board().trySwapItem(at(1, 0), at(1, 1)), 1);
        // The wait must cover the slowest pair, including those whose butterflies have to fly
        // first.
        run(kSwap + 3.0f);
        EXPECT_EQ(at(1, 0), nullptr);
        EXPECT_EQ(at(1, 1), nullptr);
        EXPECT_EQ(controller().moves, moves - 1);
    }
}

TEST_F(Combination, AGoldenFloorUnderEitherPieceGildsBothCells) {
    build("g g g\nVr+f131 Hb g\ng g g");
    swapRight(1, 0);
    // Just (1, 0) starts golden. The swap has begun but not ended here, so the gilding must not
    // have spread yet.
    EXPECT_FALSE(board().getCellInfo(1, 1)->hasGoldenFloor());
    // A mere 0.05 s past the swap: the gilding belongs to the start of the combination and does
    // not wait for the lines to clear.
    run(kSwap + 0.05f);
    EXPECT_TRUE(board().getCellInfo(1, 0)->hasGoldenFloor());
    EXPECT_TRUE(board().getCellInfo(1, 1)->hasGoldenFloor());
}

} // namespace
