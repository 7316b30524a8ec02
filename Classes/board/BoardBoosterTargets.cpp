// Which pieces each in-level booster may target, and the marks that preview a booster on the board before the
// player confirms it. The marks live in the booster-preview layer, which `closePropUseRect` empties.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "engine/action/Actions.h"

#include <vector>

namespace {

// Answers yes or no for a booster pressed on a piece, and draws what the booster would hit. The
// canUse tests combine the piece's kind with the covers and floors recorded for its cell, and
// change nothing. The draw methods empty the preview layer first, then place marks through
// addMark, whose animations come from the general record. They do not call the canUse tests, so a
// caller has to ask those beforehand.
constexpr float kArrowLegTime = 1.0f;
constexpr uint8_t kArrowFadedOpacity = 50;
constexpr uint8_t kOpaque = 255;

const zorm::General* general() {
    auto* data = zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
    return data ? &data->getGeneralData() : nullptr;
}

// One mark of the general record on a cell of the preview layer; null when the record has no such animation.
zq::AniPlayer* addMark(Board& board, std::vector<int> zorm::General::*column, int row, int col) {
    const zorm::General* g = general();
    // The pointer to member picks which list of the general record supplies the animation, so one
    // helper serves the different marks.
    auto id = g ? PlayEffectLogic::animationOf(g->*column) : std::nullopt;
    zq::AniPlayer* mark = id ? zq::AniPlayer::create(*id) : nullptr;
    if (mark)
        board.addToLayerWithPos(mark, row, col, Board::ZOrder::BoosterPreview);
    return mark;
}

bool onFaceDownFlipFloor(const CellInfo* cell) {
    return cell && cell->floors[1] == kind::FlipFloorDown;
}

// Kinds the colour hammer can take: those that carry a colour.
bool colourable(CandyAndTargetID k) {
    return kind::isColourBearing(k);
}

} // namespace

// ---- targets

bool Board::canUseHammer(BoxSprite* piece) {
    if (!piece)
        return false;
    CandyAndTargetID k = piece->getType();
    // A lit lamp is refused; an unlit one goes on to the cover and floor tests below.
    if (k == kind::DeskLamp) {
        auto* lamp = dynamic_cast<DeskLampBoxSprite*>(piece);
        if (!lamp || lamp->isLit())
            return false;
    }
    // These kinds are refused before the cover is looked at, so even a treasure box over them does
    // not make them a target.
    if (k == kind::Infection || k == kind::ExploreGirl || k == kind::ExploreGift)
        return false;
    const CellInfo* cell = getCellInfo(piece->getRow(), piece->getCol());
    CandyAndTargetID cover = cell ? cell->covers[0] : 0;
    // This has to come before the next test: under a treasure box even a Treasure or ColourBomb
    // piece is accepted, while without the box both are refused.
    if (kind::isTreasureBox(cover))
        return true;
    if (k == kind::Treasure || k == kind::ColourBomb)
        return false;
    return cover != kind::Charger && !onFaceDownFlipFloor(cell);
}

// Tests the pressed piece alone; the other cells of its row and column have no say.
bool Board::canUseCross(BoxSprite* piece) {
    return canUseHammer(piece);
}

bool Board::canUseColor(BoxSprite* piece) {
    if (!piece)
        return false;
    CandyAndTargetID k = piece->getType();
    if (kind::isBattery(k))
        return false;
    for (CandyAndTargetID refused : {kind::Treasure, kind::ColourBomb, kind::Rock, kind::DeskLamp, kind::Infection,
                                     kind::Shell, kind::ExploreGirl, kind::ExploreGift})
        if (k == refused)
            return false;
    int row = piece->getRow(), column = piece->getCol();
    // The bounds are checked first, and a piece off the board ends up with a null cell, which is
    // refused below.
    const CellInfo* cell = inBoard(row, column) ? getCellInfo(row, column) : nullptr;
    if (!cell || cell->noCell || cell->covers[0] == kind::Charger || onFaceDownFlipFloor(cell))
        return false;
    return colourable(k) && cell->isMovable();
}

bool Board::canUseExchange(BoxSprite* piece) {
    if (!piece || !piece->isMovable())
        return false;
    const CellInfo* cell = getCellInfo(piece->getRow(), piece->getCol());
    if (!cell)
        return false;
    // The second cover slot may hold nothing but a border.
    if (cell->covers[1] != 0 && !kind::isBorder(cell->covers[1]))
        return false;
    // Covers are not made as objects on every board (a test's, one whose family is missing): the record decides.
    BoxSprite* cover = getTop(piece->getRow(), piece->getCol()).first;
    if (cover ? !cover->isMovable() : cell->covers[0] != 0)
        return false;
    return !onFaceDownFlipFloor(cell);
}

