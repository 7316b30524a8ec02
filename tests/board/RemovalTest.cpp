// The board's one removal: which pieces stay, what a removal that is not applied breaks, the slide into a new
// special's cell, butterflies, and the specials that fire when they go.
#include "BoardObjects.h"

namespace {

using boardtest::area;
using boardtest::BoardTest;
using boardtest::normalised;
using State = BoxSprite::State;

class Removal : public BoardTest {
protected:
    void SetUp() override { BoardTest::SetUp(); }
    bool onBoard(BoxSprite* p) {
        return std::any_of(board().pieces.begin(), board().pieces.end(), [p](const auto& q) { return q.get() == p; });
    }
};

struct StayCase {
    const char* name;
    const char* board;
    CandyAndTargetID cover;
    State state;
    bool stays;
};

TEST_F(Removal, CoversFloorsAndUnbreakablePiecesDecideWhetherAPieceGoes) {
    const StayCase cases[] = {
        {"a plain piece goes", "r", 0, State::Idle, false},
        {"a mask takes the hit instead", "r+c120", kind::Mask, State::Idle, true},
        {"a treasure box takes the hit instead", "r+c110", kind::TreasureBox, State::Idle, true},
        // The charger is the real one: it takes the hit as a charge and stays.
        {"a charger takes the hit instead", "r+c430", 0, State::Idle, true},
        {"a face-down flip floor holds its piece", "r+f490", 0, State::Idle, true},
        {"an unbreakable piece is left as it is", "30", 0, State::Idle, true},
        {"an animating piece is left alone", "r", 0, State::Animating, true},
        {"an exploding piece is left alone", "r", 0, State::Exploding, true},
        {"a removing piece still goes", "r", 0, State::Removing, false},
    };
    for (const StayCase& c : cases) {
        build(c.board);
        BoxSprite* cover = board().getTop(0, 0).first;
        if (c.cover && !cover)
            cover = boardtest::addCover(board(), c.cover, 0, 0);
        // Every hit path arms the cell before the removal.
        board().changeIsCanBeTrigger(0, 0, false);
        eng::Ptr<BoxSprite> piece(board().getCandy(0, 0, true));
        piece->setState(c.state);
        board().deleteBoxSprite(piece.get());
        run(2.0f);
        EXPECT_EQ(onBoard(piece.get()), c.stays) << c.name;
        if (c.stays && c.state == State::Idle) {
            EXPECT_EQ(piece->getState(), State::Idle) << c.name;
        }
        if (c.cover && cover) {
            EXPECT_TRUE(board().tops.empty()) << c.name << ": the cover went";
        }
    }
}

TEST_F(Removal, AnUnbreakablePieceKeepsTheFloorUnderIt) {
    build("30");
    boardtest::addFloor(board(), kind::Wood, 0, 0);
    board().deleteBoxSprite(at(0, 0), DeleteOptions{});
    EXPECT_EQ(board().bottoms.size(), 1u);
}

TEST_F(Removal, ARemovalNotAppliedBreaksWoodAndIceAndThePieceStays) {
    build("* r+f40");
    for (int column : {0, 1})
        boardtest::addFloor(board(), kind::Wood, 0, column);
    boardtest::addFloor(board(), kind::Ice, 0, 0);
    DeleteOptions notApplied;
    notApplied.apply = false;
    board().deleteBoxSprite(at(0, 0), notApplied);
    board().deleteBoxSprite(at(0, 1), notApplied);
    EXPECT_EQ(area(board(), 1, 2), normalised("* r"));
    EXPECT_EQ(at(0, 0)->getState(), State::Idle);
    EXPECT_TRUE(board().bottoms.empty());
}

TEST_F(Removal, TheScoreIsTheStepOrTheGivenValue) {
    const std::pair<int, int> cases[] = {{DeleteOptions::kStepScore, 15}, {0, 0}, {30, 30}};
    for (auto [score, expected] : cases) {
        build("r");
        controller().pieceScoreStep = 15;
        DeleteOptions o;
        o.score = score;
        board().deleteBoxSprite(at(0, 0), o);
        EXPECT_EQ(controller().score, expected) << score;
    }
}

TEST_F(Removal, APieceWithATargetSlidesIntoItIn02sThenGoes) {
    build("r g b");
    eng::Ptr<BoxSprite> piece(at(0, 2));
    DeleteOptions o;
    o.target = 0 * Board::kSize + 0;
    o.groupId = 7;
    board().deleteBoxSprite(piece.get(), o);
    EXPECT_EQ(piece->groupId, 7u);
    EXPECT_EQ(board().runningMarkers().count(Board::kRunMoveTo), 1u);
    run(0.1f);
    EXPECT_TRUE(onBoard(piece.get()));
    EXPECT_GT(piece->getPositionX(), BoxSprite::cellCentre(0, 0).x);
    run(0.15f);
    EXPECT_FALSE(onBoard(piece.get()));
    EXPECT_FALSE(board().isRunning());
}

TEST_F(Removal, AButterflyRemovedWithAModeFliesOffAndCountsADelay) {
    build(". r");
    eng::Ptr<BoxSprite> butterfly(boardtest::addColourPiece(board(), kind::Butterfly, 0, 0));
    DeleteOptions o;
    o.mode = 2;
    board().deleteBoxSprite(butterfly.get(), o);
    EXPECT_FALSE(onBoard(butterfly.get()));
    EXPECT_EQ(board().butterflyWaits(butterfly.get()), 2) << "its own wait and the delay";
    EXPECT_EQ(board().runningMarkers().count(Board::kRunDestroyButterfly), 1u);
    run(0.5f);
    EXPECT_FALSE(board().isRunning());
}

TEST_F(Removal, ARemovedStripeFires002sLaterFromItsCell) {
    build("g\nb\nVr");
    board().deleteBoxSprite(at(0, 0), DeleteOptions{});
    EXPECT_EQ(board().runningMarkers().count(Board::kRunSpecialItem), 1u);
    EXPECT_EQ(area(board(), 3, 1), normalised("g\nb\n."));
    run(0.3f);
    EXPECT_EQ(area(board(), 3, 1), normalised(".\n.\n."));
    EXPECT_FALSE(board().isRunning());

    // Without fire it only goes.
    build("g\nb\nVr");
    DeleteOptions quiet;
    quiet.fire = false;
    board().deleteBoxSprite(at(0, 0), quiet);
    run(0.3f);
    EXPECT_EQ(area(board(), 3, 1), normalised("g\nb\n."));
}

TEST_F(Removal, APieceThatHasGoneIsNeitherRemovedNorFiredAgain) {
    build("g\nb\nVr");
    controller().pieceScoreStep = 10;
    eng::Ptr<BoxSprite> stripe(at(0, 0));
    board().deleteBoxSprite(stripe.get());
    board().deleteBoxSprite(stripe.get());
    EXPECT_EQ(board().runningMarkers().at(Board::kRunSpecialItem), 1);
}

TEST_F(Removal, ARemovedColourBombFiresAtItsLastCellThoughItIsGone) {
    boardtest::LevelText level("r g r\n* r g");
    level.colours = {kind::Red};
    build(level);
    board().deleteBoxSprite(at(0, 0), DeleteOptions{});
    EXPECT_EQ(at(0, 0), nullptr);
    run(1.1f);
    int struck = 0;
    for (const auto& p : board().pieces)
        struck += p->getState() == BoxSprite::State::Removing;
    EXPECT_EQ(struck, 3) << "the three reds wait for the burst";
    run(1.0f);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_NE(at(1, 1), nullptr);
}

} // namespace
