/*
 * Checks the board's small value types against literal tables: the seeded random generator, cell
 * locations, the direction numberings, piece kinds and the layers of a cell. No board, level or
 * scene is needed, and the tests share no state, so they can run in any order. The types lean on
 * one another: a location steps by a direction, and a cell answers with a location and with
 * directions, so a renumbered direction fails in several tests at once. The random sequences are
 * exact, so a change to the arithmetic or to the number of draws shows up here.
 */
#include "Classes/board/CandyKind.h"
#include "Classes/board/CellInfo.h"
#include "Classes/board/Direction.h"
#include "Classes/board/Location.h"
#include "Classes/board/Random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using game::Location;
namespace D = game::Direction;

// Seed 1 gives 1 * 214013 + 2531011 = 2745024, and shifted down by 16 bits that is 41. Seed -1
// checks the wrap-around: 2531011 - 214013 = 2316998, which gives 35.
TEST(BoardRandom, SeedsGiveTheirFixedSequences) {
    struct Case {
        int32_t seed;
        std::vector<int32_t> first;
    };
    // state = state * 214013 + 2531011 (mod 2^32), result = bits 16..30 of the state.
    const Case cases[] = {
        {1, {41, 18467, 6334, 26500, 19169}},       {0, {38, 7719, 21238, 2437, 8855}},
        {12345, {7584, 19164, 25795, 22125, 5828}}, {-1, {35, 29739, 3374, 11141, 31308}},
        {1000, {3304, 8221, 26849, 14038, 1509}},
    };
    for (const auto& c : cases) {
        game::Random random(c.seed);
        std::vector<int32_t> got;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            got.push_back(random.random());
        EXPECT_EQ(got, c.first) << "seed " << c.seed;
        EXPECT_EQ(random.draws(), static_cast<int32_t>(c.first.size()));
        // The seed reported is the starting one, not the state that the draws have advanced.
        EXPECT_EQ(random.seed(), c.seed);
    }
}

