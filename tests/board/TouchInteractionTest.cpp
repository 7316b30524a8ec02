// Touches through the interaction controller and the board: when the normal swap completes, when input is ignored,
// what reaches the play record, the release mode of agents and replays, and the booster interactions' choices.
#include "SwapTestSupport.h"

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/ExchangeInteraction.h"
#include "Classes/board/HammerInteraction.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/NormalSwapInteraction.h"

#include "engine/input/Event.h"

#include <functional>

namespace {

using boardtest::SwapTest;
using State = BoxSprite::State;

// Gives the middle of a cell in board space, row first. game::Location takes the column first, so
// centre(1, 0) is the cell recorded as Location(0, 1, 0).
eng::Vec2 centre(int row, int column) {
    return BoxSprite::cellCentre(row, column);
}

// Drives the current interaction directly, past the board's own touch handlers. current() asks the
// controller again on each call, because build() replaces the controller and setInteraction()
// replaces the interaction, so a reference kept across either would be stale.
class Touch : public SwapTest {
protected:
    BaseInteraction& current() { return *interaction().getCurrentInteraction(); }
    // Presses at one point, then slides through the others.
    void slide(std::initializer_list<eng::Vec2> points) {
        // The list must hold at least one point, since the first is read unchecked. No release is
        // sent, so the gesture stays open and a test that needs the end calls handleTouchEnd
        // itself.
        auto it = points.begin();
        current().handleTouchBegin(*it);
        for (++it; it != points.end(); ++it)
            current().handleTouchMove(*it);
    }
};

// Swapping the first two cells of "r g r r" gives "g r r r", a run of three in columns 1 to 3, so
// the move is a legal one.
TEST_F(Touch, TheSwapCompletesAsSoonAsTheFingerIsOverTheNeighbour) {
    build("r g r r");
    BoxSprite* a = at(0, 0);
    current().handleTouchBegin(centre(0, 0));
    current().handleTouchMove(centre(0, 0) + eng::Vec2(30, 0));
    EXPECT_EQ(a->getState(), State::Idle) << "still over its own cell";
    // This point lies 30 short of the neighbour's centre: entering the cell is enough, the centre
    // need not be reached.
    current().handleTouchMove(centre(0, 1) - eng::Vec2(30, 0));
    EXPECT_EQ(a->getCol(), 1) << "swapped while the finger is still down";
    ASSERT_EQ(host.swaps.size(), 1u);
    EXPECT_EQ(host.swaps[0].first, game::Location(0, 0, 0)) << "the cells before the swap, the moved piece first";
    EXPECT_EQ(host.swaps[0].second, game::Location(1, 0, 0));
    EXPECT_EQ(interaction().getCurrentInteraction(), &current());
    // Time passes first, so that a second swap is not refused merely because the first is still
    // moving.
    run(0.3f);
    current().handleTouchMove(centre(0, 2));
    EXPECT_EQ(host.swaps.size(), 1u) << "one gesture, one move";
}

// The three boards fail for different reasons: "g r y b" would hold no run, cover 202 is a border
// on the right side of the first cell, and kind 10 does not swap. The last two would otherwise
// have made a run of reds.
TEST_F(Touch, RefusedAndBouncedSwapsReachNoRecord) {
    for (const char* text : {"r g y b", "r+c202 g r r", "r 10 r r"}) {
        SCOPED_TRACE(text);
        build(text);
        host.swaps.clear();
        slide({centre(0, 0), centre(0, 1)});
        EXPECT_TRUE(host.swaps.empty());
        run(0.5f);
        EXPECT_EQ(at(0, 0)->getCol(), 0);
        // 20 is the default move count of LevelText, so a failed swap costs no move.
        EXPECT_EQ(controller().moves, 20);
    }
}

// The swap itself is legal in each case, and the piece made busy is the blue one at the top right,
// which takes no part in it. One unsettled piece therefore blocks input for the whole board.
TEST_F(Touch, AGestureIsIgnoredWhileTheBoardIsBusyEvenWhenItStartedBefore) {
    const struct {
        const char* name;
        std::function<void(Board&, LevelController&)> busy;
    } cases[] = {
        {"a piece moving", [](Board& b, LevelController&) { b.getCandy(1, 3, false)->setState(State::Moving); }},
        {"a piece falling", [](Board& b, LevelController&) { b.getCandy(1, 3, false)->setState(State::Falling); }},
        {"the controller's delay", [](Board&, LevelController& c) { c.delaying = true; }},
        {"the victory", [](Board&, LevelController& c) { c.victoryMark = true; }},
        {"a running marker", [](Board& b, LevelController&) { b.setRunning(true, Board::kRunBomb); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build("y b y b\nr g r r");
        c.busy(board(), controller());
        slide({centre(0, 0), centre(0, 1)});
        EXPECT_EQ(at(0, 0)->getType(), kind::Red) << "ignored from the start";
        // A new board and a new controller drop the busy state of the first half, so that this
        // gesture begins at rest and meets the busy state between press and move.
        build("y b y b\nr g r r");
        current().handleTouchBegin(centre(0, 0));
        c.busy(board(), controller());
        current().handleTouchMove(centre(0, 1));
        EXPECT_EQ(at(0, 0)->getType(), kind::Red) << "ignored once busy";
        EXPECT_TRUE(host.swaps.empty());
    }
}

// Two separate switches lead to release mode: the agent flag of LevelManager and the host's
// restoring flag. Each pass turns one on and the other off, so neither can hide behind the other.
TEST_F(Touch, AgentsAndReplaysSwapWhereTheFingerIsReleased) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode ? "restoring a record" : "agent");
        LevelManager::getInstance().setAgentMode(mode == 0);
        host.restoring = mode == 1;
        build("r g r r");
        host.swaps.clear();
        auto* normal = dynamic_cast<NormalSwapInteraction*>(&current());
        ASSERT_NE(normal, nullptr);
        EXPECT_TRUE(normal->releaseMode());
        slide({centre(0, 0), centre(0, 1)});
        EXPECT_EQ(at(0, 0)->getType(), kind::Red) << "nothing while the finger moves";
        // The release point picks the second cell, and the swap is on the board when the call
        // returns: green is already at column 0.
        current().handleTouchEnd(centre(0, 1));
        EXPECT_EQ(host.swaps.size(), 1u);
        EXPECT_EQ(at(0, 0)->getType(), kind::Green);
    }
    // LevelManager is a single shared instance, so an agent flag left on would carry over into
    // later tests.
    LevelManager::getInstance().setAgentMode(false);
    host.restoring = false;
    build("r g r r");
    host.swaps.clear();
    current().handleTouchBegin(centre(0, 0));
    current().handleTouchEnd(centre(0, 1));
    EXPECT_TRUE(host.swaps.empty()) << "in play the release decides nothing";
}

