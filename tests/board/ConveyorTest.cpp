// Conveyor belts and their portals: what a belt carries at the end of a move (the piece, the first floor and both
// covers, with the cells' words), a closed loop turning by one cell, a chain closed by a portal, the portal marks
// turned to their belt, and the reshuffle the belts sit out.
#include "BoardObjects.h"
#include "GameTables.h"

#include "Classes/board/ConveyorPortalBoxSprite.h"
#include "Classes/board/IConvoyer.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"

namespace {

using boardtest::area;
using boardtest::LevelText;
using boardtest::normalised;
using State = BoxSprite::State;

// The start delay and the carry, with room to spare.
constexpr float kCarry = IConvoyer::kStartDelay + IConvoyer::kMoveTime + 0.2f;

class Conveyor : public boardtest::GameTablesTest {
protected:
    // Builds the text with a portal from the entrance cell to the exit cell (rows and columns as the board counts
    // them, from the bottom left).
    Board& buildWithPortal(const std::string& text, IntPos entrance, IntPos exit) {
        controller_ = std::make_unique<LevelController>(boardtest::levelFromText(LevelText(text)), 1);
        Level& level = controller_->getLevel();
        level.areaCells[0][entrance[0]][entrance[1]].portals[kind::PortalIn] = game::Location(exit[1], exit[0], 0);
        level.areaCells[0][exit[0]][exit[1]].portals[kind::PortalOut] = game::Location(entrance[1], entrance[0], 0);
        board_ = Board::create();
        controller_->addBoard(0, board_);
        board_->initBoard(controller_.get(), nullptr, level.cellPointers(0));
        director().getRunningScene()->addChild(board_);
        return *board_;
    }
    bool busy() { return board().isRunning() || board().getBoardState() != State::Idle; }
    ConveyorPortalBoxSprite* portalMark() {
        eng::Node* layer = board().getLayer(Board::ZOrder::Portals);
        for (eng::Node* child : layer->getChildren())
            if (auto* mark = dynamic_cast<ConveyorPortalBoxSprite*>(child))
                return mark;
        return nullptr;
    }
};

TEST_F(Conveyor, EveryBeltKindIsMadeAndListedAndLeadsToItsNeighbour) {
    struct Case {
        CandyAndTargetID kind;
        IntPos to;
    };
    // From the centre cell (1, 1) of a 3 by 3 board.
    const Case cases[] = {
        {290, {1, 2}}, {291, {1, 2}}, {292, {0, 1}},  {293, {0, 1}},  {294, {1, 0}},  {295, {1, 0}},
        {296, {2, 1}}, {297, {2, 1}}, {2900, {0, 1}}, {2901, {1, 2}}, {2902, {2, 1}}, {2903, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        build(". . .\n. .+f" + std::to_string(c.kind) + " .\n. . .");
        ASSERT_EQ(board().conveyors.size(), 1u);
        IConvoyer* belt = board().conveyors.front();
        EXPECT_EQ(belt->getType(), c.kind);
        EXPECT_FALSE(belt->isBreakable());
        EXPECT_FALSE(belt->isMovable());
        EXPECT_EQ(belt->nextLocation(), c.to);
    }
}

TEST_F(Conveyor, AClosedLoopTurnsItsWholeLoadByOneCellAMove) {
    // A clockwise loop: up the left, right along the top, down the right, left along the bottom.
    build("o+f290 y+f292\n"
          "r+f296+f20 g+f294");
    BoxSprite* wood = board().getBottom(0, 0).first;
    ASSERT_NE(wood, nullptr);
    BoxSprite* cover = boardtest::addCover(board(), kind::Mask, 1, 0);
    board().getCellInfo(1, 0)->covers[0] = kind::Mask;
    EXPECT_TRUE(board().convoyersRun());
    EXPECT_TRUE(board().runningMarkers().count(IConvoyer::kRunTurn));
    run(kCarry);
    EXPECT_FALSE(busy());
    EXPECT_EQ(area(board(), 2, 2), normalised("r o\n"
                                              "g y"));
    // The floor and the cover went with the pieces, and the cells' words with them.
    EXPECT_EQ(board().getBottom(1, 0).first, wood);
    EXPECT_EQ(board().getTop(1, 1).first, cover);
    EXPECT_EQ(board().getCellInfo(1, 0)->floors[0], kind::Wood);
    EXPECT_EQ(board().getCellInfo(0, 0)->floors[0], 0);
    EXPECT_EQ(board().getCellInfo(1, 1)->covers[0], kind::Mask);
    EXPECT_EQ(board().getCellInfo(1, 0)->covers[0], 0);
    // The belts stay where they are.
    EXPECT_EQ(board().getCellInfo(0, 0)->floors[1], 296);
}

TEST_F(Conveyor, APortalSendsTheLoadOfAChainsEndBackToItsStartFromUpstream) {
    buildWithPortal("r+f291 o+f291 y+f291", {0, 2}, {0, 0});
    IConvoyer* last = board().conveyors.back();
    EXPECT_EQ(last->nextLocation(), (IntPos{0, 0}));
    BoxSprite* travelling = at(0, 2);
    board().convoyersRun();
    run(IConvoyer::kStartDelay + IConvoyer::kMoveTime / 2);
    // Halfway along, it is coming in from the left of the exit, not flying across the board.
    EXPECT_LT(travelling->getPositionX(), BoxSprite::cellCentre(0, 0).x);
    run(kCarry);
    EXPECT_EQ(area(board(), 1, 3), normalised("y r o"));
    EXPECT_FALSE(busy());
}

TEST_F(Conveyor, ABeltLeadingOffTheBoardKeepsItsLoad) {
    build("r+f291");
    board().convoyersRun();
    run(kCarry);
    EXPECT_EQ(area(board(), 1, 1), normalised("r"));
    EXPECT_EQ(at(0, 0)->getPosition(), BoxSprite::cellCentre(0, 0));
    EXPECT_FALSE(busy());
}

TEST_F(Conveyor, DuringAReshuffleTheBeltsNeitherMoveNorRun) {
    build("r+f291 o+f291");
    board().noMatch = true;
    std::size_t effects = board().getLayer(Board::ZOrder::Tops)->getChildren().size();
    board().convoyersRun();
    EXPECT_TRUE(board().runningMarkers().empty());
    run(IConvoyer::kStartDelay + 0.05f);
    EXPECT_EQ(board().getLayer(Board::ZOrder::Tops)->getChildren().size(), effects) << "no running effect";
    run(kCarry);
    EXPECT_EQ(area(board(), 1, 2), normalised("r o"));
    // Outside the reshuffle the belt shows itself running.
    board().noMatch = false;
    board().convoyersRun();
    run(IConvoyer::kStartDelay + 0.05f);
    EXPECT_GT(board().getLayer(Board::ZOrder::Tops)->getChildren().size(), effects);
}

TEST_F(Conveyor, PortalMarksTurnToTheBeltUnderThem) {
    struct Case {
        const char* board;
        float entrance;
    };
    // An entrance mark faces the way its belt leaves; a cell without a belt leaves it as drawn.
    const Case cases[] = {{"r+f297 o", 0}, {"r+f291 o", 90}, {"r+f295 o", -90}, {"r+f293 o", 180}, {"r o", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        buildWithPortal(c.board, {0, 0}, {0, 1});
        ConveyorPortalBoxSprite* mark = portalMark();
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(mark->getAnimation(), nullptr);
        // The first mark made is the entrance (the cell's links are made in order of the ids).
        EXPECT_EQ(mark->getType(), kind::PortalIn);
        EXPECT_FLOAT_EQ(mark->getAnimation()->getRotation(), c.entrance);
        board_->removeFromParent();
    }
}

} // namespace