// The results equal the lower bound plus the draw modulo the size of the range: 41 % 3 = 2 gives
// 7, and 6334 % 3 = 1 gives 6. Swapped bounds must give the same values from the same draws.
TEST(BoardRandom, RangesAreInclusiveInEitherOrderAndOneElementStillDraws) {
    game::Random a(1), b(1);
    std::vector<int32_t> forward, backward;
    for (int i = 0; i < 5; ++i) {
        forward.push_back(a.random(5, 7));
        backward.push_back(b.random(7, 5));
    }
    EXPECT_EQ(forward, (std::vector<int32_t>{7, 7, 6, 6, 7}));
    EXPECT_EQ(backward, forward);
    game::Random c(1);
    for (int i = 0; i < 2000; ++i) {
        // With one argument the range starts at 0 and includes the bound, so 3 is a legal result.
        int32_t v = c.random(3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
    }

    // Picking from one candidate costs a draw, so what follows does not depend on how many were left.
    std::vector<int> one{9};
    game::Random pick(1);
    EXPECT_EQ(*pick.random(one.begin(), one.end()), 9);
    EXPECT_EQ(pick.draws(), 1);
    // 18467 is the second number of seed 1, which proves that the pick used up the first.
    EXPECT_EQ(pick.random(), 18467);
    std::vector<int> none;
    // An empty range has nothing to pick: it returns its end and costs no draw, so the count stays
    // at 2.
    EXPECT_EQ(pick.random(none.begin(), none.end()), none.end());
    EXPECT_EQ(pick.draws(), 2);
}

// A shuffle costs one draw whatever the length, 6 or 10 elements here, so the numbers that follow
// it do not depend on how much was shuffled.
TEST(BoardRandom, ShuffleFollowsItsOwnEngine) {
    struct Case {
        int32_t seed;
        int n;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {7, 6, {2, 0, 4, 1, 5, 3}},
        {1, 10, {6, 5, 7, 3, 1, 4, 0, 2, 9, 8}},
    };
    for (const auto& c : cases) {
        std::vector<int> values(c.n);
        // Starting from 0, 1, 2 and so on, the expected list reads as the old index now in each
        // place: with seed 7 the element from index 2 comes first.
        std::iota(values.begin(), values.end(), 0);
        game::Random random(c.seed);
        random.shuffle(values.begin(), values.end());
        EXPECT_EQ(values, c.expected) << "seed " << c.seed;
        EXPECT_EQ(random.draws(), 1); // one draw seeds the shuffle's engine
    }
    std::vector<int> empty;
    game::Random random(3);
    random.shuffle(empty.begin(), empty.end());
    // With nothing to shuffle, not even the seeding draw is made.
    EXPECT_EQ(random.draws(), 0);
}

TEST(BoardLocation, DirectionsAndNeighbours) {
    // x grows to the right and y grows upwards, so dx = -1 and dy = +1 is up-left. Cells of
    // different boards have no direction between them.
    EXPECT_EQ(Location(3, 4, 0).direction(Location(2, 5, 0)), D::UP_LEFT);
    EXPECT_EQ(Location(3, 4, 0).direction(Location(2, 5, 1)), D::NONE);
    struct Step {
        int dx, dy;
        D::Type expected;
    };
    // Only the signs of dx and dy count, not the distance or an exact diagonal: (1, -2) is still
    // down-right.
    const Step steps[] = {{0, 3, D::UP},          {-2, 0, D::LEFT},    {0, -1, D::DOWN},
                          {4, 0, D::RIGHT},       {-1, 1, D::UP_LEFT}, {-1, -1, D::DOWN_LEFT},
                          {1, -2, D::DOWN_RIGHT}, {2, 2, D::UP_RIGHT}, {0, 0, D::NONE}};
    for (const auto& s : steps) {
        Location from(4, 4, 2);
        EXPECT_EQ(from.direction(from + Location(s.dx, s.dy)), s.expected) << s.dx << "," << s.dy;
        // Adding a direction moves one cell, so longer offsets are left out: (0, 3) points up, but
        // one step up from (4, 4) ends at (4, 5).
        if (s.expected != D::NONE && std::abs(s.dx) <= 1 && std::abs(s.dy) <= 1) {
            EXPECT_EQ(from + s.expected, from + Location(s.dx, s.dy));
            EXPECT_EQ(from + s.expected - s.expected, from);
        }
    }
    // Aligned means "same board" first: two cells of one board always are.
    EXPECT_TRUE(Location(0, 0, 1).isaligned(Location(5, 7, 1)));
    // Across boards a shared column or row is needed, here column 2.
    EXPECT_TRUE(Location(2, 0, 0).isaligned(Location(2, 7, 3)));
    EXPECT_FALSE(Location(0, 0, 0).isaligned2d(Location(5, 7, 0)));
    EXPECT_TRUE(Location(1, 1).isnearby(Location(1, 2)));
    EXPECT_FALSE(Location(1, 1).isnearby(Location(2, 2)));
    EXPECT_FALSE(Location(1, 1, 0).isnearby(Location(1, 2, 1)));
    EXPECT_TRUE(Location(1, 1).iscorner(Location(0, 2)));
    EXPECT_FALSE(Location(1, 1).iscorner(Location(1, 2)));
    // The square of radius 1 is 3 by 3 and counts its own centre.
    EXPECT_EQ(Location(1, 1, 4).square(1).size(), 9u);
    // The board index counts as a third axis: 2 + 3 + 1 = 6.
    EXPECT_EQ(Location(0, 0, 0).distance_manhattan(Location(-2, 3, 1)), 6);
    EXPECT_LT(Location::NPOS, Location::ZERO);
    // The extra moves step as the rules expect: 9 and 15 left, 10 and 14 down, 11 and 13 right, 12 and 16 up.
    EXPECT_EQ(Location(5, 5) + D::LEFT_15, Location(4, 5));
    EXPECT_EQ(Location(5, 5) + D::DOWN_14, Location(5, 4));
    // This extra move has no step, so adding it leaves the location where it was.
    EXPECT_EQ(Location(5, 5) + D::EXTRA_17, Location(5, 5));
}

TEST(BoardLocation, ReadsArraysAndObjectsAndWritesTheFormItIsGiven) {
    rapidjson::Document doc;
    doc.Parse(R"({"a": [3, 4, 1], "b": {"x": 5, "z": 2}, "c": "no"})");
    Location a, b(9, 9, 9), c(7, 7, 7);
    EXPECT_TRUE(a.read(doc["a"]));
    EXPECT_EQ(a, Location(3, 4, 1));
    // The object has no "y", so that field keeps its earlier 9; reading overwrites just what is
    // present.
    EXPECT_TRUE(b.read(doc["b"]));
    EXPECT_EQ(b, Location(5, 9, 2));
    // A value that is neither array nor object is refused and leaves the location as it was.
    EXPECT_FALSE(c.read(doc["c"]));
    EXPECT_EQ(c, Location(7, 7, 7));
    EXPECT_EQ(a.to_string(), "[3,4,1]");
    rapidjson::Value object(rapidjson::kObjectType);
    // The form follows the value passed in: an object receives named fields.
    a.write(object, doc.GetAllocator());
    EXPECT_EQ(object["y"].GetInt(), 4);

    game::Size size;
    doc.Parse(R"({"w": 3, "height": 2, "h": 9})");
    // Short and long names are both read, and "height" wins over "h" when both are there, so the
    // height is 2 and not 9.
    EXPECT_TRUE(size.read(doc));
    EXPECT_EQ(size, game::Size(3, 2, 0));
    // The frame starts at (1, 1) and is 2 wide and 3 high, so it covers x 1 to 2 and y 1 to 3. x =
    // 3 is already outside, and so is the same cell on another board.
    EXPECT_TRUE(game::Frame(1, 1, 2, 3).contains(Location(2, 3)));
    EXPECT_FALSE(game::Frame(1, 1, 2, 3).contains(Location(3, 3)));
    EXPECT_FALSE(game::Frame(1, 1, 2, 3).contains(Location(2, 3, 1)));
}

TEST(BoardDirection, NegationOffsetsAndSidesFollowTheTables) {
    // For 1 to 8 the partner is the opposite side. The extra moves 9 to 16 pair up to a sum of 25
    // instead, which is not the reverse step: 9 steps left, while its partner 16 steps up.
    const std::pair<int, int> pairs[] = {{1, 3},   {2, 4},   {5, 7},   {6, 8},   {9, 16},
                                         {10, 15}, {11, 14}, {12, 13}, {17, 18}, {19, 20}};
    for (auto [a, b] : pairs) {
        EXPECT_EQ(-D::Type(a), D::Type(b));
        EXPECT_EQ(-D::Type(b), D::Type(a));
    }
    EXPECT_EQ(-D::NONE, D::NONE);
    // A number past the end of the table negates to NONE.
    EXPECT_EQ(-D::Type(21), D::NONE);
    //                                  up  left down right
    const int plus[] = {8, 5, 6, 7}, minus[] = {5, 6, 7, 8}, sidePlus[] = {4, 1, 2, 3}, sideMinus[] = {2, 3, 4, 1};
    // offset turns by an eighth and side by a quarter, with plus as clockwise: up becomes up-right
    // (8) or right (4).
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(D::offset(D::Type(d), 0), D::Type(d));
        EXPECT_EQ(D::offset(D::Type(d), 1), D::Type(plus[d - 1]));
        EXPECT_EQ(D::offset(D::Type(d), -1), D::Type(minus[d - 1]));
        EXPECT_EQ(D::side(D::Type(d), 1), D::Type(sidePlus[d - 1]));
        EXPECT_EQ(D::side(D::Type(d), -1), D::Type(sideMinus[d - 1]));
    }
    // offset starts from the four straight directions, and side takes a turn of one quarter, so
    // both of these calls give NONE.
    EXPECT_EQ(D::offset(D::UP_LEFT, 1), D::NONE);
    EXPECT_EQ(D::side(D::UP, 2), D::NONE);
}

