// Building a board from its cells, and the small queries the rules share.
#include "TextBoard.h"

#include "Classes/board/RunningMarker.h"

#include <algorithm>
#include <map>

namespace {

using boardtest::BoardTest;
using State = BoxSprite::State;

// A bare piece of any kind, for the lists whose families are not built here.
BoxSprite* bare(Board& board, Board::Pieces& list, CandyAndTargetID k, int row, int column) {
    // The piece goes to the end of the given list, and the tests of list order rely on that. Its
    // node hangs under the Pieces layer whichever list is passed, so these pieces suit checks on
    // the lists, not on the layers.
    auto* p = eng::createAutoreleased<BoxSprite>();
    p->initWithType(k);
    p->setBoard(&board);
    p->setPos(row, column);
    list.emplace_back(p);
    board.getLayer(Board::ZOrder::Pieces)->addChild(p);
    return p;
}

// Names of the decorations in a layer, by the cell they were drawn for.
std::multimap<std::pair<int, int>, std::string> drawn(const Board& board, Board::ZOrder layer) {
    // A multimap, because one cell can own several decorations, as the rim does. The key is row
    // then column, read from the recorded cell's x and y.
    std::multimap<std::pair<int, int>, std::string> out;
    for (const auto& [node, cell] : board.decorations())
        if (node->getParent() == board.getLayer(layer))
            out.emplace(std::pair{static_cast<int>(cell.x), static_cast<int>(cell.y)}, node->getName());
    return out;
}

class BoardSetup : public BoardTest {};

TEST_F(BoardSetup, PiecesComeFromTheCellsAndTheTextReadsBack) {
    const std::string text = "r  Vb #\n"
                             "*  .  11\n"
                             "30 Hp Bg\n";
    build(text);
    // The text sits in the bottom-left corner of a nine by nine board, so six rows of no-cells
    // come first. Each is nine marks, eight spaces and a line break, 18 characters, which the
    // substr skips.
    EXPECT_EQ(boardtest::render(board()).substr(6 * 18), "r Vb # # # # # # #\n"
                                                         "* . 11 # # # # # #\n"
                                                         "30 Hp Bg # # # # # #\n");
    EXPECT_EQ(at(0, 0)->getPosition(), BoxSprite::cellCentre(0, 0));
    // Nine cells are written, but the no-cell and the empty cell hold no piece, which leaves
    // seven.
    EXPECT_EQ(board().pieces.size(), 7u);
}

TEST_F(BoardSetup, TilesFormACheckerboardThatRunsOnAcrossNoCells) {
    build("r r r\n"
          "r # r\n"
          "r r r");
    auto tiles = drawn(board(), Board::ZOrder::Tiles);
    EXPECT_EQ(tiles.size(), 8u);
    const std::string light = "img/tile_center.png", dark = "img/tile_center_02.png";
    auto tileAt = [&](int row, int column) {
        auto it = tiles.find({row, column});
        return it == tiles.end() ? std::string("none") : it->second;
    };
    // The colours follow the parity of row * 9 + column: (0, 1) gives 1 and (1, 2) gives 11, both
    // dark, while (2, 2) gives 20, light. The hole at (1, 1) still takes up its number, 10,
    // without getting a tile.
    EXPECT_EQ(tileAt(0, 0), light);
    EXPECT_EQ(tileAt(0, 1), dark);
    EXPECT_EQ(tileAt(1, 0), dark) << "nine cells to a row: the next row starts on the other colour";
    EXPECT_EQ(tileAt(1, 1), "none");
    EXPECT_EQ(tileAt(1, 2), dark);
    EXPECT_EQ(tileAt(2, 2), light);
}

TEST_F(BoardSetup, ABoardOfTwoRealCellsIsInactive) {
    EXPECT_FALSE(build("r r").active);
    EXPECT_TRUE(build("r r r").active);
}

TEST_F(BoardSetup, ExitCellsGetTheCollectionMarkEvenAsNoCells) {
    // The third cell has no exit mark and must get no decoration, so the count of two also rules
    // out marking every cell.
    build(".+x #+x .");
    auto marks = drawn(board(), Board::ZOrder::CollectMarks);
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.count({0, 0}), 1u);
    EXPECT_EQ(marks.count({0, 1}), 1u);
}

