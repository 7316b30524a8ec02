#pragma once
// Helpers of the rule tests: board objects whose families are not built yet stand in as plain pieces of their
// kind, and a board's bottom-left corner is written back as text.

#include "TextBoard.h"

#include "Classes/board/ColorBoxSprite.h"

#include <sstream>

namespace boardtest {

// An object of kind k on the cell, in the list and layer of its job: a cover (tops), a floor (bottoms), a piece.
template <class T = BoxSprite>
BoxSprite* addObject(Board& board, Board::Pieces& list, Board::ZOrder layer, CandyAndTargetID k, int row, int column) {
    T* made = eng::createAutoreleased<T>();
    made->initWithType(k);
    made->setBoard(&board);
    made->setPos(row, column);
    list.emplace_back(made);
    board.getLayer(layer)->addChild(made);
    return made;
}
// A cover or floor that simply goes when hit (their families decide more).
class PlainObject : public BoxSprite {
public:
    void destroy() override {
        if (Board* b = getBoard())
            b->removeCandy(this);
    }
};
inline BoxSprite* addCover(Board& board, CandyAndTargetID k, int row, int column) {
    return addObject<PlainObject>(board, board.tops, Board::ZOrder::Tops, k, row, column);
}
inline BoxSprite* addFloor(Board& board, CandyAndTargetID k, int row, int column) {
    return addObject<PlainObject>(board, board.bottoms, Board::ZOrder::Bottoms, k, row, column);
}
// A colour-bearing piece of any kind (an easter egg, a butterfly) that behaves as a plain colour piece.
inline BoxSprite* addColourPiece(Board& board, CandyAndTargetID k, int row, int column) {
    return addObject<ColorBoxSprite>(board, board.pieces, Board::ZOrder::Pieces, k, row, column);
}

// The pieces of the bottom-left rows x columns of the board, as the text that built it writes them.
inline std::string area(const Board& board, int rows, int columns) {
    std::istringstream in(render(board));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::string out;
    for (int r = Board::kSize - rows; r < Board::kSize; ++r) {
        std::istringstream cells(lines[r]);
        std::string w, row;
        for (int c = 0; c < columns && cells >> w; ++c)
            row += (c ? " " : "") + w;
        out += row + "\n";
    }
    return out;
}

// The text's own rows, one space between words, as `area` writes them.
inline std::string normalised(const std::string& text) {
    std::string out;
    for (const auto& row : words(text)) {
        for (std::size_t i = 0; i < row.size(); ++i)
            out += (i ? " " : "") + row[i];
        out += "\n";
    }
    return out;
}

inline int rowsOf(const std::string& text) {
    return static_cast<int>(words(text).size());
}
inline int columnsOf(const std::string& text) {
    return static_cast<int>(words(text).front().size());
}

} // namespace boardtest
