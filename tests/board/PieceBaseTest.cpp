// The piece base: movements and their states, fall paths, and the standard removal with its score and goal counts.
#include "TextBoard.h"

#include <algorithm>

namespace {

using boardtest::BoardTest;
using State = BoxSprite::State;

eng::Vec2 centre(int row, int column) {
    return BoxSprite::cellCentre(row, column);
}

class PieceBase : public BoardTest {};

TEST_F(PieceBase, SetPosPlacesThePieceAtTheCellCentre) {
    build("r");
    BoxSprite* p = at(0, 0);
    p->setPos(3, 5);
    EXPECT_EQ(p->getRow(), 3);
    EXPECT_EQ(p->getCol(), 5);
    EXPECT_EQ(p->getPosition(), eng::Vec2(5 * 76 + 38, 3 * 76 + 38));
}

TEST_F(PieceBase, TheSwapMovesBothWaysIn02sAndRestoresOrderAndState) {
    build("r y");
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    int zA = a->getLocalZOrder();
    int calls = 0;
    a->go(0, 1, true, [&] { ++calls; });
    b->go(0, 0, false, nullptr);
    EXPECT_EQ(a->getCol(), 1) << "the cell changes at once";
    EXPECT_EQ(a->getLocalZOrder(), zA + 10);
    EXPECT_EQ(board().getBoardState(), State::Moving);
    run(0.1f);
    EXPECT_GT(a->getScale(), BoxSprite::kPieceScale);
    EXPECT_LT(b->getScale(), BoxSprite::kPieceScale);
    run(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a->getPosition(), centre(0, 1));
    EXPECT_EQ(b->getPosition(), centre(0, 0));
    EXPECT_FLOAT_EQ(a->getScale(), BoxSprite::kPieceScale);
    EXPECT_EQ(a->getLocalZOrder(), zA);
    EXPECT_EQ(board().getBoardState(), State::Idle);
}

TEST_F(PieceBase, TheStickBumpGoesOutAndBack) {
    build("r");
    BoxSprite* p = at(0, 0);
    p->collideStick(SlideDirection::Right);
    EXPECT_EQ(p->getState(), State::Moving);
    float peak = 0;
    for (int i = 0; i < 14; ++i, tick())
        peak = std::max(peak, p->getPositionX() - centre(0, 0).x);
    EXPECT_NEAR(peak, 25, 0.5f);
    EXPECT_EQ(p->getPosition(), centre(0, 0));
    EXPECT_EQ(p->getState(), State::Idle);
}

TEST_F(PieceBase, APathKeepsOnlyTheFirstUndelayedLegToACell) {
    build("r");
    BoxSprite* p = at(0, 0);
    EXPECT_TRUE(p->addNextPt(PathPos::move(1, 0, 0)));
    EXPECT_FALSE(p->addNextPt(PathPos::move(1, 0, 0)));
    EXPECT_TRUE(p->addNextPt(PathPos::jump(1, 0, 0))) << "a portal leg is another leg";
    EXPECT_TRUE(p->addNextPt(PathPos::wait(0.5f)));
    EXPECT_TRUE(p->addNextPt(PathPos::wait(0.5f)));
    EXPECT_EQ(p->getPath().size(), 4u);
    EXPECT_EQ(p->getRow(), 1) << "the cell is taken as soon as the leg is added";
}

TEST_F(PieceBase, FollowingAPathFallsOneCellPerLegThenIdles) {
    build(".\n.\nr");
    BoxSprite* p = at(0, 0);
    p->addNextPt(PathPos::move(1, 0, 0));
    p->addNextPt(PathPos::move(2, 0, 0));
    p->goNextPt();
    EXPECT_TRUE(p->getPath().empty());
    EXPECT_TRUE(p->fallen);
    EXPECT_EQ(p->getPathCount(), 1);
    EXPECT_EQ(board().getBoardState(), State::Falling);
    run(0.05f);
    EXPECT_GT(p->getPositionY(), centre(0, 0).y);
    EXPECT_LT(p->getPositionY(), centre(1, 0).y);
    run(0.12f);
    EXPECT_EQ(p->getPosition(), centre(2, 0));
    EXPECT_EQ(p->getState(), State::Idle);
}

TEST_F(PieceBase, LegsAddedWhileFallingRunWhenTheFirstSequenceEnds) {
    build(".\n.\nr");
    BoxSprite* p = at(0, 0);
    p->addNextPt(PathPos::move(1, 0, 0));
    p->goNextPt();
    p->addNextPt(PathPos::move(2, 0, 0));
    p->goNextPt(); // falling already: nothing new starts
    run(0.2f);
    EXPECT_EQ(p->getPosition(), centre(2, 0));
    EXPECT_EQ(p->getPathCount(), 2);
}

TEST_F(PieceBase, ATreasureFallingOntoAnExitLeavesTheBooksAtOnceAndGoesAtTheEnd) {
    build(".+x\n30");
    controller().dropQuota[kind::Treasure] = 2;
    controller().treasureDropped = true;
    BoxSprite* t = at(0, 0);
    eng::Ptr<BoxSprite> keep(t);
    t->addNextPt(PathPos::move(1, 0, 0));
    t->goNextPt();
    EXPECT_EQ(board().getCandy(1, 0, false), nullptr) << "its cell counts as empty for falling";
    EXPECT_EQ(controller().dropQuota[kind::Treasure], 1);
    EXPECT_FALSE(controller().treasureDropped);
    run(0.1f);
    EXPECT_TRUE(t->dying);
    run(0.1f);
    EXPECT_EQ(t->getParent(), nullptr);
}

struct BounceCase {
    const char* gravity;
    eng::Vec2 out;
};

TEST_F(PieceBase, TheLandingBounceGoesAgainstGravityAndRestoresTheState) {
    const BounceCase cases[] = {{"D", {0, 6}}, {"U", {0, -6}}, {"L", {6, 0}}, {"R", {-6, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gravity);
        build(std::string("r+g") + c.gravity);
        BoxSprite* p = at(0, 0);
        p->upspring();
        EXPECT_EQ(p->getState(), State::Landing);
        EXPECT_NE(p->getActionByTag(BoxSprite::kLandingTag), nullptr);
        eng::Vec2 peak{0, 0};
        for (int i = 0; i < 16; ++i, tick()) {
            eng::Vec2 off = p->getPosition() - centre(0, 0);
            if (glm::dot(off, c.out) > glm::dot(peak, c.out))
                peak = off;
        }
        EXPECT_NEAR(peak.x, c.out.x, 0.5f);
        EXPECT_NEAR(peak.y, c.out.y, 0.5f);
        EXPECT_EQ(p->getPosition(), centre(0, 0));
        EXPECT_EQ(p->getState(), State::Idle);
    }
}

TEST_F(PieceBase, RemovalScoresLeavesTheListsAndDetachesAfterItsDelays) {
    build("r");
    BoxSprite* p = at(0, 0);
    eng::Ptr<BoxSprite> keep(p);
    p->scoreValue = 60;
    p->extraRemovalDelay = 0.2f;
    p->destroy();
    EXPECT_EQ(controller().score, 60);
    EXPECT_TRUE(board().pieces.empty());
    ASSERT_EQ(board().delayedRemovals().size(), 1u) << "the board stays busy while it plays";
    tick(2);
    EXPECT_FALSE(p->isVisible());
    EXPECT_NE(p->getParent(), nullptr);
    run(0.25f);
    EXPECT_TRUE(board().delayedRemovals().empty());
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(PieceBase, ObstaclesGoingRebuildTheFallSources) {
    for (CandyAndTargetID k : {10, 100}) {
        SCOPED_TRACE(k);
        build(std::to_string(k));
        controller().obstacleMark = false;
        // A block reacts only to an armed hit.
        at(0, 0)->canBeTriggered = true;
        at(0, 0)->destroy();
        EXPECT_TRUE(controller().obstacleMark);
    }
    build("r");
    controller().obstacleMark = false;
    at(0, 0)->destroy();
    EXPECT_FALSE(controller().obstacleMark);
}

struct GoalCase {
    const char* name;
    CandyAndTargetID piece;
    std::vector<Target> goals;
    std::vector<int> collected;
};

TEST_F(PieceBase, ARemovedPieceAddsAtMostOneToEachMatchingGoalInOrder) {
    const GoalCase cases[] = {
        {"colour and family", 60, {{kind::Red, 5}, {kind::AnyHorizontalGoal, 5}}, {1, 1}},
        {"with the score goal",
         60,
         {{kind::ScoreGoal, 1000}, {kind::Red, 5}, {kind::AnyHorizontalGoal, 5}},
         {10, 1, 1}},
        {"a complete goal ends the scan", 60, {{kind::Red, 5, 5}, {kind::AnyHorizontalGoal, 5}}, {5, 0}},
        {"another colour", 2, {{kind::Red, 5}}, {0}},
        {"a bomb for any bomb", 72, {{kind::AnyBombGoal, 3}, {kind::Yellow, 3}}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boardtest::LevelText spec{boardtest::pieceWord(c.piece)};
        spec.targets = c.goals;
        spec.targets.push_back({kind::Crown, 1}); // keeps the level from being won by the piece
        build(spec);
        at(0, 0)->destroy();
        for (std::size_t i = 0; i < c.collected.size(); ++i)
            EXPECT_EQ(controller().goals[i].collected, c.collected[i]) << "goal " << i;
    }
}

TEST_F(PieceBase, APieceThatIsNotGoalEligibleCountsForNothing) {
    boardtest::LevelText spec{"r", {{kind::Red, 5}}};
    build(spec);
    at(0, 0)->goalEligible = false;
    at(0, 0)->destroy();
    EXPECT_EQ(controller().goals[0].collected, 0);
    EXPECT_EQ(controller().score, 10);
}

TEST_F(PieceBase, ChangingAPieceReplacesItOnItsCellWithoutCountingIt) {
    boardtest::LevelText spec{"r", {{kind::Red, 5}}};
    build(spec);
    BoxSprite* p = at(0, 0);
    BoxSprite* made = p->changeBoxSprite(kind::VerticalStripe, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(at(0, 0), made);
    EXPECT_EQ(made->getType(), kind::VerticalStripe);
    EXPECT_EQ(controller().goals[0].collected, 0);
    EXPECT_EQ(controller().score, 50);
}

} // namespace
