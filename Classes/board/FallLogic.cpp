/*
 * Works out where pieces reach each cell from, and fills empty cells accordingly. paving floods
 * the boards from their generators and records the sources in each cell's fallSources; tryDoFall
 * repeats this only when obstacleMark is raised, then plays one round of falls from those records.
 * Links are tried first, then straight falls, then spawns, and diagonal slides last. isIsolation,
 * with the FALLS table, decides whether borders or blocked corners cut a move. The records stay in
 * the cells between rounds, so whatever changes which cells can be passed has to raise
 * obstacleMark.
 */
#include "Classes/board/FallLogic.h"

#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

#include <algorithm>

namespace game {

namespace {

using D = Direction::Type;
using Wall = FallLogic::Wall;
using Condition = FallLogic::Condition;

constexpr D U = Direction::UP, L = Direction::LEFT, Dn = Direction::DOWN, R = Direction::RIGHT;
constexpr D NONE = Direction::NONE;

// A generator staggers the pieces entering it by this much.
constexpr float kGeneratorStagger = 0.07f;

// x names a corner cell by its direction and is read only by an end whose side list is empty; an
// end with sides ignores it.
Wall wall(FallLogic::Sides giving, FallLogic::Sides receiving, D x) {
    return Wall{{std::move(giving), std::move(receiving)}, x};
}

// The five walls of a diagonal slide follow one pattern: the giving cell's gravity side (g); its side towards the
// receiving cell's column or row (s1) against the receiving cell's side facing back (s2); the receiving cell's two
// sides away from the giving cell (r1, r2); and each of the two corner cells beside the slide.
std::vector<Wall> diagonalWalls(D g, D s1, D s2, D r1, D r2) {
    // For a giver up-left of the receiver with gravity down, g is Dn, s1 R, s2 L, r1 U and r2 L.
    // The fourth wall then pairs the receiver's left border with the cell above the receiver, and
    // the fifth pairs the giver's right border with the cell below the giver.
    return {wall({g}, {}, NONE), wall({s1}, {s2}, NONE), wall({}, {r1, r2}, NONE), wall({}, {r2}, s1),
            wall({s1}, {}, r2)};
}

bool holdsType(const std::map<TileFallType, std::set<Location>>& sources, TileFallType t) {
    auto it = sources.find(t);
    return it != sources.end() && !it->second.empty();
}

// True only for a source not yet recorded. paving1 floods on only then, which is what ends its
// recursion on a ring of cells.
bool addOnce(std::map<TileFallType, std::set<Location>>& sources, TileFallType t, const Location& at) {
    return sources[t].insert(at).second;
}

BoxSprite* pieceAt(LevelController* controller, const Location& at) {
    return controller->getCandy(at);
}

} // namespace

// Written out as the rules give them, one row each.
const std::map<TileFallType, std::vector<Condition>> FallLogic::FALLS{
    {TileFallType::Straight,
     {
         Condition{U, Dn, {wall({Dn}, {U}, NONE)}},
         Condition{Dn, U, {wall({U}, {Dn}, NONE)}},
         Condition{R, L, {wall({L}, {R}, NONE)}},
         Condition{L, R, {wall({R}, {L}, NONE)}},
     }},
    {TileFallType::Diagonal,
     {
         Condition{Direction::UP_LEFT, Dn, diagonalWalls(Dn, R, L, U, L)},
         Condition{Direction::UP_LEFT, R, diagonalWalls(R, Dn, U, L, U)},
         Condition{Direction::UP_RIGHT, Dn, diagonalWalls(Dn, L, R, U, R)},
         Condition{Direction::UP_RIGHT, L, diagonalWalls(L, Dn, U, R, U)},
         Condition{Direction::DOWN_RIGHT, U, diagonalWalls(U, L, R, Dn, R)},
         Condition{Direction::DOWN_RIGHT, L, diagonalWalls(L, U, Dn, R, Dn)},
         Condition{Direction::DOWN_LEFT, U, diagonalWalls(U, R, L, Dn, L)},
         Condition{Direction::DOWN_LEFT, R, diagonalWalls(R, U, Dn, L, Dn)},
     }},
};

// ---------------------------------------------------------------- walls

bool FallLogic::sideBlocks(LevelController* controller, const Location& at, D side) {
    const CellInfo* cell = controller->getCell(at);
    if (cell && cell->hasBorder(side))
        return true;
    // An edge is shared by two cells and its border may be stored on either, so the neighbour's
    // facing side is asked as well.
    const CellInfo* next = controller->getCell(at + side);
    return next && next->hasBorder(Direction::negate(side));
}

bool FallLogic::endBlocks(LevelController* controller, const Location& at, const Sides& sides, D x) {
    if (sides.empty()) {
        // With neither sides nor a corner this end sets no condition, and the other end alone
        // decides the wall.
        if (x == NONE)
            return true;
        Location next = at + x;
        const CellInfo* cell = controller->getCell(next);
        // A corner counts as closed when there is no cell, when the cell itself is not movable, or
        // when an immovable piece sits on it. An empty corner cell is open.
        if (!cell || !cell->isMovable())
            return true;
        BoxSprite* piece = pieceAt(controller, next);
        return piece && !piece->isMovable();
    }
    // All the listed sides must be closed: with {r1, r2}, one open side still lets the piece in.
    return std::all_of(sides.begin(), sides.end(), [&](D s) { return sideBlocks(controller, at, s); });
}

bool FallLogic::isIsolation(LevelController* controller, const Move& move) {
    const auto& [from, to] = move;
    const CellInfo* cell = controller->getCell(from);
    // The link is tested before the geometry, so a portal to a neighbouring cell counts as a link
    // and borders between the two do not cut it.
    if (cell && cell->portI() == to)
        return isIsolation(controller, move, TileFallType::Link);
    if (from.isnearby(to))
        return isIsolation(controller, move, TileFallType::Straight);
    if (from.iscorner(to))
        return isIsolation(controller, move, TileFallType::Diagonal);
    // Cells that neither touch nor are linked cannot pass pieces to each other.
    return true;
}

bool FallLogic::isIsolation(LevelController* controller, const Move& move, TileFallType type) {
    const Location& from = move.first;
    const Location& to = move.second;
    const CellInfo* cell = controller->getCell(from);
    if (type == TileFallType::Link)
        return !cell || cell->portI() != to;
    if (!cell)
        return true;
    auto conditions = FALLS.find(type);
    if (conditions == FALLS.end())
        return true;
    auto matches = [&](const Condition& c) {
        // A straight move is matched by its direction of travel alone. A diagonal one also needs
        // the giver's gravity: with the giver up-left of the receiver there are rows for down and
        // right, so under any other gravity no row matches and the move counts as cut.
        if (type == TileFallType::Straight)
            return c.second == from.direction(to);
        return c.first == to.direction(from) && c.second == cell->direction();
    };
    auto& list = conditions->second;
    auto it = std::find_if(list.begin(), list.end(), matches);
    if (it == list.end())
        return true;
    return isIsolation(controller, move, type, it->walls);
}

bool FallLogic::isIsolation(LevelController* controller, const Move& move, TileFallType type,
                            const std::vector<Wall>& walls) {
    const auto& [from, to] = move;
    if (type == TileFallType::Straight) {
        // One wall: a border on the giving side of either cell.
        for (const Wall& w : walls) {
            const CellInfo* a = controller->getCell(from);
            const CellInfo* b = controller->getCell(to);
            if ((a && a->hasBorder(w.sides.first)) || (b && b->hasBorder(w.sides.second)))
                return true;
        }
        return false;
    }
    // One complete wall is enough, and a wall is complete when both its ends block. Two closed
    // corner cells without a border complete none of the five, so the piece still slides between
    // them.
    for (const Wall& w : walls)
        if (endBlocks(controller, from, w.sides.first, w.x) && endBlocks(controller, to, w.sides.second, w.x))
            return true;
    return false;
}

// ---------------------------------------------------------------- fall sources

bool FallLogic::reached(LevelController* controller, const Location& from, const Location& f) {
    return controller->isCellPaveable(controller->getCell(f)) && !isIsolation(controller, {from, f});
}

// Rebuilds the sources in three stages: from the generators, then from the entry links of boards
// whose generators cannot feed, and last the secondary sources below pieces that nothing feeds.
// The order matters, as each later stage looks at what the earlier ones left empty.
void FallLogic::paving(LevelController* controller) {
    std::vector<Location> fillable;
    std::vector<Board*> boards;
    for (const auto& entry : controller->boardsByArea())
        boards.push_back(entry.second.get());
    for (Board* board : boards)
        for (int row = 0; row < Board::kSize; ++row)
            for (int column = 0; column < Board::kSize; ++column) {
                CellInfo* cell = board->getCellInfo(row, column);
                if (!cell)
                    continue;
                // Cleared on cells that cannot be paved too, or a cell that has just been blocked
                // would keep its old sources.
                cell->fallSources.clear();
                if (controller->isCellPaveable(cell))
                    fillable.push_back(cell->location);
            }

    for (const Location& at : fillable)
        paving0(controller, at, TileFallType::Spawn);

    for (Board* board : boards) {
        bool feeds = false;
        for (int i = 0; i < Board::kCells && !feeds; ++i) {
            CellInfo* cell = board->getCellInfo(i / Board::kSize, i % Board::kSize);
            if (!cell || !cell->generator)
                continue;
            BoxSprite* piece = board->getCandy(cell->location.y(), cell->location.x(), false);
            // One generator cell that is empty or holds a movable piece is enough for the board to
            // count as fed.
            feeds = !piece || piece->isMovable();
        }
        if (feeds)
            continue;
        for (int i = 0; i < Board::kCells; ++i) {
            CellInfo* cell = board->getCellInfo(i / Board::kSize, i % Board::kSize);
            // An entry cell that already has a primary source was reached by the flood and has
            // passed it on.
            if (!cell || !cell->entryLink || !cell->fallSources.primary.empty())
                continue;
            BoxSprite* piece = board->getCandy(cell->location.y(), cell->location.x(), false);
            if (piece && !piece->isMovable())
                continue;
            for (TileFallType t : {TileFallType::Link, TileFallType::Straight, TileFallType::Diagonal})
                paving0(controller, cell->location, t);
        }
    }

    for (const Location& at : fillable) {
        CellInfo* cell = controller->getCell(at);
        // Tested live, not collected beforehand: a cell that got a secondary source from an
        // earlier start is skipped, since the flood has already gone through it.
        if (!cell->fallSources.empty() || !controller->getCandy(at))
            continue;
        for (TileFallType t : {TileFallType::Link, TileFallType::Straight, TileFallType::Diagonal})
            paving1(controller, at, t);
    }
}

// Records primary sources, depth first. The flood goes on from a cell when its first source is
// written; a later, stronger source replaces the entry without flooding again, which keeps rings
// of cells from recursing forever.
void FallLogic::paving0(LevelController* controller, const Location& at, TileFallType type) {
    CellInfo* cell = controller->getCell(at);
    if (!cell)
        return;
    auto onwards = [controller](const Location& f) {
        for (TileFallType t : {TileFallType::Link, TileFallType::Straight, TileFallType::Diagonal})
            paving0(controller, f, t);
    };
    const Location exitCell = cell->portI();
    switch (type) {
    case TileFallType::Spawn: {
        if (!cell->generator)
            return;
        auto& primary = cell->fallSources.primary;
        // A generator reached earlier by another flood drops those sources and becomes its own
        // source, which is how tryFall recognises a spawn.
        if (!primary.empty() && !holdsType(primary, TileFallType::Spawn))
            primary.clear();
        if (!primary.empty())
            return;
        primary[TileFallType::Spawn].insert(at);
        onwards(at);
        return;
    }
    case TileFallType::Link: {
        if (exitCell == Location::NPOS || !reached(controller, at, exitCell))
            return;
        auto& primary = controller->getCell(exitCell)->fallSources.primary;
        if (!primary.empty()) {
            // A link displaces whatever was recorded and stands alone.
            primary = {{TileFallType::Link, {at}}};
            return;
        }
        primary[TileFallType::Link].insert(at);
        onwards(exitCell);
        return;
    }
    case TileFallType::Straight: {
        for (const Location& f : controller->forward(at, TileFallType::Straight)) {
            // The portal's exit is left to the Link case, so one pair of cells is not recorded
            // under two types.
            if (f == exitCell || !reached(controller, at, f))
                continue;
            auto& primary = controller->getCell(f)->fallSources.primary;
            // A straight source takes over from a spawn or from diagonals, but leaves a link or an
            // earlier straight source in place.
            if (holdsType(primary, TileFallType::Spawn) || holdsType(primary, TileFallType::Diagonal)) {
                primary = {{TileFallType::Straight, {at}}};
            } else if (primary.empty()) {
                primary[TileFallType::Straight].insert(at);
                onwards(f);
            }
        }
        return;
    }
    case TileFallType::Diagonal: {
        for (const Location& f : controller->forward(at, TileFallType::Diagonal)) {
            if (f == exitCell || !reached(controller, at, f))
                continue;
            auto& primary = controller->getCell(f)->fallSources.primary;
            // Diagonal sources add up: a cell fed from both upper corners keeps both, and
            // tryDoFallBegan draws between them.
            if (holdsType(primary, TileFallType::Diagonal)) {
                primary[TileFallType::Diagonal].insert(at);
            } else if (primary.empty()) {
                primary[TileFallType::Diagonal].insert(at);
                onwards(f);
            }
        }
        return;
    }
    }
}

// Records secondary sources with the same walk as paving0, but never touches a primary one.
void FallLogic::paving1(LevelController* controller, const Location& at, TileFallType type) {
    CellInfo* cell = controller->getCell(at);
    if (!cell)
        return;
    auto onwards = [controller](const Location& f) {
        for (TileFallType t : {TileFallType::Link, TileFallType::Straight, TileFallType::Diagonal})
            paving1(controller, f, t);
    };
    const Location exitCell = cell->portI();
    auto primaryOf = [controller](const Location& f) -> auto& {
        return controller->getCell(f)->fallSources.primary;
    };
    switch (type) {
    case TileFallType::Spawn: return;
    case TileFallType::Link: {
        if (exitCell == Location::NPOS || !reached(controller, at, exitCell))
            return;
        auto& primary = primaryOf(exitCell);
        // A link may back up a cell that has no primary source or only diagonal ones. A cell fed
        // by a link, a straight fall or a spawn needs no second source, and the walk stops there.
        if (!primary.empty() && !holdsType(primary, TileFallType::Diagonal))
            return;
        if (addOnce(controller->getCell(exitCell)->fallSources.secondary, TileFallType::Link, at))
            onwards(exitCell);
        return;
    }
    case TileFallType::Straight:
    case TileFallType::Diagonal:
        for (const Location& f : controller->forward(at, type)) {
            if (f == exitCell || !reached(controller, at, f))
                continue;
            auto& primary = primaryOf(f);
            // Straight sources follow the same rule as links; a diagonal one is accepted only
            // where there is no primary source at all.
            bool open = type == TileFallType::Straight ? primary.empty() || holdsType(primary, TileFallType::Diagonal)
                                                       : primary.empty();
            if (open && addOnce(controller->getCell(f)->fallSources.secondary, type, at))
                onwards(f);
        }
        return;
    }
}

// ---------------------------------------------------------------- filling

bool FallLogic::tryDoFall(LevelController* controller) {
    // Paving walks whole boards, so it is done once per change of obstacles and not on every
    // round.
    if (controller->obstacleMark) {
        paving(controller);
        controller->obstacleMark = false;
    }
    std::vector<Location> targets;
    for (Board* board : controller->fallboards())
        for (int row = 0; row < Board::kSize; ++row)
            for (int column = 0; column < Board::kSize; ++column) {
                const CellInfo* cell = board->getCellInfo(row, column);
                if (!cell || cell->noCell || cell->floors[1] == kind::FlipFloorDown || cell->covers[0] != 0)
                    continue;
                BoxSprite* piece = board->getCandy(row, column, false);
                // Cells with a movable piece stay in the list: the piece may leave during this
                // round, and its cell then has to be filled as well.
                if (piece && !piece->isMovable())
                    continue;
                targets.push_back(cell->location);
            }
    std::set<Location> moved;
    tryDoFallBegan(controller, TileFallType::Link, targets, moved);
    // The answer tells the caller whether this round changed anything.
    return !moved.empty();
}

// Runs through the fall types until nothing more can move. `moved` collects the cells filled in
// this round, and tryFall takes no piece from them, so a piece advances by one move per round.
void FallLogic::tryDoFallBegan(LevelController* controller, TileFallType type, std::vector<Location>& targets,
                               std::set<Location>& moved) {
    auto holds = [controller](const Location& at) { return controller->getCandy(at) != nullptr; };
    for (;;) {
        // An empty list also passes this test, so the round ends once all targets have been
        // filled.
        if (std::all_of(targets.begin(), targets.end(), holds))
            return;
        bool firstPassFilled = false;
        bool restartWithLinks = false;
        // The same type is repeated because a piece that leaves opens its own cell, which may come
        // earlier in the list than the cell it went to.
        for (bool firstPass = true;; firstPass = false) {
            std::vector<Location> filled;
            for (const Location& target : targets) {
                if (holds(target))
                    continue;
                std::vector<Location> candidates = tryFall(controller, target, type, moved);
                if (candidates.empty())
                    continue;
                // A single candidate is taken without a draw.
                const Location& source = candidates.size() == 1
                                             ? candidates.front()
                                             : *controller->random.random(candidates.begin(), candidates.end());
                doFall(controller, target, {type, source});
                moved.insert(target);
                filled.push_back(target);
                // Slides are done one at a time. Each opens a cell that a link or a straight fall
                // should get to fill before another slide does.
                if (type == TileFallType::Diagonal)
                    break;
            }
            if (filled.empty())
                break;
            if (firstPass)
                firstPassFilled = true;
            // A filled cell leaves the list, so it receives no second piece in this round.
            std::erase_if(
                targets, [&](const Location& l) { return std::find(filled.begin(), filled.end(), l) != filled.end(); });
            if (type == TileFallType::Diagonal) {
                restartWithLinks = true;
                break;
            }
            // If no remaining target holds a piece, there is none left among them to give, and
            // another pass would find nothing.
            if (!std::any_of(targets.begin(), targets.end(), holds))
                break;
        }
        // This jump skips the switch below, so the order starts over from links after each slide.
        if (restartWithLinks) {
            type = TileFallType::Link;
            continue;
        }
        switch (type) {
        case TileFallType::Link: type = TileFallType::Straight; break;
        // Straight falls or spawns that filled something send the search back to links; only when
        // both come up empty does the type reach Diagonal. A diagonal pass that fills nothing ends
        // the round.
        case TileFallType::Straight: type = firstPassFilled ? TileFallType::Link : TileFallType::Spawn; break;
        case TileFallType::Spawn: type = firstPassFilled ? TileFallType::Link : TileFallType::Diagonal; break;
        case TileFallType::Diagonal: return;
        }
    }
}

std::vector<Location> FallLogic::tryFall(LevelController* controller, const Location& target, TileFallType type,
                                         const std::set<Location>& moved) {
    std::vector<Location> out;
    const CellInfo* cell = controller->getCell(target);
    if (!cell)
        return out;
    const TileSource& sources = cell->fallSources;
    if (type == TileFallType::Spawn) {
        // The target stands as its own source here, so doFall receives the same cell twice for a
        // spawn.
        if (!moved.count(target) && holdsType(sources.primary, TileFallType::Spawn))
            out.push_back(target);
        return out;
    }
    // Chosen per type: a cell with a diagonal primary source and a secondary link uses the
    // secondary map when asked for links and the primary one when asked for diagonals.
    const auto& from = holdsType(sources.primary, type) ? sources.primary : sources.secondary;
    auto it = from.find(type);
    if (it == from.end())
        return out;
    for (const Location& at : it->second)
        if (!moved.count(at) && controller->getCandy(at))
            out.push_back(at);
    return out;
}

void FallLogic::doFall(LevelController* controller, const Location& target,
                       const std::pair<TileFallType, Location>& how) {
    const auto& [type, source] = how;
    Board* board = controller->getBoard(target.z());
    CellInfo* cell = controller->getCell(target);
    if (!board || !cell)
        return;
    BoxSprite* piece = nullptr;
    if (type == TileFallType::Spawn) {
        piece = board->createBoxSprite(controller->chooseSpawnKind(board));
        if (!piece)
            return;
        Direction::Step g = Direction::step(cell->direction());
        // The new piece starts one cell against gravity, outside the target, and moves in from
        // there. With g of dx 0, dy -1 and a target in row 8, it starts in row 9.
        piece->setPos(target.y() - g.dy, target.x() - g.dx);
    } else {
        piece = controller->getCandy(source);
        if (!piece)
            return;
        if (type == TileFallType::Link) {
            Board* from = controller->getBoard(source.z());
            // The jump is queued first, so the move added at the end begins from the exit and the
            // piece does not glide across the board between the two portals.
            piece->addNextPt(PathPos::jump(target.y(), target.x(), target.z()));
            if (from && from != board) {
                // Holds a reference across the handover, since erasing the entry could otherwise
                // release the last one before the new board takes the piece.
                eng::Ptr<BoxSprite> keep(piece);
                std::erase_if(from->pieces, [piece](const auto& p) { return p.get() == piece; });
                board->pieces.emplace_back(piece);
                piece->setBoard(board);
            }
        }
    }
    // This covers any piece entering a generator cell, not just spawned ones. Three entering while
    // the timer is not counted down, starting from 0, wait 0, 0.07 and 0.14 s, and the timer ends
    // at 0.21.
    if (cell->generator) {
        if (cell->generatorTimer <= 0.0f) {
            cell->generatorTimer = kGeneratorStagger;
        } else {
            piece->addNextPt(PathPos::wait(cell->generatorTimer));
            piece->setVisible(false);
            cell->generatorTimer += kGeneratorStagger;
        }
    }
    // Added last, so the path runs jump, wait, move, with the first two present only where they
    // apply; goNextPt is called once the whole path is queued.
    piece->addNextPt(PathPos::move(target.y(), target.x(), target.z()));
    piece->goNextPt();
}

} // namespace game
