/*
 * Nudges the pieces around a cell, a bomb or a line by sorting them into direction groups and
 * starting the groups together. Offsets from fixed tables pass through take(), which filters them
 * and records each accepted piece; startActions() then sets the groups moving and empties them.
 * Groups and record are shared by all calls, so a collection has to end in startActions() or
 * clear() before an unrelated one begins. Line ripples put delayed callbacks on the board, and
 * each callback runs a complete collection of its own.
 */
#include "Classes/board/BoxSpritesFluctuationManager.h"

#include "Classes/board/Board.h"

#include "engine/action/Actions.h"

#include <algorithm>

namespace {

// A step from the centre cell and the group for a piece found there. Rows grow upwards, so row + 1
// belongs to Up.
struct Offset {
    int row, column;
    BoxSpritesFluctuationManager::Group group;
};

using G = BoxSpritesFluctuationManager;

constexpr Offset kSides[] = {{1, 0, G::Up}, {-1, 0, G::Down}, {0, -1, G::Left}, {0, 1, G::Right}};
constexpr Offset kCorners[] = {{1, -1, G::TopLeft}, {1, 1, G::TopRight}, {-1, -1, G::DownLeft}, {-1, 1, G::DownRight}};
// The ring at distance 2 without its corners, each cell in the group of its direction.
constexpr Offset kBombRing[] = {
    {0, -2, G::Left},      {0, 2, G::Right},      {2, 0, G::Up},         {-2, 0, G::Down},
    {2, -1, G::TopLeft},   {1, -2, G::TopLeft},   {2, 1, G::TopRight},   {1, 2, G::TopRight},
    {-2, -1, G::DownLeft}, {-1, -2, G::DownLeft}, {-2, 1, G::DownRight}, {-1, 2, G::DownRight},
};

} // namespace

// Each group needs an object here, because startActions() and clear() dereference every slot
// without a null test.
BoxSpritesFluctuationManager::BoxSpritesFluctuationManager() {
    groups_[Up] = std::make_unique<UpFluctuation>();
    groups_[Up2] = std::make_unique<Up2Fluctuation>();
    groups_[Left] = std::make_unique<LeftFluctuation>();
    groups_[Right] = std::make_unique<RightFluctuation>();
    groups_[Down] = std::make_unique<DownFluctuation>();
    groups_[TopLeft] = std::make_unique<TopLeftFluctuation>();
    groups_[TopRight] = std::make_unique<TopRightFluctuation>();
    groups_[DownLeft] = std::make_unique<DownLeftFluctuation>();
    groups_[DownRight] = std::make_unique<DownRightFluctuation>();
}

// Cells that are off the board, empty or covered are passed over silently, so callers can hand in
// raw offsets at the board's edge. The first group to take a piece keeps it, which makes the order
// of calls matter.
void BoxSpritesFluctuationManager::take(Board* board, int row, int column, Group g) {
    if (!board || !Board::inBoard(row, column))
        return;
    BoxSprite* piece = board->getCandy(row, column, false);
    const CellInfo* cell = board->getCellInfo(row, column);
    // The null tests stand first because the later conditions dereference piece and cell.
    if (!piece || !cell || piece->getState() != BoxSprite::State::Idle || !piece->isMovable() || isWillActon(piece) ||
        cell->hasTop())
        return;
    taken_.emplace_back(piece);
    groups_[g]->addItem(piece);
}

bool BoxSpritesFluctuationManager::isWillActon(BoxSprite* piece) const {
    return std::any_of(taken_.begin(), taken_.end(), [piece](const auto& w) { return w.get() == piece; });
}

void BoxSpritesFluctuationManager::findAroundBoxSpriteNoCorner(Board* board, int row, int column) {
    for (const Offset& o : kSides)
        take(board, row + o.row, column + o.column, o.group);
}

void BoxSpritesFluctuationManager::findAroundBoxSpriteWithCorner(Board* board, int row, int column) {
    findAroundBoxSpriteNoCorner(board, row, column);
    for (const Offset& o : kCorners)
        take(board, row + o.row, column + o.column, o.group);
}

void BoxSpritesFluctuationManager::findAroundBoxSpriteNoCorner(BoxSprite* piece) {
    if (piece)
        findAroundBoxSpriteNoCorner(piece->getBoard(), piece->getRow(), piece->getCol());
}

void BoxSpritesFluctuationManager::findAroundBoxSpriteWithCorner(BoxSprite* piece) {
    if (piece)
        findAroundBoxSpriteWithCorner(piece->getBoard(), piece->getRow(), piece->getCol());
}

// Starts whatever has been collected so far, including pieces a caller gathered earlier through
// the public find methods.
void BoxSpritesFluctuationManager::startActions(float strength, float timeScale) {
    for (auto& g : groups_)
        g->fluctuation(strength, timeScale);
    // If the record stayed, the same pieces would be refused as already taken in the next
    // collection.
    clear();
}

void BoxSpritesFluctuationManager::clear() {
    for (auto& g : groups_)
        g->clear();
    taken_.clear();
}

void BoxSpritesFluctuationManager::findRoundBoxSpritesAndFluctuating(Board* board, int row, int column, float strength,
                                                                     float timeScale, bool withCorner) {
    if (withCorner)
        findAroundBoxSpriteWithCorner(board, row, column);
    else
        findAroundBoxSpriteNoCorner(board, row, column);
    startActions(strength, timeScale);
}

