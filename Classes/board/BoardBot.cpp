/*
 * Plays levels by ticking the director itself and reports the first broken rule as text. A move
 * makes sure a level is running, draws one of the board's possible swaps, ticks until the board is
 * at rest and then runs the checks; an empty string means success at each step. One seeded
 * generator supplies both the level seeds and the choice of moves, so the number and order of
 * draws from it must not change if a seed is to replay the same game. The level seed and the
 * counters go into the fault text, so that a failure can be found again.
 */
#include "Classes/board/BoardBot.h"

#include "Classes/board/DeskLampBoxSprite.h"
#include "Classes/board/RandomLevel.h"

#include "engine/core/Random.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace {

// The cast cuts off any part of a tick, so both waits count whole ticks.
constexpr long kRestLimitTicks = static_cast<long>(BoardBot::kRestLimitSeconds / eng::Director::kTickSeconds);

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    // Folds in the eight bytes of v, lowest first, multiplying after each one. A zero byte
    // therefore still moves the digest on, and order matters: adding 1 then 2 differs from adding
    // 2 then 1.
    void add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
};

std::string pieceText(const Board& board) {
    std::string out;
    // The highest row is printed first, so row 0 is the bottom line. Each cell takes four columns:
    // kind 20 prints as two spaces and 20, an empty cell as a dot, a place without a cell as #.
    for (int row = Board::kSize - 1; row >= 0; --row) {
        for (int column = 0; column < Board::kSize; ++column) {
            const CellInfo* cell = board.getCellInfo(row, column);
            const BoxSprite* piece = board.getCandy(row, column, true);
            std::string word = !cell || cell->noCell ? "#" : piece ? std::to_string(piece->getType()) : ".";
            out += fmt::format("{:>4}", word);
        }
        out += "\n";
    }
    return out;
}

} // namespace

// An empty maker is replaced here, so startLevel can call make_ without testing it.
BoardBot::BoardBot(uint32_t seed, LevelMaker make)
    : random_(seed), make_(make ? std::move(make) : LevelMaker(game::RandomLevel::make)) {}

BoardBot::~BoardBot() = default;

std::string BoardBot::startLevel() {
    // The old level is destroyed before the new one is built; assigning over it would keep both
    // alive for a moment.
    controller_.reset();
    levelSeed_ = static_cast<uint32_t>(random_());
    ++levels_;
    // The effects that draw from the process-wide generator (sounds) start from the level's seed too.
    eng::random::srand48(static_cast<long>(levelSeed_));
    // The mask clears the top bit so that the seed fits a non-negative int: 0x80000005 becomes 5.
    // The maker still gets the full seed.
    controller_ = std::make_unique<LevelController>(make_(levelSeed_), static_cast<int>(levelSeed_ & 0x7fffffff));
    if (!controller_->cannotStart().empty())
        return describe(controller_->cannotStart());
    controller_->startLevel();
    controller_->showOpening(nullptr);
    if (!waitForRest())
        return describe("the opening did not come to rest");
    return checkRest();
}

std::string BoardBot::playMove() {
    if (!controller_ || controller_->finished || !board())
        if (std::string fault = startLevel(); !fault.empty())
            return fault;
    std::vector<Board::Pair> moves = board()->possibleSwaps();
    if (moves.empty()) {
        // The no-move test waits a while after a combination; then the board reshuffles, or fails the level after
        // twenty reshuffles in vain.
        if (!waitForMove(moves))
            return describe("a board at rest has no move for 30 s and the level goes on");
        // After a successful wait, an empty list means that the level finished meanwhile, so the
        // nested call starts the next level and plays its first move.
        if (moves.empty())
            return playMove();
    }
    // Two draws per move: one for the pair, one for which of its pieces is handed over first.
    auto [a, b] = moves[random_() % moves.size()];
    if (random_() % 2)
        std::swap(a, b);
    // Written down before the swap, since afterwards the two pieces may have moved or be gone.
    std::string move = fmt::format("({}, {}) with ({}, {})", a->getRow(), a->getCol(), b->getRow(), b->getCol());
    if (board()->trySwapItem(a, b) != 1)
        return describe("the possible swap " + move + " was refused");
    // Counted only once the swap is accepted, so the report of a refused swap shows the number of
    // moves before it.
    ++moves_;
    if (!waitForRest())
        return describe("no rest within 30 s after " + move);
    std::string fault = checkRest();
    return fault.empty() ? fault : fault + "\nafter " + move;
}

bool BoardBot::waitForRest() {
    eng::Director& director = eng::Director::getInstance();
    for (long n = 0; n < kRestLimitTicks; ++n) {
        // Ticks before it tests, so a swap or an opening just begun gets at least one tick before
        // the board can pass as at rest.
        director.tick();
        ++ticks_;
        if (atRest())
            return true;
    }
    return false;
}

