// The random start pieces of a board: every open cell gets a colour of the level such that no run stands when the
// level begins. The colours are drawn from the level's generator in a fixed order, so a seed gives one start board.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

// A level whose fixed pieces already form a run, or whose colours cannot fill it without one, would redraw for
// ever; after this many restarts the last drawing stands.
constexpr int kMaxRestarts = 100;
// Backtracking steps allowed per restart before it counts as given up.
constexpr int kMaxStepsPerRestart = 100 * Board::kCells;

// One cell waiting for its colour: the colour chosen (0 none yet), the colours it has not tried, its stand-in piece.
struct Placeholder {
    int row = 0, column = 0;
    CandyAndTargetID colour = 0;
    std::vector<int32_t> candidates;
    BoxSprite* piece = nullptr;
};

} // namespace

void LevelController::fillRandBoard(Board* board) {
    if (!board)
        return;
    std::vector<Placeholder> records;
    for (int i = 0; i < Board::kCells; ++i) {
        int row = i / Board::kSize, column = i % Board::kSize;
        const CellInfo* cell = board->getCellInfo(row, column);
        if (!cell || cell->noCell || board->getCandy(row, column, false) || cell->covers[0] == kind::Charger ||
            cell->candy == kind::EmptyStart)
            continue;
        if (kind::isTreasureBox(cell->covers[0])) {
            BoxSprite* box = board->getTop(row, column).first;
            if (box && !box->hasSlotCandy())
                if (BoxSprite* held = board->createBoxSprite(level_->getRandNormalColorId(random))) {
                    held->setPos(row, column);
                    box->pushToSlot(held);
                }
            continue;
        }
        BoxSprite* stand = board->createBoxSprite(kind::Red);
        if (!stand)
            continue;
        stand->setPos(row, column);
        records.push_back({row, column, 0, {}, stand});
    }
    if (records.empty())
        return;

    const std::vector<int32_t> colours = level_->colors();
    for (auto& r : records) {
        r.candidates = colours;
        r.piece->initWithType(0);
    }
    auto setColour = [](Placeholder& r, CandyAndTargetID c) {
        r.colour = c;
        r.piece->initWithType(c);
    };

    for (int restart = 0;; ++restart) {
        int n = 0, steps = 0;
        const int count = static_cast<int>(records.size());
        while (n < count && steps++ < kMaxStepsPerRestart) {
            Placeholder& r = records[static_cast<std::size_t>(n)];
            if (r.colour != 0) {
                ++n;
                continue;
            }
            bool placed = false;
            while (!r.candidates.empty()) {
                auto it = random.random(r.candidates.begin(), r.candidates.end());
                CandyAndTargetID c = *it;
                r.candidates.erase(it);
                setColour(r, c);
                if (!board->hasMatch(r.row, r.column, 0)) {
                    placed = true;
                    break;
                }
                // The stand-in keeps the colour just tried.
                r.colour = 0;
            }
            if (placed) {
                ++n;
                continue;
            }
            r.candidates = colours;
            if (n == 0)
                break;
            --n;
            records[static_cast<std::size_t>(n)].colour = 0;
        }
        if (!board->hasMatch())
            break;
        if (restart + 1 >= kMaxRestarts) {
            eng::log::error("level {}: the start pieces still hold a run after {} restarts", level_->levelId,
                            kMaxRestarts);
            break;
        }
        auto last = std::find_if(records.rbegin(), records.rend(), [](const Placeholder& r) { return r.colour != 0; });
        if (last != records.rend())
            last->colour = 0;
    }

    for (auto& r : records) {
        board->removeCandy(r.piece);
        // Colour 0 is left only when the drawing gave up on the first cell: a random colour of the level.
        if (BoxSprite* piece = board->createBoxSprite(r.colour))
            piece->setPos(r.row, r.column);
    }
}