TEST_F(Touch, TheBoardTakesATouchOnlyWhenSettledAndSwitchedOn) {
    build("r g r r");
    // Away from the origin, world and board coordinates differ, so a handler that skipped the
    // conversion would look up the wrong point.
    board().setPosition(100, 200);
    auto world = [&](int row, int column) { return board().convertToWorldSpace(centre(row, column)); };
    auto* made = new eng::Touch(0, world(0, 0), {});
    made->autorelease();
    eng::Ptr<eng::Touch> finger(made);
    // Either flag alone is enough to refuse the touch; the message prints the pair as 01 or 10.
    for (auto [settled, on] : {std::pair{false, true}, std::pair{true, false}}) {
        controller().settled = settled;
        board().touchEnabled = on;
        EXPECT_FALSE(board().onTouchBegan(finger.get(), nullptr)) << settled << on;
    }
    controller().settled = true;
    board().touchEnabled = true;
    EXPECT_TRUE(board().onTouchBegan(finger.get(), nullptr));
    finger->moveTo(world(0, 1), {});
    board().onTouchMoved(finger.get(), nullptr);
    EXPECT_EQ(host.swaps.size(), 1u) << "the point is converted to board space";
    board().onTouchEnded(finger.get(), nullptr);
}

TEST_F(Touch, TheControllerSelectsInteractionsByBoosterKind) {
    build("r g");
    const struct {
        GamePropsType type;
        GamePropsType hammer; // the hammer kind, or None for the others
    } cases[] = {
        {GamePropsType_Hammer, GamePropsType_Hammer},
        {GamePropsType_CrossHammer, GamePropsType_CrossHammer},
        {GamePropsType_ColorHammer, GamePropsType_ColorHammer},
    };
    // One class serves the three hammer kinds, so the cast alone does not tell them apart and
    // type() is compared too.
    for (const auto& c : cases) {
        interaction().setInteraction(c.type);
        auto* hammer = dynamic_cast<HammerInteraction*>(&current());
        ASSERT_NE(hammer, nullptr);
        EXPECT_EQ(hammer->type(), c.hammer);
    }
    interaction().setInteraction(GamePropsType_Exchange);
    EXPECT_NE(dynamic_cast<ExchangeInteraction*>(&current()), nullptr);
    interaction().setInteraction(GamePropsType_Refresh);
    EXPECT_NE(dynamic_cast<RefreshInteraction*>(&current()), nullptr);
    // The refresh interaction is current here, and it must be the same object afterwards, not a
    // new one of the same class.
    BaseInteraction* before = &current();
    interaction().setInteraction(GamePropsType_Unused3);
    EXPECT_EQ(&current(), before) << "a kind with no interaction changes nothing";
    interaction().setInteraction(GamePropsType_None);
    EXPECT_NE(dynamic_cast<NormalSwapInteraction*>(&current()), nullptr);
}

