// The colour bomb's lightning, the firing of specials after a win, and the colour of a new elf.
#include "../GameTables.h"

#include "Classes/board/BirdEffect.h"

namespace {

using namespace boardtest;

class EffectsTest : public GameTablesTest {};

TEST_F(EffectsTest, LightningLiftsEachHitPieceAndTheBoomRemovesThemAll) {
    build("r g b\n"
          "y p+c120 o");
    eng::Ptr<BirdEffect> bird(BirdEffect::create());
    board().addChild(bird.get());
    BoxSprite* open = at(1, 0);
    BoxSprite* masked = at(0, 1);
    bird->showLightning(&board(), open, false, 0, true, 0);
    bird->showLightning(&board(), masked, false, 0, true, 0);
    EXPECT_EQ(bird->pending(), 2u);
    for (BoxSprite* p : {open, masked}) {
        EXPECT_EQ(p->getParent(), &board());
        EXPECT_EQ(p->getState(), BoxSprite::State::Removing);
        EXPECT_EQ(p->getPosition(), BoxSprite::cellCentre(p->getRow(), p->getCol()));
    }
    // The lightning skeleton crackles only on a piece without a cover.
    EXPECT_GT(open->getChildren().size(), masked->getChildren().size());
    bird->boom();
    EXPECT_EQ(bird->pending(), 0u);
    run(3.0f);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(0, 1), masked) << "the mask took the strike";
    EXPECT_EQ(board().getTop(0, 1).first, nullptr);
    EXPECT_NE(at(1, 1), nullptr);
}

TEST_F(EffectsTest, AfterTheWinEverySpecialFiresAndAnEmptyBoardLowersTheMarker) {
    build("r g b");
    board().setRunning(true, Board::kRunBooster);
    board().setRunning(true, Board::kRunBooster);
    board().processAfterWin();
    EXPECT_EQ(board().runningMarkers().at(Board::kRunBooster), 1);

    build("Vr g Hb\n"
          "y Bo+c430 p");
    board().processAfterWin();
    run(3.0f);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    // Under a charger the bomb waits.
    ASSERT_NE(at(0, 1), nullptr);
    EXPECT_EQ(at(0, 1)->getType(), kind::Bomb + 1);
}

TEST_F(EffectsTest, ANewElfTakesAColourUnlikeItsThreeUpstreamNeighbours) {
    LevelText spec("b o .\n"
                   "g r y\n"
                   "b r b");
    spec.colours = {1, 2, 3, 4};
    for (int seed = 1; seed <= 10; ++seed) {
        build(spec, seed);
        // Gravity pulls down: above (orange) and the two sides (green, yellow) are compared, not below.
        int k = board().getDiffAroundTypeByPos(1, 1);
        EXPECT_EQ(k, kind::Elf);
    }
}

} // namespace
