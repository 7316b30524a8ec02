// Which class, list and flags each kind gets from the board's factories, and the kind sets the rules share.
#include "TextBoard.h"

#include "Classes/board/BlockBoxSprite.h"
#include "Classes/board/BombBoxSprite.h"
#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/CrownBoxSprite.h"
#include "Classes/board/FiveBoxSprite.h"
#include "Classes/board/HorizontalBoxSprite.h"
#include "Classes/board/PieceFactory.h"
#include "Classes/board/TreasureBoxSprite.h"
#include "Classes/board/VerticalBoxSprite.h"

namespace {

using boardtest::BoardTest;

struct KindCase {
    CandyAndTargetID kind;
    bool (*isClass)(BoxSprite*);
    bool movable, breakable;
};

template <class T>
bool is(BoxSprite* p) {
    return dynamic_cast<T*>(p) != nullptr;
}
template <class T>
bool exactly(BoxSprite* p) {
    return typeid(*p) == typeid(T);
}

class PieceKinds : public BoardTest {};

TEST_F(PieceKinds, EachBuiltKindGetsItsClassFlagsAndThePieceLayer) {
    build(".");
    const KindCase cases[] = {
        {1, exactly<ColorBoxSprite>, true, true},       {6, exactly<ColorBoxSprite>, true, true},
        {50, exactly<VerticalBoxSprite>, true, true},   {55, exactly<VerticalBoxSprite>, true, true},
        {60, exactly<HorizontalBoxSprite>, true, true}, {65, exactly<HorizontalBoxSprite>, true, true},
        {70, exactly<BombBoxSprite>, true, true},       {75, exactly<BombBoxSprite>, true, true},
        {80, exactly<FiveBoxSprite>, true, true},       {10, exactly<BlockBoxSprite>, false, true},
        {13, exactly<BlockBoxSprite>, false, true},     {30, exactly<TreasureBoxSprite>, true, false},
        {100, exactly<CrownBoxSprite>, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        BoxSprite* p = board().createBoxSprite(c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(c.isClass(p));
        EXPECT_EQ(p->getType(), c.kind);
        EXPECT_EQ(p->isMovable(), c.movable);
        EXPECT_EQ(p->isBreakable(), c.breakable);
        EXPECT_TRUE(p->isDropable());
        EXPECT_EQ(p->getBoard(), &board());
        EXPECT_EQ(p->getParent(), board().getLayer(Board::ZOrder::Pieces));
        EXPECT_EQ(board().pieces.back().get(), p);
    }
}

TEST_F(PieceKinds, KindsOutsideTheTablesMakeNothing) {
    build(".");
    for (CandyAndTargetID k : {56, 59, 66, 69, 76, 79, 131, 132, 306, 7, 999}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(board().createBoxSprite(k), nullptr);
        EXPECT_EQ(board().createBottomSprite(k), nullptr);
        EXPECT_EQ(board().createTopSprite(k), nullptr);
        EXPECT_EQ(board().createPortalSprite(k), nullptr);
    }
    EXPECT_TRUE(board().pieces.empty());
    EXPECT_EQ(board().getLayer(Board::ZOrder::Pieces)->getChildrenCount(), 0u);
}

TEST_F(PieceKinds, ARandomColourIsDrawnFromTheRefillBagAndNeverStaysZero) {
    boardtest::LevelText spec{"."};
    spec.colours = {4};
    build(spec);
    BoxSprite* p = board().createBoxSprite(kind::RandomColour);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getType(), kind::Green);
    EXPECT_TRUE(is<ColorBoxSprite>(p));
    EXPECT_EQ(controller().random.draws(), 1);
}

TEST_F(PieceKinds, ARandomColourOnALevelWithoutColoursMakesNothing) {
    boardtest::LevelText spec{"."};
    spec.colours = {};
    build(spec);
    EXPECT_EQ(board().createBoxSprite(kind::RandomColour), nullptr);
}

// Every row of every table covers its own kinds only, so a kind never finds two classes.
TEST(PieceFactoryTables, RowsOfATableDoNotOverlap) {
    for (auto layer : {PieceFactory::Layer::Piece, PieceFactory::Layer::Bottom, PieceFactory::Layer::Top,
                       PieceFactory::Layer::Portal}) {
        const auto& rows = PieceFactory::table(layer);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j)
                EXPECT_TRUE(rows[i].last < rows[j].first || rows[j].last < rows[i].first)
                    << rows[i].className << " and " << rows[j].className;
    }
}

TEST(PieceKindSets, ArmingObstacleMarkAndGoalOnlySets) {
    struct Case {
        CandyAndTargetID kind;
        bool armed, marks, goalOnly;
    };
    const Case cases[] = {
        {10, true, true, false},   {13, true, true, false},   {90, true, true, false},   {110, true, true, false},
        {113, true, true, false},  {120, false, true, false}, {250, true, true, false},  {150, true, false, false},
        {410, true, false, false}, {418, true, false, false}, {92, false, true, false},  {100, false, true, false},
        {1, false, false, false},  {14, false, false, false}, {131, false, false, true}, {306, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Board::cheakIsCanBeTriggerBoxSprite(c.kind), c.armed);
        EXPECT_EQ(kind::marksObstacle(c.kind), c.marks);
        EXPECT_EQ(kind::isGoalOnly(c.kind), c.goalOnly);
    }
}

TEST(PieceKindSets, TheBombIdleAnimationIsNamedByItsColourWord) {
    EXPECT_EQ(BombBoxSprite::standAnimationName(70), "redzhadan_stand");
    EXPECT_EQ(BombBoxSprite::standAnimationName(75), "purplezhadan_stand");
    EXPECT_EQ(BombBoxSprite::standAnimationName(76), "");
}

} // namespace