// Each row goes from the other numberings into Type and back out. The to... functions return
// whether a match exists and write the result through their second argument.
TEST(BoardDirection, TheFourNumberingsNameTheSameSides) {
    struct Row {
        D::Type type;
        SlideDirection slide;
        ExchangeDirection exchange;
        int32_t gravity;
    };
    const Row rows[] = {
        {D::UP, SlideDirection::Up, ExchangeDirection::Up, 203},
        {D::DOWN, SlideDirection::Down, ExchangeDirection::Down, 204},
        {D::LEFT, SlideDirection::Left, ExchangeDirection::Left, 201},
        {D::RIGHT, SlideDirection::Right, ExchangeDirection::Right, 202},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(D::fromSlide(r.slide), r.type);
        EXPECT_EQ(D::fromExchange(r.exchange), r.type);
        EXPECT_EQ(D::fromGravity(r.gravity), r.type);
        SlideDirection s{};
        ExchangeDirection e{};
        Gravity g{};
        ASSERT_TRUE(D::toSlide(r.type, s) && D::toExchange(r.type, e) && D::toGravity(r.type, g));
        EXPECT_EQ(s, r.slide);
        EXPECT_EQ(e, r.exchange);
        EXPECT_EQ(static_cast<int32_t>(g), r.gravity);
        EXPECT_EQ(D::fromSlide(D::opposite(r.slide)), -r.type);
    }
    SlideDirection untouched = SlideDirection::Right;
    // A failed conversion must not touch its output. Diagonals convert one way: a diagonal slide
    // has a Type, but a diagonal Type is refused as a slide.
    EXPECT_FALSE(D::toSlide(D::UP_LEFT, untouched));
    EXPECT_EQ(untouched, SlideDirection::Right);
    EXPECT_EQ(D::fromGravity(0), D::NONE);
    EXPECT_EQ(D::fromSlide(SlideDirection::DownRight), D::DOWN_RIGHT);
}

