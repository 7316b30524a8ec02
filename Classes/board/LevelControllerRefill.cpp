// What the falling rules ask of the level controller: the cells and pieces of a position, where a cell hands its
// pieces on, the generator timers, landings, and the kind of every new piece.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

#include <algorithm>

namespace {

// A treasure follows the last one only after this many moves, and only while few are on the board.
constexpr int kMovesBetweenTreasures = 4;
constexpr int kTreasuresStillDropped = 2;

// Added to a plain colour, an offset gives the same colour in another family. This holds only
// while each family lists its colours in the same order as Red to Purple.
constexpr CandyAndTargetID kBallOffset = kind::ChangeColourBall - kind::Red;
constexpr CandyAndTargetID kExploreEnergyOffset = kind::ExploreEnergy - kind::Red;
constexpr CandyAndTargetID kButterflyOffset = kind::Butterfly - kind::Red;
constexpr int kPercent = 100;

// The first kinds of the colour families a spawn rule may name; such a rule counts and spawns the whole family.
bool isFamilyBase(CandyAndTargetID k) {
    return kind::in(k, kind::Red, kind::Purple) || kind::in(k, kind::VerticalStripe, kind::Bomb + 5) ||
           kind::inColours(k, kind::ChangeColourBall) || kind::inColours(k, kind::StepBomb) ||
           kind::inColours(k, kind::EasterEgg) || kind::isElf(k) || kind::isButterfly(k) || kind::isExploreEnergy(k);
}

// Counts upwards from id, so a rule has to name the first colour of its family. Butterfly gives
// kColourCount kinds from Butterfly on; a kind outside the families gives just itself.
std::vector<CandyAndTargetID> familyOf(CandyAndTargetID id) {
    std::vector<CandyAndTargetID> out{id};
    if (isFamilyBase(id))
        for (int i = 1; i < kind::kColourCount; ++i)
            out.push_back(id + i);
    return out;
}

} // namespace

// In a location x is the column, y the row and z the area, while the board's methods take the row
// first.
CellInfo* LevelController::getCell(const game::Location& at) const {
    Board* board = getBoard(at.z());
    return board ? board->getCellInfo(at.y(), at.x()) : nullptr;
}

BoxSprite* LevelController::getCandy(const game::Location& at) const {
    Board* board = getBoard(at.z());
    return board && Board::inBoard(at.y(), at.x()) ? board->getCandy(at.y(), at.x(), false) : nullptr;
}

BoxSprite* LevelController::getTop(const game::Location& at) const {
    Board* board = getBoard(at.z());
    return board && Board::inBoard(at.y(), at.x()) ? board->getTop(at.y(), at.x()).first : nullptr;
}

// A cell qualifies when it is movable itself and is either empty or holds a piece that can move.
bool LevelController::isCellPaveable(const CellInfo* cell) const {
    if (!cell || !cell->isMovable())
        return false;
    BoxSprite* piece = getCandy(cell->location);
    return !piece || piece->isMovable();
}

// Answers where a cell hands its pieces on by one kind of fall. The list is empty when that way
// does not exist for the cell, and targets outside the board are dropped.
std::vector<game::Location> LevelController::forward(const game::Location& at, game::TileFallType type) const {
    using game::Direction::offset;
    std::vector<game::Location> out;
    const CellInfo* cell = getCell(at);
    if (!cell)
        return out;
    auto keep = [&out](const game::Location& l) {
        if (Board::inBoard(l.y(), l.x()))
            out.push_back(l);
    };
    game::Direction::Type g = cell->direction();
    switch (type) {
    case game::TileFallType::Spawn:
        // A generator names its own cell as the target, because the new piece appears there.
        if (cell->generator)
            keep(at);
        break;
    case game::TileFallType::Link:
        if (cell->exitLink)
            keep(cell->portI());
        break;
    case game::TileFallType::Straight:
        if (g != game::Direction::NONE)
            keep(at + g);
        break;
    case game::TileFallType::Diagonal:
        // A cell without a direction has no sides. Otherwise up to two cells result, the -1 side
        // first.
        if (g != game::Direction::NONE) {
            keep(at + offset(g, -1));
            keep(at + offset(g, +1));
        }
        break;
    }
    return out;
}