TEST_F(Touch, AHammerTakesTheTouchedPieceAndRecordsItsUseOnConfirm) {
    build("r g\ny 10");
    // The booster type on the controller and the current interaction are set separately; the cases
    // that go on to use a booster set both.
    controller().boosterType = GamePropsType_Hammer;
    interaction().setInteraction(GamePropsType_Hammer);
    // Casting to a reference throws on the wrong class, so the test fails here instead of going on
    // with a null pointer.
    auto& hammer = dynamic_cast<HammerInteraction&>(current());
    hammer.handleTouchBegin(centre(1, 1));
    EXPECT_EQ(hammer.target(), at(1, 1)) << "a block is breakable";
    // A second touch replaces the first target. Two touches and one confirm leave a single record,
    // holding the cell touched last.
    hammer.handleTouchBegin(centre(0, 0));
    EXPECT_EQ(hammer.target(), at(0, 0));
    interaction().useProp();
    ASSERT_EQ(host.boosters.size(), 1u);
    EXPECT_EQ(host.boosters[0].type, GamePropsType_Hammer);
    EXPECT_EQ(host.boosters[0].cells, std::vector<game::Location>{game::Location(0, 0, 0)});
    // A treasure cannot be broken, so it is no target.
    build("30 g");
    // The rebuilt controller starts with the normal swap, so the hammer has to be selected again.
    interaction().setInteraction(GamePropsType_Hammer);
    auto& again = dynamic_cast<HammerInteraction&>(current());
    again.handleTouchBegin(centre(0, 0));
    EXPECT_EQ(again.target(), nullptr);
}

// The top text line is row 1, so the press at (0, 0) takes the blue piece and the accepted
// neighbour above it is red. All six colours differ, which shows that an exchange needs no run.
TEST_F(Touch, TheExchangeKeepsItsFirstPieceUntilAnAcceptableNeighbour) {
    build("r g y\nb p o");
    controller().boosterType = GamePropsType_Exchange;
    interaction().setInteraction(GamePropsType_Exchange);
    auto& exchange = dynamic_cast<ExchangeInteraction&>(current());
    exchange.handleTouchBegin(centre(0, 0));
    EXPECT_EQ(exchange.first(), at(0, 0));
    exchange.handleTouchMove(centre(0, 0) + eng::Vec2(20, 20));
    exchange.handleTouchMove(centre(1, 1));
    // A release two columns away neither uses the booster nor forgets the first piece, so the
    // later move goes on without a new press.
    exchange.handleTouchEnd(centre(0, 2));
    EXPECT_TRUE(host.boosters.empty()) << "the same cell, a diagonal, a release elsewhere";
    EXPECT_EQ(exchange.first(), at(0, 0));
    // Reaching a side neighbour uses the booster at once, with no useProp() call as the hammer and
    // the refresh need.
    exchange.handleTouchMove(centre(1, 0));
    ASSERT_EQ(host.boosters.size(), 1u);
    EXPECT_EQ(host.boosters[0].type, GamePropsType_Exchange);
    EXPECT_EQ(host.boosters[0].cells, (std::vector<game::Location>{{0, 0, 0}, {0, 1, 0}}));
}

TEST_F(Touch, TheRefreshIsUsedOnConfirmAndRecordedWithoutCells) {
    build("r g");
    controller().boosterType = GamePropsType_Refresh;
    interaction().setInteraction(GamePropsType_Refresh);
    current().handleTouchBegin(centre(0, 0));
    EXPECT_TRUE(host.boosters.empty()) << "no touch handling";
    interaction().useProp();
    ASSERT_EQ(host.boosters.size(), 1u);
    EXPECT_EQ(host.boosters[0].type, GamePropsType_Refresh);
    EXPECT_TRUE(host.boosters[0].cells.empty());
}

// The move goes straight to useProp() as a pair of pieces, with no touch. The result is 1 when it
// was applied and 0 when it was refused, and a refused move adds nothing to the record.
TEST_F(Touch, AnAgentsMoveIsAppliedAtOnceAndRecorded) {
    build("r g r r b y");
    EXPECT_EQ(interaction().useProp(GamePropsType_None, Interaction(at(0, 0), at(0, 1))), 1);
    EXPECT_EQ(host.swaps.size(), 1u);
    run(0.5f);
    // Columns 4 and 5 lie outside the run of columns 1 to 3, so blue and yellow are still there to
    // be tried.
    EXPECT_EQ(interaction().useProp(GamePropsType_None, Interaction(at(0, 4), at(0, 5))), 0) << "no run";
    EXPECT_EQ(host.swaps.size(), 1u);
    EXPECT_EQ(interaction().useProp(GamePropsType_Unused3, Interaction()), 0);
}

} // namespace