TEST(BoardKinds, ColoursAndFamilies) {
    struct Case {
        CandyAndTargetID k;
        CandyColor colour;
    };
    // A coloured kind is the family's first number plus the colour's place in red, orange, yellow,
    // green, blue, purple. The vertical stripes run from 50 to 55, so 56 has no colour, and bomb
    // 75 is 70 + 5, purple.
    const Case cases[] = {
        {kind::Red, CandyColor::Red},
        {kind::Purple, CandyColor::Purple},
        {kind::VerticalStripe, CandyColor::Red},
        {75, CandyColor::Purple},
        {192, CandyColor::Yellow},
        {303, CandyColor::Green},
        {454, CandyColor::Blue},
        {56, CandyColor::None},
        {kind::ColourBomb, CandyColor::None},
        {kind::Battery, CandyColor::None},
        {0, CandyColor::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kind::colourOf(c.k), c.colour) << c.k;
    EXPECT_EQ(kind::standsForColour(183), CandyColor::Green);
    EXPECT_EQ(kind::standsForColour(160), CandyColor::Red);
    EXPECT_EQ(kind::standsForColour(175), CandyColor::Purple);
    EXPECT_EQ(kind::ofColour(kind::Bomb, CandyColor::Blue), 74);
    EXPECT_TRUE(kind::isSpecial(80) && kind::isSpecial(65) && !kind::isSpecial(66));
    // The same number can mean something else in a goal: 50 is the red vertical stripe as a piece
    // but becomes 132 here, while 54 stays as it is. The remap is for goals and must not be
    // applied to pieces.
    const std::pair<int, int> remaps[] = {{10, 131}, {50, 132}, {51, 133}, {52, 134}, {53, 80}, {54, 54}, {130, 130}};
    for (auto [from, to] : remaps)
        EXPECT_EQ(kind::remapLegacyGoal(from), to);
}

TEST(BoardCell, LayersCoversAndSticks) {
    CellInfo cell;
    cell.initCellInfo(1, 2, 3, false, {20, 40}, {110, 205}, 204, 0);
    // Row 2, column 3 of area 1 becomes (3, 2, 1): column first, then row, then area.
    EXPECT_EQ(cell.location, Location(3, 2, 1));
    EXPECT_FALSE(cell.isMovable());
    EXPECT_FALSE(cell.isMatching());
    EXPECT_FALSE(cell.canPenetrate());
    EXPECT_TRUE(cell.damageable());
    EXPECT_TRUE(cell.isHaveStick(SlideDirection::Up));
    EXPECT_TRUE(cell.isHaveStick(SlideDirection::Left));
    // Cover 205 has borders on the top and the left. Up-left has both of its sides closed and
    // counts as blocked; up-right has just the top one and does not.
    EXPECT_TRUE(cell.isHaveStick(SlideDirection::UpLeft));
    EXPECT_FALSE(cell.isHaveStick(SlideDirection::UpRight));
    EXPECT_FALSE(cell.isHaveStick(8));
    EXPECT_FALSE(cell.hasBorder(std::vector<D::Type>{}));
    EXPECT_EQ(cell.direction(), D::DOWN);

    CellInfo hole;
    // Floors and a cover are passed in on purpose: a no-cell must report none of them.
    hole.initCellInfo(0, 0, 0, true, {20, 40}, {120, 0}, 201, -1);
    EXPECT_FALSE(hole.hasBottom());
    EXPECT_FALSE(hole.hasTop());
    EXPECT_FALSE(hole.isMovable());

    // Every border kind and its sides (up, left, down, right).
    const char* sides[] = {".L..", "U...", "...R", "..D.", ".LD.", "UL..", "U..R", "..DR",
                           "ULD.", "UL.R", "U.DR", ".LDR", ".L.R", "U.D.", "ULDR"};
    const D::Type order[] = {D::UP, D::LEFT, D::DOWN, D::RIGHT};
    // The letters stand in the same order as the directions in order[], and a dot means an open
    // side: 205 is "UL..", closed at the top and left.
    for (int k = 200; k <= 214; ++k) {
        CellInfo c;
        c.setTopType(k, CellInfo::kAutoLayer);
        // The automatic layer puts border kinds in the second cover slot, leaving the first for
        // another cover.
        ASSERT_EQ(c.covers[1], k);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(c.hasBorder(order[s]), sides[k - 200][s] != '.') << k << " side " << s;
    }

    CellInfo floors;
    floors.setBottomType(151, CellInfo::kAutoLayer);
    floors.setBottomType(130, CellInfo::kAutoLayer);
    // The two floors land in different slots, so setting the second does not overwrite the first.
    EXPECT_EQ(floors.floors, (std::array<int32_t, 2>{151, 130}));
    EXPECT_TRUE(floors.hasGoldenFloor());

    CellInfo paint;
    // Whether the floor turns golden depends on the piece given: the shell leaves the slot empty,
    // the blue piece fills it.
    paint.setBottomTypeAsGoldenFloor(kind::Shell, kind::GoldenMarker);
    EXPECT_EQ(paint.floors[1], 0);
    paint.setBottomTypeAsGoldenFloor(kind::Blue, kind::GoldenMarker);
    EXPECT_EQ(paint.floors[1], kind::GoldenMarker);
    CellInfo conveyor;
    conveyor.floors[1] = 2901;
    conveyor.setBottomTypeAsGoldenFloor(kind::Blue, kind::GoldenMarker);
    // An occupied second slot is kept, so a floor that is already there is not painted over.
    EXPECT_EQ(conveyor.floors[1], 2901);
}