BoxSprite* Board::getExchangeDirectionBoxSprite(BoxSprite* piece, ExchangeDirection d) {
    if (!piece)
        return nullptr;
    int row = piece->getRow(), column = piece->getCol();
    // Rows count upwards: from (4, 4), Up leads to (5, 4) and Down to (3, 4), while Left leads to
    // (4, 3).
    switch (d) {
    case ExchangeDirection::Left: --column; break;
    case ExchangeDirection::Up: ++row; break;
    case ExchangeDirection::Right: ++column; break;
    case ExchangeDirection::Down: --row; break;
    }
    if (!inBoard(row, column))
        return nullptr;
    BoxSprite* other = getCandy(row, column, false);
    const CellInfo* cell = getCellInfo(row, column);
    if (!other || !other->isMovable() || !cell || !cell->isMovable())
        return nullptr;
    return other;
}

// ---- previews

void Board::drawSingleHammer(BoxSprite* piece) {
    // Emptying the layer before the null test means a null piece simply clears the preview, and a
    // second press replaces the first marks.
    closePropUseRect();
    if (!piece)
        return;
    addMark(*this, &zorm::General::targetMark, piece->getRow(), piece->getCol());
    addMark(*this, &zorm::General::hammerMark, piece->getRow(), piece->getCol());
}

void Board::drawCrossHammer(BoxSprite* piece) {
    closePropUseRect();
    if (!piece)
        return;
    int row = piece->getRow(), column = piece->getCol();
    for (int i = 0; i < kSize; ++i) {
        addMark(*this, &zorm::General::targetMark, row, i);
        // The row loop has already marked the crossing cell, so the column skips it. For a piece
        // at (2, 5) that leaves one target mark on (2, 5) and 2 * kSize - 1 in total.
        if (i != row)
            addMark(*this, &zorm::General::targetMark, i, column);
    }
    addMark(*this, &zorm::General::crossHammerMark, row, column);
}

void Board::drawOneColorHammer(BoxSprite* piece) {
    closePropUseRect();
    if (!piece)
        return;
    CandyColor colour = kind::colourOf(piece->getType());
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const BoxSprite* p = getCandy(row, column, false);
            const CellInfo* cell = getCellInfo(row, column);
            // The kind is checked before the colours are compared, so a piece that carries no
            // colour cannot match through whatever colourOf gives for it.
            if (!p || !cell || !colourable(p->getType()) || kind::colourOf(p->getType()) != colour)
                continue;
            // Matching pieces under a treasure box or charger, or on a face-down flip floor, get
            // no mark.
            if (kind::isTreasureBox(cell->covers[0]) || cell->covers[0] == kind::Charger || onFaceDownFlipFloor(cell))
                continue;
            addMark(*this, &zorm::General::targetMark, row, column);
        }
    addMark(*this, &zorm::General::colorHammerMark, piece->getRow(), piece->getCol());
}

void Board::drawExchangeItem(BoxSprite* piece) {
    // During a tutorial the method leaves before closePropUseRect, so marks already on the board
    // stay.
    if (BoardHost::current().isTutorialRunning())
        return;
    closePropUseRect();
    if (!piece)
        return;
    std::vector<BoxSprite*> found;
    for (auto d : {ExchangeDirection::Left, ExchangeDirection::Up, ExchangeDirection::Right, ExchangeDirection::Down})
        if (BoxSprite* other = getExchangeDirectionBoxSprite(piece, d)) {
            found.push_back(other);
            addMark(*this, &zorm::General::targetMark, other->getRow(), other->getCol());
        }
    if (found.empty())
        return;
    zq::AniPlayer* arrow = addMark(*this, &zorm::General::anim5, piece->getRow(), piece->getCol());
    if (!arrow)
        return;
    eng::Vec2 home = BoxSprite::cellCentre(piece->getRow(), piece->getCol());
    std::vector<eng::FiniteTimeAction*> legs;
    for (BoxSprite* other : found) {
        // The move and the fade run together: the arrow glides to the neighbour in 1 second while
        // its opacity falls to 50.
        legs.push_back(eng::Spawn::create(
            eng::MoveTo::create(kArrowLegTime, BoxSprite::cellCentre(other->getRow(), other->getCol())),
            eng::FadeTo::create(kArrowLegTime, kArrowFadedOpacity)));
        // The arrow jumps home and turns opaque again at once; without these two steps the next
        // leg would start faded and from the last neighbour's cell.
        legs.push_back(eng::Place::create(home));
        legs.push_back(eng::FadeTo::create(0, kOpaque));
    }
    // The loop has no end of its own, so the arrow keeps moving until the preview layer is
    // emptied. With two neighbours one round takes 2 seconds.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(legs)));
}

void Board::closePropUseRect() {
    if (eng::Node* layer = getLayer(ZOrder::BoosterPreview))
        layer->removeAllChildren();
}
