#pragma once
// A piece that matches by colour: the plain candies 1-6 and, through its subclasses, the stripes, bombs and colour
// bomb. It is movable and breakable. When it goes it hits its neighbours once (boxes and chargers over them, else
// the obstacles in them) and the floor under it; pieces of one special-making group or one colour-bomb strike
// share a group id, so that a neighbour is hit once per group.

#include "Classes/board/BoxSprite.h"

class CellInfo;

#include <array>

class ColorBoxSprite : public BoxSprite {
public:
    static ColorBoxSprite* create() { return eng::createAutoreleased<ColorBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // Under a charger the charger takes the hit; else the collect-floor goal rule, the batteries of its colour, the
    // hits on the neighbours and the floor, then the standard removal.
    void destroy() override;
    // Once per piece: the neighbours (up, down, left, right), then the floor; only the floor without delete others.
    void deleteOthers() override;
    void showPathFindingEffect() override;

    // The floor under the piece: wood and honey are hit, a golden marker grows a golden floor, ice is hit.
    void deleteBottom();
    // A box or charger over the neighbour at (row, column) offset; true when it was hit.
    bool deleteTop(std::array<int, 2> offset);
    // An obstacle in the neighbour at (row, column) offset.
    void deleteBlock(std::array<int, 2> offset);
    // The neighbour may be hit by this piece's group: once per group and cell.
    bool isDeleteAble(std::array<int, 2> cell);

private:
    // A golden marker under the piece becomes a golden floor, which the paving goal counts.
    void growGoldenFloor(Board& board, CellInfo& cell);
};
