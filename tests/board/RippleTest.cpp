// The ripple around blasts and the dark layer behind the colour bomb: which pieces nudge, how far and back, and
// how the layer counts the effects that asked for it.
#include "SwapTestSupport.h"

#include "Classes/board/BoxSpritesFluctuationManager.h"

#include <algorithm>
#include <set>

namespace {

using boardtest::SwapTest;
using Manager = BoxSpritesFluctuationManager;

class Ripple : public SwapTest {
protected:
    void TearDown() override {
        Manager::getInstance().clear();
        SwapTest::TearDown();
    }
    // The cells whose piece runs a ripple.
    std::set<std::pair<int, int>> rippling(int rows, int columns) {
        std::set<std::pair<int, int>> out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                if (BoxSprite* p = at(r, c); p && p->getActionByTag(Fluctuation::kTag))
                    out.insert({r, c});
        return out;
    }
};

TEST_F(Ripple, ABombInACornerNudgesOnlyTheRingCellsOnTheBoard) {
    build("g g g g g\ng g g g g\ng g g g g\ng g g g g\ng g g g g");
    Manager::getInstance().bombFluctuating(&board(), 0, 0, 1.0f);
    EXPECT_EQ(rippling(5, 5), (std::set<std::pair<int, int>>{{0, 2}, {2, 0}, {1, 2}, {2, 1}}));
    build("g g g g g\ng g g g g\ng g g g g\ng g g g g\ng g g g g");
    Manager::getInstance().bombFluctuating(&board(), 2, 2, 1.0f);
    EXPECT_EQ(rippling(5, 5).size(), 12u) << "the ring of distance 2 without its four corners";
    EXPECT_EQ(rippling(5, 5).count({0, 0}), 0u);
}

TEST_F(Ripple, CoveredMovingAndImmovablePiecesStayStill) {
    build("g g g\ng g+c120 10\ng g g");
    at(0, 1)->setState(BoxSprite::State::Moving);
    Manager::getInstance().findRoundBoxSpritesAndFluctuating(&board(), 1, 0, 1.0f, 1.0f, true);
    EXPECT_EQ(rippling(3, 3), (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {2, 1}}));
    Manager::getInstance().findRoundBoxSpritesAndFluctuating(&board(), 1, 1, 1.0f, 1.0f, false);
    EXPECT_EQ(rippling(3, 3).count({1, 2}), 0u) << "a block does not move";
}

TEST_F(Ripple, ARippleMovesTheLookOutAndBackAndNeverTheCell) {
    build("g g g\ng g g\ng g g");
    BoxSprite* up = at(2, 1);
    BoxSprite* corner = at(2, 2);
    Manager::getInstance().findRoundBoxSpritesAndFluctuating(&board(), 1, 1, 1.0f, 1.0f, true);
    eng::Vec2 peakUp, peakCorner;
    for (int i = 0; i < 40; ++i, tick()) {
        peakUp.y = std::max(peakUp.y, up->getPositionY() - BoxSprite::cellCentre(2, 1).y);
        peakCorner.x = std::max(peakCorner.x, corner->getPositionX() - BoxSprite::cellCentre(2, 2).x);
        peakCorner.y = std::max(peakCorner.y, corner->getPositionY() - BoxSprite::cellCentre(2, 2).y);
    }
    EXPECT_NEAR(peakUp.y, Fluctuation::kDistance, 0.5f) << "straight up";
    EXPECT_NEAR(peakCorner.x, Fluctuation::kDistance, 0.5f) << "the top-right corner goes up and right";
    EXPECT_NEAR(peakCorner.y, Fluctuation::kDistance, 0.5f);
    run(0.05f);
    EXPECT_EQ(up->getPosition(), BoxSprite::cellCentre(2, 1));
    EXPECT_EQ(up->getRow(), 2);
    EXPECT_EQ(rippling(3, 3).size(), 0u);
}

TEST_F(Ripple, AGroupStopsAtAPieceThatIsStillRippling) {
    build("g g g");
    Fluctuation& left = Manager::getInstance().group(Manager::Left);
    left.addItem(at(0, 0));
    left.fluctuation(1.0f, 1.0f);
    left.clear();
    left.addItem(at(0, 0));
    left.addItem(at(0, 1));
    left.fluctuation(1.0f, 1.0f);
    left.clear();
    EXPECT_EQ(at(0, 1)->getActionByTag(Fluctuation::kTag), nullptr);
}

TEST_F(Ripple, ALineRipplesItsCellsOneStepApartOutward) {
    build("g g g g g g g\ng g g g g g g\ng g g g g g g");
    Manager::getInstance().horizontalLineFluctuating(&board(), 1, 0, 1.0f, 1.0f);
    EXPECT_EQ(rippling(3, 7), (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 1}}));
    run(Manager::kLineStepSeconds * 3 + 0.03f);
    EXPECT_TRUE(rippling(3, 7).count({2, 3})) << "the cells around the third cell of the row have started";
    EXPECT_FALSE(rippling(3, 7).count({2, 5}));
}

TEST_F(Ripple, TheDarkLayerGoesWithTheLastEffectThatAskedForIt) {
    build("g");
    board().showBirdBackgroundLayer();
    board().showBirdBackgroundLayer();
    board().hideBirdBackgroundLayer();
    EXPECT_EQ(board().birdLayerCount, 1);
    const bool hasPicture = board().birdLayer != nullptr;
    board().hideBirdBackgroundLayer();
    EXPECT_EQ(board().birdLayerCount, 0);
    EXPECT_EQ(board().birdLayer, nullptr);
    board().hideBirdBackgroundLayer();
    EXPECT_EQ(board().birdLayerCount, 0) << "a hide too many does not eat the next show";
    board().showBirdBackgroundLayer();
    EXPECT_EQ(board().birdLayerCount, 1);
    EXPECT_EQ(board().birdLayer != nullptr, hasPicture);
}

} // namespace