TEST_F(BoardSetup, ALoneCellGetsFourOuterCornersAndNoHalfEdges) {
    build("# # #\n# r #\n# # #");
    auto rim = drawn(board(), Board::ZOrder::Rim);
    EXPECT_EQ(rim.size(), 12u);
    std::map<std::string, int> names;
    for (const auto& [cell, name] : rim) {
        // All the pieces are filed under the real cell they surround, none under its empty
        // neighbours.
        EXPECT_EQ(cell, std::pair(1, 1));
        ++names[name];
    }
    EXPECT_EQ(names, (std::map<std::string, int>{
                         {"img/1.png", 2}, {"img/2.png", 4}, {"img/3.png", 2}, {"img/4.png", 2}, {"img/5.png", 2}}));
}

TEST_F(BoardSetup, AnLShapeGetsAnInnerCornerInItsEmptyCell) {
    build("r #\n"
          "r r");
    auto rim = drawn(board(), Board::ZOrder::Rim);
    // Rows count from the bottom, so (1, 1) is the no-cell at the top right. The inner corner is
    // filed under that empty cell, unlike the outer rim of a lone cell.
    auto inner = rim.equal_range({1, 1});
    ASSERT_EQ(std::distance(inner.first, inner.second), 1);
    EXPECT_EQ(inner.first->second, "img/7.png");
}

TEST_F(BoardSetup, StraightBeltsGetShadowsOnlyWhereNoBeltContinues) {
    build(". . .\n"
          ". .+f297 .\n"
          ". .+f297 .");
    // The board draws the shadows as it is built.
    auto shadows = drawn(board(), Board::ZOrder::Bottoms);
    // The upper belt, in row 1, gets the only shadow; the lower one runs on into it and gets none.
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows.begin()->first, std::pair(1, 1));
    EXPECT_EQ(shadows.begin()->second, "img/conveyor_shadow_up.png");
}

TEST_F(BoardSetup, TopsAndBottomsPairByLayerAndTheLastInTheListWins) {
    build(". .");
    BoxSprite* stick = bare(board(), board().tops, 203, 0, 0);
    BoxSprite* mask = bare(board(), board().tops, 120, 0, 0);
    BoxSprite* laterMask = bare(board(), board().tops, 120, 0, 0);
    BoxSprite* wood = bare(board(), board().bottoms, 21, 0, 0);
    BoxSprite* ice = bare(board(), board().bottoms, 40, 0, 0);
    // The mask comes first in the pair and the stick second, although the stick was added earlier:
    // the kind picks the slot, and list order only settles which of the two masks fills it.
    EXPECT_EQ(board().getTop(0, 0), Board::Pair(laterMask, stick));
    EXPECT_EQ(board().getBottom(0, 0), Board::Pair(wood, ice));
    EXPECT_EQ(board().getTop(0, 1), Board::Pair(nullptr, nullptr));
    EXPECT_NE(mask, laterMask);
    // The count takes in both masks, including the one that getTop passes over.
    EXPECT_EQ(board().count(120), 2);
    board().removeCandy(mask);
    EXPECT_EQ(board().count(120), 1);
    EXPECT_EQ(mask->getParent(), nullptr);
}

TEST_F(BoardSetup, TheFirstPieceOfTheListIsTheCellsPiece) {
    build("r y");
    BoxSprite* first = at(0, 0);
    // Pieces resolve the opposite way to tops and bottoms: the earliest in the list holds the
    // cell, and a later one shows up only once the first is removed.
    BoxSprite* second = bare(board(), board().pieces, 5, 0, 0);
    EXPECT_EQ(at(0, 0), first);
    board().removeCandy(first);
    EXPECT_EQ(at(0, 0), second);
    EXPECT_EQ(board().getCandy(0, 5, true), nullptr);
}

TEST_F(BoardSetup, CellsOffTheBoardOrMissingGiveNothing) {
    build("r #");
    EXPECT_EQ(board().getCellInfo(-1, 0), nullptr);
    EXPECT_EQ(board().getCellInfo(0, 9), nullptr);
    // Cell (8, 8) was never written in the text, yet it has a cell info; only positions off the
    // board give null.
    EXPECT_NE(board().getCellInfo(8, 8), nullptr);
    // The Ptr owns the node, since the first call leaves it without a parent to hold it.
    eng::Ptr<eng::Node> node(eng::Node::create());
    board().addToLayerWithPos(node, 0, 1, Board::ZOrder::InFlight);
    EXPECT_EQ(node->getParent(), nullptr) << "a no-cell takes no node";
    board().addToLayerWithPos(node, 0, 0, Board::ZOrder::InFlight);
    EXPECT_EQ(node->getParent(), board().getLayer(Board::ZOrder::InFlight));
    EXPECT_EQ(node->getPosition(), BoxSprite::cellCentre(0, 0));
}