// A nonzero k picks the neighbour on that side of the fall direction. Zero means the main way: the
// link's exit first, then the cell straight ahead, so a linked cell with a direction can give
// both.
std::vector<game::Location> LevelController::forward(const game::Location& at, int k) const {
    if (k != 0) {
        std::vector<game::Location> out;
        const CellInfo* cell = getCell(at);
        if (!cell || cell->direction() == game::Direction::NONE)
            return out;
        game::Location l = at + game::Direction::offset(cell->direction(), k);
        if (Board::inBoard(l.y(), l.x()))
            out.push_back(l);
        return out;
    }
    std::vector<game::Location> out = forward(at, game::TileFallType::Link);
    for (const auto& l : forward(at, game::TileFallType::Straight))
        out.push_back(l);
    return out;
}

// Joins the answers in the order of ks, so the caller sets the priority. A cell reached by two
// values appears twice.
std::vector<game::Location> LevelController::forward(const game::Location& at, std::initializer_list<int> ks) const {
    std::vector<game::Location> out;
    for (int k : ks)
        for (const auto& l : forward(at, k))
            out.push_back(l);
    return out;
}

// The current board comes first and the rest follow in level order. The search for duplicates is
// needed because the current board normally stands in orderMap as well.
std::vector<Board*> LevelController::fallboards() const {
    std::vector<Board*> out;
    if (Board* current = getCurrentBoard())
        out.push_back(current);
    for (int32_t area : level_->orderMap)
        if (Board* board = getBoard(area); board && std::find(out.begin(), out.end(), board) == out.end())
            out.push_back(board);
    return out;
}

// An idle piece with a path count above zero has come to rest since the last call. Resetting the
// count reports each landing once, and the loop runs on after the first hit so that no piece keeps
// an old count.
bool LevelController::fillReady() {
    bool landed = false;
    for (const auto& [area, board] : boards_)
        for (const auto& piece : board->pieces)
            if (piece->getState() == BoxSprite::State::Idle && piece->getPathCount() > 0) {
                piece->resetPathCount();
                landed = true;
            }
    return landed;
}

void LevelController::updateBoard(float dt) {
    for (int32_t area : level_->orderMap) {
        Board* board = getBoard(area);
        if (!board)
            continue;
        for (int i = 0; i < Board::kCells; ++i) {
            CellInfo* cell = board->getCellInfo(i / Board::kSize, i % Board::kSize);
            // A timer runs until it is just below zero and then stands still: 0.01 less a dt of
            // 0.02 leaves -0.01, which later calls do not change.
            if (cell && cell->generator && cell->generatorTimer >= 0.0f)
                cell->generatorTimer -= dt;
        }
    }
}

// Counts pieces by exact type, so a whole colour family has to be passed in as the list from
// familyOf.
int LevelController::countCandy(Board* board, const std::vector<CandyAndTargetID>& kinds) const {
    if (!board)
        return 0;
    return static_cast<int>(std::count_if(board->pieces.begin(), board->pieces.end(), [&](const auto& p) {
        return std::find(kinds.begin(), kinds.end(), p->getType()) != kinds.end();
    }));
}

int LevelController::countCandy(Board* board, std::initializer_list<CandyAndTargetID> kinds) const {
    return countCandy(board, std::vector<CandyAndTargetID>(kinds));
}

bool LevelController::existCandy(BoxSprite* piece, std::initializer_list<CandyAndTargetID> kinds) const {
    return piece && std::find(kinds.begin(), kinds.end(), piece->getType()) != kinds.end();
}

int LevelController::getTreasureCountInScreen() const {
    return countCandy(getCurrentBoard(), {kind::Treasure});
}

// With a quota of 3, an empty board gets a treasure at once, one or two on the board need at least
// five moves since the last, and three allow none. The quota is compared with the treasures on the
// current board.
bool LevelController::checkDropTreasure() {
    if (!level_->treasureGoal)
        return false;
    int n = getTreasureCountInScreen();
    return n < dropQuota[kind::Treasure] &&
           (n == 0 || (n <= kTreasuresStillDropped && movesSinceTreasure > kMovesBetweenTreasures));
}

// A true answer uses up the round's permission, so ask only when a butterfly will be spawned. A
// cap of 0 turns butterflies off.
bool LevelController::checkDropButterfly() {
    Board* board = getCurrentBoard();
    if (level_->butterflyCap == 0 || !board)
        return false;
    int n = countCandy(board, familyOf(kind::Butterfly));
    if (n < level_->butterflyCap && board->isEnableCreateButterflyByRound()) {
        board->setEnableCreateButterflyByRound(false);
        return true;
    }
    return false;
}

