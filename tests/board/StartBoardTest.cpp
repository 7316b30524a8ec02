// The start of a level: the random start pieces a seed gives, and the clearing of a board the level leaves.
#include "BoardTestSupport.h"
#include "TextBoard.h"

#include <set>

namespace {

using boardtest::BoardTest;
using boardtest::LevelText;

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

class StartBoard : public BoardTest {};

TEST_F(StartBoard, ASeedGivesOneStartBoardWithNoRun) {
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

TEST_F(StartBoard, StartPiecesThatCannotAvoidARunStopRedrawing) {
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

TEST_F(StartBoard, AFinishedBoardIsClearedBeforeTheLevelMovesOnButAChargerStays) {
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

} // namespace