TEST_F(BoardSetup, TheBoardStateIsTheHighestPieceState) {
    build("r y g");
    EXPECT_EQ(board().getBoardState(), State::Idle);
    // Each step puts a higher state on a different piece, so the result must come from comparing
    // the pieces and not from the last one visited.
    at(0, 0)->setState(State::Moving);
    at(0, 1)->setState(State::Removing);
    EXPECT_EQ(board().getBoardState(), State::Removing);
    at(0, 2)->setState(State::Falling);
    EXPECT_EQ(board().getBoardState(), State::Falling) << "falling hides moving and removing";
    // Floors count as well: this one is only in the bottoms list, and its state outranks the
    // falling piece.
    bare(board(), board().bottoms, 40, 0, 0)->setState(State::AwaitingHit);
    EXPECT_EQ(board().getBoardState(), State::AwaitingHit);
}

TEST_F(BoardSetup, RunningMarkersCountAndVanishAtZero) {
    build("r");
    board().setRunning(false, "bomb");
    EXPECT_TRUE(board().runningMarkers().empty()) << "lowering a missing marker leaves no entry";
    // Raised twice and lowered once leaves a count of one, so the board is still running; the
    // second lowering brings it to zero.
    board().setRunning(true, "bomb");
    board().setRunning(true, "bomb");
    board().setRunning(false, "bomb");
    EXPECT_TRUE(board().isRunning());
    board().setRunning(false, "bomb");
    EXPECT_FALSE(board().isRunning());
    {
        // Both handles stand for a single raise, so dropping one of them keeps the count at 1.
        auto shared = RunningMarker::shared(&board(), Board::kRunMoveTo);
        auto copy = shared;
        shared.reset();
        EXPECT_EQ(board().runningMarkers().at(Board::kRunMoveTo), 1);
        // Only the first release lowers the count. The second call, and the handle's end at the
        // close of the block, must leave it alone, or a marker raised by someone else under the
        // same name would be lost.
        copy->release();
        copy->release();
        EXPECT_FALSE(board().isRunning());
    }
    EXPECT_FALSE(board().isRunning()) << "a released marker is not lowered twice";
}

struct OffsetCase {
    const char* board;
    eng::Vec2 offset;
};

TEST_F(BoardSetup, TheOffsetCentresTheRealCells) {
    const std::string full = "r r r r r r r r r\n";
    // A cell is 76 units wide and the middle of the board is cell 4. A lone piece in cell 0
    // therefore moves by 4 cells, and a three by three block, whose middle is cell 1, by 3.
    const OffsetCase cases[] = {
        {"r", {4 * 76, 4 * 76}},
        {"r r r\nr r r\nr r r", {3 * 76, 3 * 76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        build(c.board);
        EXPECT_EQ(board().getBoardOffsetPos(), c.offset);
    }
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += full;
    build(nine);
    EXPECT_EQ(board().getBoardOffsetPos(), eng::Vec2(0, 0));
}

TEST_F(BoardSetup, ATouchFindsThePieceUnderThePoint) {
    build("r y\n. g");
    EXPECT_EQ(board().touchAt(board().convertToWorldSpace(BoxSprite::cellCentre(1, 1))), game::Location(1, 1, 0));
    // cellCentre takes row then column, while the Location that comes back holds column then row,
    // so row 1, column 0 reads as (0, 1, 0). The touch box reaches 36 units from the centre, and
    // 30 is within it on both axes.
    EXPECT_EQ(board().touchAt(board().convertToWorldSpace(BoxSprite::cellCentre(1, 0) + eng::Vec2(30, 30))),
              game::Location(0, 1, 0))
        << "inside the 72-unit box";
    // At 37 units the point is past this box, and the neighbour's begins only at 76 - 36 = 40, so
    // it falls in the gap between them and hits neither.
    EXPECT_EQ(board().touchAt(board().convertToWorldSpace(BoxSprite::cellCentre(1, 0) + eng::Vec2(37, 0))),
              game::Location(-1, -1, 0))
        << "outside it";
    // A real cell without a piece answers like a miss.
    EXPECT_EQ(board().touchAt(board().convertToWorldSpace(BoxSprite::cellCentre(0, 0))), game::Location(-1, -1, 0));
}

} // namespace
