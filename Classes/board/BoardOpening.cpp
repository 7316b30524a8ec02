// How a board fades in when its level starts and out when it ends. The fades spread from one cell outward by distance;
// the level controller waits for the durations these return.
#include "Classes/board/Board.h"

#include "engine/action/Actions.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Seconds of delay for each cell of distance from the origin; the fade times below are the same
// for all pieces. The closing runs at half the opening's step.
constexpr float kOpeningStep = 0.1f;
constexpr float kOpeningFade = 0.45f;
constexpr float kClosingStep = 0.05f;
constexpr float kClosingFade = 0.3f;
constexpr long kCorners = 4;

struct CellPoint {
    float row;
    float column;
};

float distance(CellPoint a, CellPoint b) {
    return std::hypot(a.row - b.row, a.column - b.column);
}

// Calls fn on every bottom, piece and top, then on the pieces among the children of layers 11 and 6.
void forEachFaded(Board& board, const std::function<void(BoxSprite*)>& fn) {
    // Copies hold references and keep the loop valid even if fn changes the board's lists.
    for (Board::Pieces* list : {&board.bottoms, &board.pieces, &board.tops}) {
        Board::Pieces copy = *list;
        for (auto& p : copy)
            fn(p.get());
    }
    for (Board::ZOrder layer : {Board::ZOrder::Portals, Board::ZOrder::Faded})
        if (eng::Node* node = board.getLayer(layer)) {
            std::vector<eng::Ptr<eng::Node>> children(node->getChildren().begin(), node->getChildren().end());
            for (auto& child : children)
                if (auto* p = dynamic_cast<BoxSprite*>(child.get()))
                    fn(p);
        }
}

// Picks where the closing starts. A square area uses its centre or, half the time, a random
// corner; a longer one uses the middle of one of its two short edges. With rows 0 to 6 and columns
// 1 to 5, height 6 exceeds width 4, so the origin is row 0 or row 6 at column 3.
CellPoint closingOrigin(const Board& b) {
    int height = b.maxRow - b.minRow;
    int width = b.maxColumn - b.minColumn;
    float centreRow = (b.maxRow + b.minRow) / 2.0f;
    float centreColumn = (b.maxColumn + b.minColumn) / 2.0f;
    auto row = [](int r) { return static_cast<float>(r); };
    bool odd = eng::random::lrand48() % 2 != 0;
    if (width == height) {
        if (!odd)
            return {centreRow, centreColumn};
        switch (eng::random::lrand48() % kCorners) {
        case 0: return {row(b.minRow), row(b.minColumn)};
        case 1: return {row(b.maxRow), row(b.minColumn)};
        case 2: return {row(b.minRow), row(b.maxColumn)};
        default: return {row(b.maxRow), row(b.maxColumn)};
        }
    }
    if (height > width)
        return {row(odd ? b.minRow : b.maxRow), centreColumn};
    return {centreRow, row(odd ? b.minColumn : b.maxColumn)};
}

} // namespace

void Board::hideAll() {
    // The fade-in of showOpening brings the pieces back from this zero opacity, so this has to
    // come before it.
    forEachFaded(*this, [](BoxSprite* p) { p->setOpacity(0); });
}

float Board::showOpening() {
    // Called for its side effect: it refreshes the row and column limits from which the centre is
    // worked out. The offset it returns is not needed.
    getBoardOffsetPos();
    CellPoint centre{(maxRow + minRow) / 2.0f, (maxColumn + minColumn) / 2.0f};
    float longest = 0;
    forEachFaded(*this, [&](BoxSprite* p) {
        // A piece three rows and four columns from the centre is 5 cells away, so it waits 0.5
        // seconds and is fully shown at 0.95.
        float delay =
            kOpeningStep * distance({static_cast<float>(p->getRow()), static_cast<float>(p->getCol())}, centre);
        longest = std::max(longest, delay);
        p->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(kOpeningFade)));
    });
    // The moment the farthest piece has finished its fade; 0.45 seconds if there was nothing to
    // fade.
    return longest + kOpeningFade;
}

float Board::showClosing() {
    getBoardOffsetPos();
    CellPoint origin = closingOrigin(*this);
    float longest = 0;
    auto fadeOut = [&](eng::Node* node, CellPoint at) {
        float delay = kClosingStep * distance(at, origin);
        longest = std::max(longest, delay);
        node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeOut::create(kClosingFade),
                                              eng::Hide::create()));
    };
    forEachFaded(*this, [&](BoxSprite* p) {
        // Lets the piece's children, such as a running animation, fade along with it.
        p->setCascadeOpacityEnabled(true);
        fadeOut(p, {static_cast<float>(p->getRow()), static_cast<float>(p->getCol())});
    });
    // A decoration's point carries its row in x and its column in y, matching CellPoint's order.
    for (auto& [node, at] : decorations())
        fadeOut(node, {at.x, at.y});
    // The board node itself starts its fade together with the farthest item, so both end at the
    // returned time. Starting it earlier would cut the spread short.
    runAction(eng::Sequence::create(eng::DelayTime::create(longest), eng::FadeOut::create(kClosingFade),
                                    eng::Hide::create()));
    return longest + kClosingFade;
}