// Draws one index over the bag followed by the extra kinds. With 6 bag entries and 2 extras, index
// 7 is the second extra. Only a colour from the bag can go on to become a ball or an energy piece.
int LevelController::getDropBoxSpriteId(Board* board) {
    const auto& bag = level_->refillBag;
    const auto& extras = level_->extraRefillKinds;
    int total = static_cast<int>(bag.size() + extras.size());
    // A level with neither colours nor extra kinds never starts; answer the random-colour request.
    if (total == 0)
        return kind::RandomColour;
    int index = random.random(total - 1);
    if (index >= static_cast<int>(bag.size()))
        return extras[static_cast<std::size_t>(index) - bag.size()];
    CandyAndTargetID colour = bag[static_cast<std::size_t>(index)];
    // Once the board holds as many energy pieces as the cap allows, their share drops to 0 and
    // falls to the plain colour.
    int explore =
        countCandy(board, familyOf(kind::ExploreEnergy)) < level_->exploreEnergyCap ? level_->exploreEnergyPercent : 0;
    int balls = level_->changeColourPercent;
    // Returning here skips the second draw. Moving this test would shift the later numbers that a
    // seed gives.
    if (balls + explore == 0)
        return colour;
    // With 10 percent for balls and 5 for energy, 0 to 9 gives a ball, 10 to 14 an energy piece
    // and 15 to 99 the plain colour.
    int d = random.random() % kPercent;
    if (d < balls)
        return colour + kBallOffset;
    if (d < balls + explore)
        return colour + kExploreEnergyOffset;
    return colour;
}

void LevelController::spawnHistory(Level::Fall& fall) {
    auto& history = fall.history;
    bool current = !history.empty() && history.back().first == moves;
    int window = std::max(fall.i, 0);
    if (static_cast<int>(history.size()) > window && !current)
        history.erase(history.begin(), history.end() - window);
    if (!current)
        history.emplace_back(moves, 0);
}

// Decides the kind of a new piece in a fixed priority: the level's spawn rules, a treasure, a
// butterfly, then the refill bag. It changes state as it chooses (rule counters, history, treasure
// and butterfly flags), so call it once per piece actually made.
CandyAndTargetID LevelController::chooseSpawnKind(Board* board) {
    if (bonusDone)
        return random.random() % kind::kColourCount + 1;

    std::vector<Level::Fall*> candidates;
    for (auto& fall : level_->falls) {
        // A zero id, p or t switches a rule off; t counts down with each spawn, so a rule ends
        // when it is used up.
        if (fall.id == 0 || fall.p == 0 || fall.t == 0)
            continue;
        // fall.c caps how many of the family may be on the given board at once.
        if (countCandy(board, familyOf(fall.id)) >= fall.c)
            continue;
        // This has to come before the sum, which must cover only the window, and before the
        // increment further down, which relies on the last entry being the present move.
        spawnHistory(fall);
        int spawned = 0;
        for (const auto& [movesLeft, n] : fall.history)
            spawned += n;
        if (spawned < fall.r)
            candidates.push_back(&fall);
    }
    CandyAndTargetID k = 0;
    if (!candidates.empty()) {
        // A single candidate is taken without a draw, so the generator advances only when there is
        // a real choice.
        Level::Fall* fall =
            candidates.size() == 1 ? candidates.front() : *random.random(candidates.begin(), candidates.end());
        ++fall->history.back().second;
        --fall->t;
        k = fall->id;
        std::vector<int32_t> colours = level_->colors();
        // Colours count from 1 and the base already is the first colour, hence the minus one:
        // colour 3 gives base + 2.
        if (isFamilyBase(k) && !colours.empty())
            k += *random.random(colours.begin(), colours.end()) - 1;
    }
    if (k != 0)
        return k;

    // While treasureDropped is set no further treasure is considered, whatever the quota says.
    if (!treasureDropped && checkDropTreasure()) {
        treasureDropped = true;
        movesSinceTreasure = 0;
        return kind::Treasure;
    }
    if (checkDropButterfly()) {
        // If the level has no colours, the choice falls through to the bag although the round's
        // permission has been spent.
        std::vector<int32_t> colours = level_->colors();
        if (!colours.empty())
            return *random.random(colours.begin(), colours.end()) + kButterflyOffset;
    }
    return getDropBoxSpriteId(board);
}
