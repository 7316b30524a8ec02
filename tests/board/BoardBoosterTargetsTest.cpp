// Which pieces each booster may target, and which neighbours the exchange offers.
#include "TextBoard.h"

namespace {

using boardtest::BoardTest;

struct TargetCase {
    const char* cell;
    bool hammer, colour, exchange;
};

class BoosterTargetsTest : public BoardTest {};

TEST_F(BoosterTargetsTest, EachBoosterTakesOnlyItsPieces) {
    const TargetCase cases[] = {
        {"r", true, true, true},
        {"Vb", true, true, true},
        // A treasure and a colour bomb are refused by the hammers, except under a treasure box.
        {"30", false, false, true},
        {"*", false, false, true},
        {"*+c110", true, false, false},
        {"30+c111", true, false, false},
        {"y+c110", true, false, false},
        // A block breaks under a hammer but has no colour and does not move.
        {"11", true, false, false},
        {"g+c430", false, false, false},
        {"p+f490", false, false, false},
        // A mask covers the piece: it cannot move, and the colour hammer wants a movable cell.
        {"o+c120", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        build(std::string(c.cell) + " r");
        BoxSprite* piece = at(0, 0);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(board().canUseHammer(piece), c.hammer);
        EXPECT_EQ(board().canUseCross(piece), c.hammer);
        EXPECT_EQ(board().canUseColor(piece), c.colour);
        EXPECT_EQ(board().canUseExchange(piece), c.exchange);
    }
    EXPECT_FALSE(board().canUseHammer(nullptr));
    EXPECT_FALSE(board().canUseColor(nullptr));
    EXPECT_FALSE(board().canUseExchange(nullptr));
}

TEST_F(BoosterTargetsTest, ExchangeOffersMovableNeighboursOnMovableCells) {
    build("11 y  .\n"
          "r  g  b+c120\n"
          "#  o  p");
    BoxSprite* centre = at(1, 1);
    ASSERT_EQ(centre->getType(), kind::Green);
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(centre, ExchangeDirection::Left), at(1, 0));
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(centre, ExchangeDirection::Up), at(2, 1));
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(centre, ExchangeDirection::Down), at(0, 1));
    // Under a mask the cell does not let its piece move.
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(centre, ExchangeDirection::Right), nullptr);
    BoxSprite* corner = at(2, 2);
    EXPECT_EQ(corner, nullptr);
    BoxSprite* red = at(1, 0);
    // The block above is immovable; off the board on the left; a no-cell below.
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(red, ExchangeDirection::Up), nullptr);
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(red, ExchangeDirection::Left), nullptr);
    EXPECT_EQ(board().getExchangeDirectionBoxSprite(red, ExchangeDirection::Down), nullptr);
}

} // namespace
