#pragma once
// Which class, layer and z-order each kind gets, as one table per board factory. A kind outside every row of its
// factory makes nothing. Rows are tested in order, as the board's factories always did.
//
// A row whose class is not built yet has no `make`; it still names its class, so the table is the list of what
// is missing, and the factory makes nothing for it until the class and its row's registration are filled in.

#include "Classes/board/CandyKind.h"

#include <string_view>
#include <vector>

class Board;
class BoxSprite;

class PieceFactory {
public:
    enum class Layer : int32_t { Piece = 0, Bottom = 1, Top = 2, Portal = 3 };

    struct Row {
        CandyAndTargetID first;
        CandyAndTargetID last;
        std::string_view className;
        int z;
        // Creates and initialises the object with its kind; the initialiser's answer does not matter, an object
        // without a look is still placed.
        BoxSprite* (*make)(CandyAndTargetID kind);
        // What the board keeps of the new object: its family list, flags, counters. Null: nothing.
        void (*enrol)(Board& board, BoxSprite& made);
        // Runs before the object is made (the golden floor refreshes the goal display first).
        void (*before)(Board& board);
    };

    // The first row of the layer's table that holds the kind; null when none does.
    static const Row* find(Layer layer, CandyAndTargetID kind);
    static const std::vector<Row>& table(Layer layer);
};
