#pragma once
// The ripple of the pieces around a blast. A collection takes the pieces around a cell (or along a line, or in the
// ring of a bomb) into nine direction groups, starts them and empties them again; a piece is taken once per
// collection, only when it is idle, movable and not under a cover. One manager serves every board.

#include "Classes/board/Fluctuation.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

class Board;
class BoxSprite;

class BoxSpritesFluctuationManager : public zq::SingletonT<BoxSpritesFluctuationManager> {
    friend class zq::SingletonT<BoxSpritesFluctuationManager>;

public:
    // The groups in the order they start.
    enum Group : int { Up, Up2, Left, Right, Down, TopLeft, TopRight, DownLeft, DownRight, kGroups };
    // Delay between the cells of a line ripple.
    static constexpr float kLineStepSeconds = 0.06f;

    // Around one cell (sides, and with corners the diagonals), then start and clear.
    void findRoundBoxSpritesAndFluctuating(Board* board, int row, int column, float strength, float timeScale,
                                           bool withCorner);
    void findRoundBoxSpritesAndFluctuating(BoxSprite* piece, float strength, float timeScale, bool withCorner);
    // Sides of a, sides and corners of b, sides and corners of a.
    void findRoundBoxSpritesAndFluctuating(BoxSprite* a, BoxSprite* b, float strength, float timeScale);
    // Sides of a, sides of b, sides and corners of c, sides and corners of a.
    void findRoundBoxSpritesAndFluctuating(BoxSprite* a, BoxSprite* b, BoxSprite* c, float strength, float timeScale);

    void findAroundBoxSpriteNoCorner(Board* board, int row, int column);
    void findAroundBoxSpriteNoCorner(BoxSprite* piece);
    void findAroundBoxSpriteWithCorner(Board* board, int row, int column);
    void findAroundBoxSpriteWithCorner(BoxSprite* piece);
    // Already taken in this collection.
    bool isWillActon(BoxSprite* piece) const;
    void startActions(float strength, float timeScale);
    void clear();

    // The ring at distance 2 around a bomb, without its four corners.
    void bombFluctuating(Board* board, int row, int column, float strength);
    void bombFluctuating(BoxSprite* piece, float strength);
    // The centre once, then the row and the column.
    void crossFluctuating(Board* board, int row, int column, float strength, float timeScale);
    void crossFluctuating(BoxSprite* piece, float strength, float timeScale);
    // The centre, then each cell of the row outward, k * 0.06 s later, around its own cell.
    void horizontalLineFluctuating(Board* board, int row, int column, float strength, float timeScale);
    void horizontalLineFluctuating(BoxSprite* piece, float strength, float timeScale);
    void verticalLineFluctuating(Board* board, int row, int column, float strength, float timeScale);
    void verticalLineFluctuating(BoxSprite* piece, float strength, float timeScale);

    Fluctuation& group(Group g) { return *groups_[g]; }

private:
    BoxSpritesFluctuationManager();

    // Takes the piece at a cell into a group when it may ripple.
    void take(Board* board, int row, int column, Group g);
    void lineFluctuating(Board* board, int row, int column, float strength, float timeScale, bool alongRow,
                         bool withCentre);

    std::array<std::unique_ptr<Fluctuation>, kGroups> groups_;
    std::vector<eng::Weak<BoxSprite>> taken_;
};
