// The board's fades at the start and end of a level, and the tile flash behind removed pieces.
#include "TextBoard.h"

#include "Classes/board/PlayEffectLogic.h"

#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"

#include <cmath>

namespace {

using boardtest::BoardTest;
using LogicType = PlayEffectLogic::LogicType;

class OpeningTest : public BoardTest {};

struct ShapeCase {
    const char* board;
    // The farthest piece from the centre, in cells.
    float farthest;
};

TEST_F(OpeningTest, OpeningSpreadsFromTheCentreAndReportsItsLength) {
    const ShapeCase cases[] = {
        {"r", 0.0f},
        {"r g b y p", 2.0f},
        {"r g b\ny p o\ng b r", std::sqrt(2.0f)},
        // The centre of the real cells' box, not of the board: two rows of four.
        {"r g b y\np o r g", std::hypot(0.5f, 1.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        Board& b = build(c.board);
        b.hideAll();
        for (auto& p : b.pieces)
            EXPECT_EQ(p->getOpacity(), 0);
        float length = b.showOpening();
        EXPECT_NEAR(length, 0.1f * c.farthest + 0.45f, 1e-4f);
        run(length + 0.05f);
        for (auto& p : b.pieces)
            EXPECT_EQ(p->getOpacity(), 255);
    }
}

struct ClosingCase {
    const char* board;
    // The lengths the closing may take, by the origin lrand48 picks.
    std::vector<float> farthest;
};

TEST_F(OpeningTest, ClosingStartsFromAnEndOfALineAndHidesTheBoard) {
    const ClosingCase cases[] = {
        // A single row closes from its left or right end, a single column from its bottom or top.
        {"r g b y p", {4.0f}},
        {"r\ng\nb\ny", {3.0f}},
        // A square from its centre or a corner.
        {"r g b\ny p o\ng b r", {std::sqrt(2.0f), std::sqrt(8.0f)}},
    };
    for (const auto& c : cases)
        for (long seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(c.board) + " seed " + std::to_string(seed));
            eng::random::srand48(seed);
            Board& b = build(c.board);
            float length = b.showClosing();
            bool known = false;
            for (float f : c.farthest)
                known = known || std::fabs(length - (0.05f * f + 0.3f)) < 1e-4f;
            EXPECT_TRUE(known) << length;
            run(length + 0.35f);
            EXPECT_FALSE(b.isVisible());
            for (auto& p : b.pieces)
                EXPECT_FALSE(p->isVisible());
        }
}

class TileFlashTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        saved_ = eng::files::getSearchPaths();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
    }
    void TearDown() override {
        eng::files::setSearchPaths(saved_);
        BoardTest::TearDown();
    }
    int flashing() const {
        int n = 0;
        for (const auto& row : board_->backgroundFlags)
            for (bool f : row)
                n += f;
        return n;
    }
    std::vector<std::string> saved_;
};

TEST_F(TileFlashTest, FlashesTheMovableCellsOfItsPatternOnce) {
    build("r g b y p\n"
          "o r+c120 g b y\n"
          "p y # r g");
    struct Case {
        LogicType type;
        int row, column, radius;
        int cells;
    };
    const Case cases[] = {
        {LogicType::Single, 1, 1, 0, 1},
        {LogicType::Line, 1, 0, 0, 4},  // the masked cell cannot flash
        {LogicType::Cross, 0, 2, 0, 2}, // its own cell is a no-cell; the column ends at the top row
        {LogicType::Square, 1, 3, 1, 8},
        {LogicType::Whole, 0, 0, 0, 10}, // all but the cell, its two neighbours, the mask and the no-cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PlayEffectLogic::showBackgroundEffect(&board(), c.row, c.column, c.type, c.radius);
        EXPECT_EQ(flashing(), c.cells);
        // A second flash over running ones adds nothing.
        if (c.type != LogicType::Single) {
            PlayEffectLogic::showBackgroundEffect(&board(), c.row, c.column, c.type, c.radius);
            EXPECT_EQ(flashing(), c.cells);
        }
        run(2.0f);
        EXPECT_EQ(flashing(), 0);
    }
    PlayEffectLogic::showBackgroundEffect(&board(), 9, 0, LogicType::Single, 0);
    EXPECT_EQ(flashing(), 0);
}

TEST_F(TileFlashTest, SquareFlashKeepsTheOwnParticleOfUncoveredCandiesOnly) {
    build("r g\n"
          "b y+c120");
    PlayEffectLogic::showBackgroundEffect(&board(), 1, 0, LogicType::Square, 1);
    EXPECT_TRUE(at(1, 0)->noOwnParticle);
    EXPECT_TRUE(at(1, 1)->noOwnParticle);
    EXPECT_TRUE(at(0, 0)->noOwnParticle);
    // Under the mask the cell cannot flash, so its candy is not marked.
    EXPECT_FALSE(at(0, 1)->noOwnParticle);
    PlayEffectLogic::showBackgroundEffect(&board(), 0, 0, LogicType::Line, 0);
}

} // namespace
