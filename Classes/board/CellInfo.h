#pragma once
// One cell of a board as the level defines it: two floor layers under the piece, two cover layers over it, the fall
// direction, the start piece, and the links that tie it to other cells. Owned by its `Level`; boards hold pointers.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Direction.h"
#include "Classes/board/Location.h"
#include "Classes/board/TileSource.h"

#include <array>
#include <map>
#include <vector>

class CellInfo {
public:
    // Layer arguments of the setters: kAutoLayer picks the layer by the kind.
    static constexpr int kAutoLayer = -1;

    // A no-cell keeps no floors or covers.
    void initCellInfo(int32_t area, int32_t row, int32_t column, bool noCell, std::array<int32_t, 2> floors,
                      std::array<int32_t, 2> covers, int32_t gravity, CandyAndTargetID candy);

    // A piece may be swapped here.
    bool isMovable() const;
    // A piece here takes part in runs.
    bool isMatching() const;
    // Pieces may fall through.
    bool canPenetrate() const;
    // A cover that takes hits (box, mask, charger) on a cell that is not face down.
    bool damageable() const;
    bool isHaveTop() const { return hasTop(); }
    bool hasTop() const { return covers[0] != 0 || covers[1] != 0; }
    bool hasTop(CandyAndTargetID k) const { return covers[0] == k || covers[1] == k; }
    bool hasBottom() const { return floors[0] != 0 || floors[1] != 0; }
    bool hasBottom(CandyAndTargetID k) const { return floors[0] == k || floors[1] == k; }
    bool hasGoldenFloor() const;
    bool hasConveyor() const { return kind::isConveyor(floors[1]); }

    // Layer kAutoLayer: layer 1 for wood and honey floor, layer 2 for the rest. Layers are 1 and 2.
    void setBottomType(CandyAndTargetID k, int layer);
    // Layer kAutoLayer: cover 2 for borders, cover 1 for the rest.
    void setTopType(CandyAndTargetID k, int layer);
    // Paints the floor under a piece that was matched on a golden level, when this cell can take one.
    void setBottomTypeAsGoldenFloor(CandyAndTargetID pieceKind, CandyAndTargetID k);

    // The gravity as a location step; NONE for an unknown value.
    game::Direction::Type direction() const { return game::Direction::fromGravity(gravity); }
    // Where the entry and the exit links lead; NPOS without one.
    game::Location portO() const;
    game::Location portI() const;

    // The border of cover 2 on a side (UP, LEFT, DOWN or RIGHT).
    bool hasBorder(game::Direction::Type d) const;
    // True when the list is not empty and every side in it has a border.
    bool hasBorder(const std::vector<game::Direction::Type>& sides) const;
    // A side, or a corner when both of its sides have a border.
    bool isHaveStick(SlideDirection side) const;
    bool isHaveStick(int32_t side) const;

    std::array<int32_t, 2> floors{};
    std::array<int32_t, 2> covers{};
    int32_t gravity = static_cast<int32_t>(Gravity::Down);
    CandyAndTargetID candy = kind::RandomColour;
    bool noCell = false;
    bool generator = false;
    bool exit = false;
    CellInfo* entryLink = nullptr;
    CellInfo* exitLink = nullptr;
    CellInfo* upstream = nullptr;
    std::map<int32_t, game::Location> portals;
    float generatorTimer = -1.0f;
    game::TileSource fallSources;
    game::Location location = game::Location::NPOS;
};
