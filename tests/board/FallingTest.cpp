// Falling and refill: boards written as text fall step by step, in every gravity, from generators and past walls.
#include "Classes/board/FallLogic.h"

#include "TextBoard.h"

#include <functional>
#include <map>
#include <random>

namespace {

using boardtest::BoardTest;
using boardtest::LevelText;
using game::FallLogic;
using game::Location;
using game::TileFallType;

// The text of the bottom-left rows x columns of a rendered board, as the test writes its boards.
std::string corner(const std::string& rendered, int rows, int columns) {
    // Rendered rows come top first, so the wanted ones are the last of the list. For 3 rows the
    // loop starts at kSize - 3, and each line ends in a newline as in the boards the tests write.
    auto all = boardtest::words(rendered);
    std::string out;
    for (int r = Board::kSize - rows; r < Board::kSize; ++r) {
        for (int c = 0; c < columns; ++c)
            out += (c ? " " : "") + all[r][c];
        out += "\n";
    }
    return out;
}

// These tests drive FallLogic step by step. A step changes the board's cells at once, so most of
// them need no time to pass between steps.
class Falling : public BoardTest {
protected:
    // Builds the level with a change to its cells before the board is made from them.
    Board& buildWith(const LevelText& spec, const std::function<void(Level&)>& edit, int seed = 1) {
        auto level = boardtest::levelFromText(spec);
        // The edit has to come before the board is made, since initBoard works from the cells as
        // they are then.
        edit(*level);
        // The level is handed over to the controller here, which is why the cell pointers below
        // are taken from the controller's level and not from the local one. The board is added to
        // the controller before it is initialised from it.
        controller_ = std::make_unique<LevelController>(std::move(level), seed);
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    // Fall steps until nothing moves; the number of steps that moved something.
    int fallToRest(int limit = 50) {
        int steps = 0;
        // The limit is tested before the step, so a board that never settles ends the loop with
        // exactly the limit. Callers can tell such a board by comparing the answer with it.
        while (steps < limit && FallLogic::tryDoFall(&controller()))
            ++steps;
        return steps;
    }
    int pieceCount() { return static_cast<int>(board().pieces.size()); }
};

TEST_F(Falling, PiecesFallAlongTheGravityOfTheirCells) {
    // Each direction packs the pieces without changing their order along it. In the first column r
    // is above y with a gap between: Down gives y at the bottom with r on it, Up gives r at the
    // top with y under it.
    const std::string start = "r . g\n"
                              ". b .\n"
                              "y . p\n";
    struct Case {
        Gravity gravity;
        std::string rest;
    };
    const Case cases[] = {
        {Gravity::Down, ". . .\n"
                        "r . g\n"
                        "y b p\n"},
        {Gravity::Up, "r b g\n"
                      "y . p\n"
                      ". . .\n"},
        {Gravity::Left, "r g .\n"
                        "b . .\n"
                        "y p .\n"},
        {Gravity::Right, ". r g\n"
                         ". . b\n"
                         ". y p\n"},
    };
    for (const Case& c : cases) {
        // The gravity is kept by each cell, not by the board, so it is written to all the cells of
        // board 0 before the board is built.
        buildWith(LevelText(start), [&](Level& level) {
            for (auto& row : level.areaCells[0])
                for (auto& cell : row)
                    cell.gravity = static_cast<int32_t>(c.gravity);
        });
        fallToRest();
        EXPECT_EQ(corner(boardtest::render(board()), 3, 3), c.rest) << "gravity " << static_cast<int>(c.gravity);
    }
}

TEST_F(Falling, AColumnUnderAGeneratorFillsOneCellPerStepAndNoRunIsNeeded) {
    LevelText spec(".+s .+s\n"
                   ".   .\n"
                   ".   .\n");
    spec.colours = {1, 2, 3};
    build(spec, 7);
    // A cell filled in a step never feeds another in the same step, so each column takes one piece per step.
    for (int expected : {2, 4, 6}) {
        // Two columns of three cells take 2, 4 and then 6 pieces. The fourth call finds nothing to
        // move and answers false, with no time played in between.
        ASSERT_TRUE(FallLogic::tryDoFall(&controller()));
        EXPECT_EQ(pieceCount(), expected);
    }
    EXPECT_FALSE(FallLogic::tryDoFall(&controller()));
    for (const auto& piece : board().pieces)
        EXPECT_TRUE(kind::in(piece->getType(), 1, 3)) << piece->getType();

    // The same seed refills the same way.
    std::string first = boardtest::render(board());
    // The text of the first board is kept before the rebuild, which replaces the board it came
    // from. The seed must be the same 7 for the comparison to hold.
    build(spec, 7);
    fallToRest();
    EXPECT_EQ(boardtest::render(board()), first);
}

TEST_F(Falling, PiecesEnteringAGeneratorOnFollowingFramesAreStaggered) {
    build(".+s\n"
          ".\n"
          ".\n");
    // The generator's cell is the top one of the three, row 2. Its timer is what spaces the
    // entering pieces.
    CellInfo* generator = board().getCellInfo(2, 0);
    ASSERT_TRUE(FallLogic::tryDoFall(&controller()));
    BoxSprite* first = at(2, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(generator->generatorTimer, 0.07f);

    const float dt = eng::Director::kTickSeconds;
    // One tick passes, so the timer is down to 0.07 less dt. The second piece adds another 0.07,
    // hence 0.14 less dt, and stays hidden for what was left from the first.
    controller().updateBoard(dt);
    ASSERT_TRUE(FallLogic::tryDoFall(&controller()));
    BoxSprite* second = at(2, 0);
    // The first piece has moved down a row, so the same cell now holds the second.
    ASSERT_NE(second, first);
    EXPECT_FALSE(second->isVisible());
    EXPECT_NEAR(generator->generatorTimer, 0.14f - dt, 1e-6);
    // The second piece waits less than 0.07 seconds, so a tenth of a second is enough to show it.
    run(0.1f);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(Falling, ACellUnderAnObstacleIsFilledDiagonally) {
    // The block in the middle shuts off the cell below it from straight falls. That cell can be
    // filled only by a slide from a neighbouring column, one row up.
    build("r+s g+s b+s\n"
          ".   10  .\n"
          ".   .   .\n",
          3);
    fallToRest();
    std::string rest = corner(boardtest::render(board()), 3, 3);
    auto cells = boardtest::words(rest);
    // The block itself does not fall, though the cell under it was empty.
    EXPECT_EQ(cells[1][1], "10");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NE(cells[r][c], ".") << rest;
}

TEST_F(Falling, AStraightSourceReplacesADiagonalOne) {
    build(".+s .+s\n"
          ".   .\n");
    // Paving works out where each cell takes its pieces from and moves nothing, so the sources can
    // be read on an empty board.
    FallLogic::paving(&controller());
    const auto& primary = board().getCellInfo(0, 1)->fallSources.primary;
    // The lower right cell could also be fed by a slide from the upper left. One entry, and that
    // one straight, means the slide was dropped and not kept beside it.
    ASSERT_EQ(primary.size(), 1u);
    ASSERT_EQ(primary.count(TileFallType::Straight), 1u);
    EXPECT_EQ(primary.at(TileFallType::Straight), (std::set<Location>{Location(1, 1, 0)}));
}

TEST_F(Falling, BordersWallOffStraightAndDiagonalFalls) {
    struct Case {
        const char* text;
        // A Location names the column first and then the row, the other way round from
        // getCellInfo. So {0, 1, 0} is the upper left cell, {0, 0, 0} the one below it and {1, 0,
        // 0} the one a slide to the right reaches.
        Location from, to;
        bool blocked;
    };
    // Bottom-left rows: row 1 is the top line. 203 is a border under the cell, 201 one over it.
    const Case cases[] = {
        {"r b\n. .\n", {0, 1, 0}, {1, 0, 0}, false},
        {"r+c203 b\n. .\n", {0, 1, 0}, {1, 0, 0}, true}, // the giving cell's floor walls off its slide
        {"r+c203 b\n. .\n", {0, 1, 0}, {0, 0, 0}, true}, // and its straight fall
        {"r b\n.+c201 .\n", {0, 1, 0}, {0, 0, 0}, true}, // a border over the receiving cell
        {"r b\n.+c201 .\n", {0, 1, 0}, {1, 0, 0}, true}, // the same wall seen from below closes the slide too
        {"r 10\n. .\n", {0, 1, 0}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        build(c.text);
        // In the last case the block beside the giving cell does not close the slide. That is what
        // lets a cell under a block be filled from the side.
        EXPECT_EQ(FallLogic::isIsolation(&controller(), {c.from, c.to}), c.blocked)
            << c.text << " from (" << c.from.x() << "," << c.from.y() << ") to (" << c.to.x() << "," << c.to.y() << ")";
    }
}

TEST_F(Falling, PiecesFallThroughALinkToAnotherBoard) {
    auto level = boardtest::levelFromText(LevelText("r\n.\n"));
    // The second board is filled in the same level before the controller takes it over, so the
    // link can point from one board's cells to the other's.
    boardtest::fillArea(*level, ".\n.\n", 1);
    level->orderMap[1] = 1;
    // The bottom cell of board 0 hands its pieces to the top cell of board 1.
    CellInfo& exit = level->areaCells[0][0][0];
    CellInfo& entry = level->areaCells[1][1][0];
    // The link is set on both ends: the exit knows where its pieces go, the entry where they come
    // from. The cells stay in place when the level's pointer is moved, so the links still hold in
    // the controller.
    exit.exitLink = &entry;
    entry.entryLink = &exit;
    controller_ = std::make_unique<LevelController>(std::move(level), 1);
    Board* boards[2];
    // Both boards have to be initialised before the first step, as a fall through the link needs a
    // place on the other side.
    for (int area = 0; area < 2; ++area) {
        boards[area] = Board::create();
        controller_->addBoard(area, boards[area]);
        boards[area]->initBoard(controller_.get(), nullptr, controller_->getLevel().cellPointers(area));
        director().getRunningScene()->addChild(boards[area]);
    }
    board_ = boards[0];
    fallToRest();
    EXPECT_TRUE(boards[0]->pieces.empty());
    ASSERT_EQ(boards[1]->pieces.size(), 1u);
    BoxSprite* red = boards[1]->getCandy(0, 0, false);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getType(), kind::Red);
    // The piece went from the upper cell of board 0 through its lower one into board 1 and down
    // again. It has to change its owner on the way, not only its position.
    EXPECT_EQ(red->getBoard(), boards[1]);
}

TEST_F(Falling, TheSpawnTableKeepsItsCountsWindowAndTotal) {
    LevelText spec(".+s\n");
    spec.colours = {1};
    build(spec);
    Level::Fall stripe;
    stripe.id = kind::VerticalStripe, stripe.p = 100, stripe.t = 2, stripe.i = 3, stripe.c = 1, stripe.r = 1;
    // The rule is set after the build; chooseSpawnKind is then called directly, so no refill uses
    // up a stripe before the steps begin.
    controller().getLevel().falls = {stripe};
    struct Step {
        int movesLeft;
        bool stripeOnBoard;
        bool spawnsStripe;
    };
    // One in any window of the moves the rule has seen, none while one is on the board, two in the level.
    const Step steps[] = {{20, false, true},  {20, false, false}, {19, false, false},
                          {18, false, false}, {17, false, false}, {16, true, false},
                          {15, false, true},  {14, false, false}, {5, false, false}};
    BoxSprite* onBoard = nullptr;
    for (const Step& s : steps) {
        // Nothing is played here, so the passing of moves is shown by writing the counter.
        controller().moves = s.movesLeft;
        if (s.stripeOnBoard && !onBoard) {
            // This stripe is of another colour than the level's only one, so the rule must count
            // stripes of every colour. It stays in place until the first step that wants the board
            // free of it.
            onBoard = board().createBoxSprite(kind::VerticalStripe + 2);
            onBoard->setPos(0, 0);
        } else if (!s.stripeOnBoard && onBoard) {
            board().removeCandy(onBoard);
            onBoard = nullptr;
        }
        CandyAndTargetID k = controller().chooseSpawnKind(&board());
        // The answer is checked by family, as a spawned stripe also carries a colour. When no
        // stripe comes, the kind must be red, the one colour the level has.
        EXPECT_EQ(kind::isVerticalStripe(k), s.spawnsStripe) << "moves " << s.movesLeft << " kind " << k;
        if (!s.spawnsStripe) {
            EXPECT_EQ(k, kind::Red);
        }
    }
}

TEST_F(Falling, TreasuresDropWhileTheGoalNeedsThemAndFewAreDown) {
    LevelText spec(". . .\n", {Target(kind::Treasure, 5)});
    build(spec);
    controller().getLevel().treasureGoal = true;
    // The quota is set well above what the cases use, so a refusal comes from the number down or
    // the moves since the last one.
    controller().dropQuota[kind::Treasure] = 5;
    struct Case {
        int onBoard;
        int movesSince;
        bool drops;
    };
    // With none down a treasure may come at once. With two down it takes five moves since the
    // last: 5 passes and 4 does not. With three down even 9 moves are not enough.
    const Case cases[] = {{0, 0, true}, {2, 5, true}, {2, 4, false}, {3, 9, false}};
    for (const Case& c : cases) {
        board().pieces.clear();
        for (int i = 0; i < c.onBoard; ++i)
            board().createBoxSprite(kind::Treasure)->setPos(0, i);
        controller().movesSinceTreasure = c.movesSince;
        EXPECT_EQ(controller().checkDropTreasure(), c.drops) << c.onBoard << " down, " << c.movesSince << " moves";
    }
    // Once one is dropped, no other comes before the next swap.
    board().pieces.clear();
    // The first choice puts this flag up again. The chosen kind is not placed on the board, so it
    // still has no treasure on the second call, and only the flag can be what refuses another.
    controller().treasureDropped = false;
    EXPECT_EQ(controller().chooseSpawnKind(&board()), kind::Treasure);
    EXPECT_NE(controller().chooseSpawnKind(&board()), kind::Treasure);
}

TEST_F(Falling, RefillsTurnIntoBallsAndExtraKindsByTheirShares) {
    LevelText spec(".\n");
    spec.colours = {2};
    build(spec);
    Level& level = controller().getLevel();
    // Shares of 100 and 0 take the chance out of the draw, so one call is enough for each kind.
    level.changeColourPercent = 100;
    // The level's only colour is 2, and the first ball kind stands for colour 1, hence the base
    // plus 1. The energy piece below is formed the same way.
    EXPECT_EQ(controller().getDropBoxSpriteId(&board()), kind::ChangeColourBall + 1);
    // The balls are turned off before the next share is tried, so a ball cannot take the refill.
    level.changeColourPercent = 0;
    level.exploreEnergyPercent = 100;
    level.exploreEnergyCap = 1;
    EXPECT_EQ(controller().getDropBoxSpriteId(&board()), kind::ExploreEnergy + 1);
    // With the cap reached the colour stays plain.
    level.exploreEnergyCap = 0;
    EXPECT_EQ(controller().getDropBoxSpriteId(&board()), kind::Orange);
    // The bag left from the earlier draws is emptied, so the next draw has to take account of the
    // extra kind set after it.
    level.refillBag.clear();
    level.extraRefillKinds = {kind::HoneyPot};
    EXPECT_EQ(controller().getDropBoxSpriteId(&board()), kind::HoneyPot);
}

TEST_F(Falling, RandomBoardsComeToRestFullWithOnePiecePerCell) {
    // Generators along the edge the pieces come from, blocks scattered, each of the four gravities.
    struct Way {
        Gravity gravity;
        const char* part;
        // The edge is a whole row or a whole column. The -1 on the other side equals no index, so
        // just one of the two comparisons can be true for a way.
        int edgeRow, edgeColumn; // -1: any
    };
    const Way ways[] = {{Gravity::Down, "+gD", 8, -1},
                        {Gravity::Up, "+gU", 0, -1},
                        {Gravity::Left, "+gL", -1, 8},
                        {Gravity::Right, "+gR", -1, 0}};
    for (int seed = 1; seed <= 16; ++seed) {
        // Sixteen seeds over four ways give each gravity four boards.
        const Way& way = ways[seed % 4];
        // The layout has a generator of its own, apart from the level's, so drawing blocks does
        // not shift the refill colours. The standard fixes the sequence of mt19937, so a failing
        // seed gives the same layout again.
        std::mt19937 layout(static_cast<unsigned>(seed));
        std::string text;
        for (int row = Board::kSize - 1; row >= 0; --row) {
            for (int column = 0; column < Board::kSize; ++column) {
                bool edge = row == way.edgeRow || column == way.edgeColumn;
                // Edge cells are kept free of blocks because the generators stand there. Inside,
                // about one cell in eight is a block. The edge is tested first, so no number is
                // drawn for an edge cell.
                std::string word = !edge && layout() % 8 == 0 ? "10" : ".";
                text += (column ? " " : "") + word + way.part + (edge ? "+s" : "");
            }
            text += "\n";
        }
        LevelText spec(text);
        spec.colours = {1, 2, 3, 4};
        build(spec, seed);

        // Two rules are checked: no cell holds more than one piece, and no cell that can be fed is
        // empty.
        auto check = [&](const char* when) {
            std::map<std::pair<int, int>, int> perCell;
            for (const auto& piece : board().pieces)
                ++perCell[{piece->getRow(), piece->getCol()}];
            for (const auto& [cell, n] : perCell)
                EXPECT_EQ(n, 1) << when << " seed " << seed << " cell " << cell.first << "," << cell.second;
            for (int row = 0; row < Board::kSize; ++row)
                for (int column = 0; column < Board::kSize; ++column) {
                    const CellInfo* cell = board().getCellInfo(row, column);
                    // A cell without a source, such as one shut in by blocks, may rightly stay
                    // empty, so only cells with a primary source are held to be full.
                    if (!cell->fallSources.primary.empty()) {
                        EXPECT_NE(at(row, column), nullptr)
                            << when << " seed " << seed << " hole at " << row << "," << column << "\n"
                            << boardtest::render(board());
                    }
                }
        };
        // A board that settles needs fewer steps than the limit; 200 itself means the loop was cut
        // off.
        EXPECT_LT(fallToRest(200), 200);
        check("filled");

        // Take out a third of the pieces and some blocks, as a move would, and let it settle again.
        std::vector<BoxSprite*> gone;
        // The pieces are picked first and removed afterwards, since removing one changes the list
        // this loop runs over.
        for (const auto& piece : board().pieces)
            if (layout() % 3 == 0)
                gone.push_back(piece.get());
        for (BoxSprite* piece : gone) {
            // Removing a block opens paths that were closed, so the controller is told that the
            // obstacles have changed. The kind is read before the removal, while the piece is
            // still on the board.
            if (kind::isBlock(piece->getType()))
                controller().obstacleMark = true;
            board().removeCandy(piece);
        }
        EXPECT_LT(fallToRest(200), 200);
        // The same two rules must hold after the second fall, when pieces already on the board
        // move together with new ones.
        check("refilled");
    }
}

} // namespace