bool BoardBot::waitForMove(std::vector<Board::Pair>& moves) {
    eng::Director& director = eng::Director::getInstance();
    for (long n = 0; n < kRestLimitTicks; ++n) {
        director.tick();
        ++ticks_;
        if (controller_->finished)
            return true;
        // The list is refilled at each rest and a non-empty one ends the wait, so moves is still
        // empty when the level finishes first.
        if (atRest() && !(moves = board()->possibleSwaps()).empty())
            return checkRest().empty();
    }
    return false;
}

bool BoardBot::atRest() const {
    const Board* b = board();
    // A board whose end-of-move phases are still to run is not at rest, the next phase may move pieces again;
    // once the level is over they never run. Energy the explorer has not walked yet starts her walk on the next idle
    // frame, so it is not rest either.
    bool phasesDone = controller_->finished || (!b->endOfMove && b->phaseQueue.empty() && b->exploreEnergy == 0);
    return b && controller_->settled && !controller_->delaying && !controller_->betweenBoards && !b->isRunning() &&
           b->delayedRemovals().empty() && b->getBoardState() == BoxSprite::State::Idle && phasesDone;
}

std::string BoardBot::checkRest() const {
    Board* b = board();
    std::map<std::pair<int, int>, int> perCell;
    for (const auto& piece : b->pieces)
        if (++perCell[{piece->getRow(), piece->getCol()}] > 1)
            return describe(fmt::format("two pieces in ({}, {})", piece->getRow(), piece->getCol()));
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            const CellInfo* cell = b->getCellInfo(row, column);
            // Only a cell with a generator or a primary fall source can be refilled; an empty cell
            // without either is no fault.
            bool fed = cell && !cell->noCell && (cell->generator || !cell->fallSources.primary.empty());
            if (fed && cell->canPenetrate() && !b->getCandy(row, column, true))
                return describe(fmt::format("a hole at ({}, {}) that a fall could fill", row, column));
        }
    if (b->hasMatch())
        return describe("a run is left standing");
    // A lamp the board no longer lists never goes, and its goal is lost.
    for (const auto& piece : b->pieces)
        if (piece->getType() == kind::DeskLamp &&
            std::find(b->deskLamps.begin(), b->deskLamps.end(), piece.get()) == b->deskLamps.end())
            return describe(fmt::format("the desk lamp at ({}, {}) is forgotten", piece->getRow(), piece->getCol()));
    return {};
}

std::string BoardBot::describe(const std::string& fault) const {
    std::string where = fmt::format("level seed {}, level {}, move {}", levelSeed_, levels_, moves_);
    std::string text = fault + " (" + where + ")\n";
    const Board* b = board();
    if (!b)
        return text;
    // What keeps the board busy, when something does.
    for (const auto& [name, count] : b->runningMarkers())
        text += fmt::format("marker \"{}\" x{}\n", name, count);
    for (const Board::Pieces* list : {&b->pieces, &b->bottoms, &b->tops})
        for (const auto& p : *list)
            if (p->getState() != BoxSprite::State::Idle)
                text += fmt::format("kind {} at ({}, {}) in state {}\n", p->getType(), p->getRow(), p->getCol(),
                                    static_cast<int>(p->getState()));
    // A piece held by a cover is reached through that cover and reported at the cover's cell.
    for (const auto& t : b->tops)
        if (const BoxSprite* held = t->getSlotCandy(); held && held->getState() != BoxSprite::State::Idle)
            text += fmt::format("kind {} held at ({}, {}) in state {}\n", held->getType(), t->getRow(), t->getCol(),
                                static_cast<int>(held->getState()));
    if (controller_ && !(controller_->settled && !controller_->delaying && !controller_->betweenBoards))
        text += fmt::format("controller: settled {}, delaying {}, between boards {}\n", controller_->settled,
                            controller_->delaying, controller_->betweenBoards);
    if (!b->delayedRemovals().empty())
        text += fmt::format("{} removals still playing\n", b->delayedRemovals().size());
    return text + pieceText(*b);
}

uint64_t BoardBot::boardHash() const {
    Fnv f;
    // Pieces go in by list order, so equal boards whose lists are ordered differently give
    // different digests. Piece states are left out, and of each goal only the collected count goes
    // in.
    if (const Board* b = board())
        for (const Board::Pieces* list : {&b->pieces, &b->bottoms, &b->tops})
            for (const auto& p : *list) {
                f.add(p->getType());
                f.add(p->getRow());
                f.add(p->getCol());
            }
    if (controller_) {
        f.add(controller_->score);
        f.add(controller_->moves);
        for (const Target& t : controller_->goals)
            f.add(t.collected);
    }
    return f.h;
}