void BoxSpritesFluctuationManager::findRoundBoxSpritesAndFluctuating(BoxSprite* piece, float strength, float timeScale,
                                                                     bool withCorner) {
    if (piece)
        findRoundBoxSpritesAndFluctuating(piece->getBoard(), piece->getRow(), piece->getCol(), strength, timeScale,
                                          withCorner);
}

void BoxSpritesFluctuationManager::findRoundBoxSpritesAndFluctuating(BoxSprite* a, BoxSprite* b, float strength,
                                                                     float timeScale) {
    // The order settles which direction a shared neighbour gets. With a at (4,4) and b at (4,5),
    // the piece at (5,5) is taken as Up of b, so the later pass over the corners of a no longer
    // makes it TopRight. A null piece is skipped and the other still ripples.
    findAroundBoxSpriteNoCorner(a);
    findAroundBoxSpriteWithCorner(b);
    findAroundBoxSpriteWithCorner(a);
    startActions(strength, timeScale);
}

void BoxSpritesFluctuationManager::findRoundBoxSpritesAndFluctuating(BoxSprite* a, BoxSprite* b, BoxSprite* c,
                                                                     float strength, float timeScale) {
    // The sides of a and b go first, so a piece beside either keeps that straight direction even
    // where it is also a corner of c.
    findAroundBoxSpriteNoCorner(a);
    findAroundBoxSpriteNoCorner(b);
    findAroundBoxSpriteWithCorner(c);
    findAroundBoxSpriteWithCorner(a);
    startActions(strength, timeScale);
}

void BoxSpritesFluctuationManager::bombFluctuating(Board* board, int row, int column, float strength) {
    for (const Offset& o : kBombRing) {
        // For a bomb at (4,4) the offset {2, -1} gives (6,3), in TopLeft. The eight cells touching
        // the bomb are not visited.
        int r = row + o.row, c = column + o.column;
        // An infection is never nudged by a bomb.
        if (BoxSprite* p = board && Board::inBoard(r, c) ? board->getCandy(r, c, false) : nullptr;
            p && p->getType() == kind::Infection)
            continue;
        take(board, r, c, o.group);
    }
    startActions(strength, 1.0f);
}

void BoxSpritesFluctuationManager::bombFluctuating(BoxSprite* piece, float strength) {
    if (piece)
        bombFluctuating(piece->getBoard(), piece->getRow(), piece->getCol(), strength);
}

void BoxSpritesFluctuationManager::lineFluctuating(Board* board, int row, int column, float strength, float timeScale,
                                                   bool alongRow, bool withCentre) {
    if (!board)
        return;
    if (withCentre)
        findRoundBoxSpritesAndFluctuating(board, row, column, strength, timeScale, false);
    // Both directions run at once, and the two cells k steps away share a delay: k = 3 ripples
    // after 0.18 s. kSize - 1 is the distance from edge to edge, so every start is covered and the
    // surplus cells fail inBoard().
    for (int k = 1; k < Board::kSize; ++k)
        for (int sign : {-1, 1}) {
            int r = alongRow ? row : row + sign * k;
            int c = alongRow ? column + sign * k : column;
            // The cell must hold a piece now, but its neighbours are looked up only when the delay
            // ends, wherever they stand by then.
            if (!Board::inBoard(r, c) || !board->getCandy(r, c, false))
                continue;
            eng::Weak<Board> weak(board);
            board->runAction(eng::Sequence::create(
                eng::DelayTime::create(static_cast<float>(k) * kLineStepSeconds),
                eng::CallFunc::create([weak, r, c, strength, timeScale] {
                    // Collecting and starting happen within this one call, so cells whose delays
                    // end together do not mix their groups.
                    if (Board* b = weak.get())
                        BoxSpritesFluctuationManager::getInstance().findRoundBoxSpritesAndFluctuating(b, r, c, strength,
                                                                                                      timeScale, false);
                })));
        }
}

void BoxSpritesFluctuationManager::horizontalLineFluctuating(Board* board, int row, int column, float strength,
                                                             float timeScale) {
    lineFluctuating(board, row, column, strength, timeScale, true, true);
}

void BoxSpritesFluctuationManager::verticalLineFluctuating(Board* board, int row, int column, float strength,
                                                           float timeScale) {
    lineFluctuating(board, row, column, strength, timeScale, false, true);
}

void BoxSpritesFluctuationManager::crossFluctuating(Board* board, int row, int column, float strength,
                                                    float timeScale) {
    lineFluctuating(board, row, column, strength, timeScale, true, true);
    // The row has already started the centre, so the column leaves it out.
    lineFluctuating(board, row, column, strength, timeScale, false, false);
}

void BoxSpritesFluctuationManager::horizontalLineFluctuating(BoxSprite* piece, float strength, float timeScale) {
    if (piece)
        horizontalLineFluctuating(piece->getBoard(), piece->getRow(), piece->getCol(), strength, timeScale);
}

void BoxSpritesFluctuationManager::verticalLineFluctuating(BoxSprite* piece, float strength, float timeScale) {
    if (piece)
        verticalLineFluctuating(piece->getBoard(), piece->getRow(), piece->getCol(), strength, timeScale);
}

void BoxSpritesFluctuationManager::crossFluctuating(BoxSprite* piece, float strength, float timeScale) {
    if (piece)
        crossFluctuating(piece->getBoard(), piece->getRow(), piece->getCol(), strength, timeScale);
}
