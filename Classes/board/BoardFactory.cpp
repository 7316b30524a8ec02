// The board's four factories, over the kind tables of PieceFactory.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PieceFactory.h"

#include "engine/core/Log.h"

namespace {

using Table = PieceFactory::Layer;

// The hooks have a fixed order: `before` runs while the new piece does not exist yet, and `enrol`
// runs last, when the piece already has its list entry, its layer and its board. A kind without a
// table row or a maker gives null before anything on the board has changed.
BoxSprite* makeOn(Board& board, Table table, CandyAndTargetID kind, Board::ZOrder layer, Board::Pieces* list) {
    const PieceFactory::Row* row = PieceFactory::find(table, kind);
    if (!row || !row->make)
        return nullptr;
    if (row->before)
        row->before(board);
    BoxSprite* made = row->make(kind);
    if (!made)
        return nullptr;
    if (list)
        list->emplace_back(made);
    board.getLayer(layer)->addChild(made, row->z);
    made->setBoard(&board);
    if (row->enrol)
        row->enrol(board, *made);
    return made;
}

} // namespace

BoxSprite* Board::createBoxSprite(CandyAndTargetID kind) {
    // The colour is drawn with the level controller's generator, not the engine's. Getting
    // RandomColour back means that there was no colour to draw, so no piece is made.
    if (kind == kind::RandomColour) {
        kind = controller_ ? controller_->getLevel().getRandNormalColorId(controller_->random) : 0;
        if (kind == kind::RandomColour) {
            eng::log::error("a random piece was asked for on a level with no colours");
            return nullptr;
        }
    }
    return makeOn(*this, Table::Piece, kind, ZOrder::Pieces, &pieces);
}

BoxSprite* Board::createBottomSprite(CandyAndTargetID kind) {
    return makeOn(*this, Table::Bottom, kind, ZOrder::Bottoms, &bottoms);
}

BoxSprite* Board::createTopSprite(CandyAndTargetID kind) {
    return makeOn(*this, Table::Top, kind, ZOrder::Tops, &tops);
}

BoxSprite* Board::createPortalSprite(CandyAndTargetID kind) {
    return makeOn(*this, Table::Portal, kind, ZOrder::Portals, nullptr);
}
