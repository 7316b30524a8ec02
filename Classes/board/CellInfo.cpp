/*
 * Answers what a board cell permits from its stored layers, so game rules need not know which
 * kinds block what. The piece tests read the first cover and the second floor, and the border
 * tests read the second cover. The setters choose a slot from the kind when asked for kAutoLayer.
 * Each test computes its answer afresh from the arrays, so a change to a layer counts from the
 * next call.
 */
#include "Classes/board/CellInfo.h"

namespace {

using game::Direction::Type;

// Sides of each border kind, 200 to 214: bits up, left, down, right.
constexpr uint8_t kUp = 1, kLeft = 2, kDown = 4, kRight = 8;
// Indexed by kind minus Border, so the rows must stay in kind order. A row left out at the end
// would be zero, a border with no sides.
constexpr uint8_t kBorderSides[kind::BorderLast - kind::Border + 1] = {
    kLeft,                        // 200
    kUp,                          // 201
    kRight,                       // 202
    kDown,                        // 203
    kLeft | kDown,                // 204
    kUp | kLeft,                  // 205
    kUp | kRight,                 // 206
    kDown | kRight,               // 207
    kUp | kLeft | kDown,          // 208
    kUp | kLeft | kRight,         // 209
    kUp | kDown | kRight,         // 210
    kLeft | kDown | kRight,       // 211
    kLeft | kRight,               // 212
    kUp | kDown,                  // 213
    kUp | kLeft | kDown | kRight, // 214
};

// Diagonals and NONE give 0, which hasBorder reads as no border.
uint8_t sideBit(Type d) {
    switch (d) {
    case game::Direction::UP: return kUp;
    case game::Direction::LEFT: return kLeft;
    case game::Direction::DOWN: return kDown;
    case game::Direction::RIGHT: return kRight;
    default: return 0;
    }
}

// damageable() uses this set as well, so a cover added here also starts to take hits.
bool blocksMoves(CandyAndTargetID cover) {
    return kind::isTreasureBox(cover) || cover == kind::Mask || cover == kind::Charger;
}

// Mask is absent on purpose of the rule: a masked cell refuses swaps but still lets pieces fall
// through.
bool blocksFalls(CandyAndTargetID cover) {
    return kind::isTreasureBox(cover) || cover == kind::Charger;
}

// Floors under which no golden floor is painted.
bool refusesGoldenFloor(CandyAndTargetID floor) {
    return floor == kind::GoldenFloor || floor == kind::GoldenMarker || kind::isDyeingFloor(floor) ||
           kind::isCollectFloor(floor) || kind::isConveyor(floor) || kind::isFlipFloor(floor);
}

// Pieces whose match paints a golden floor.
bool paintsGoldenFloor(CandyAndTargetID piece) {
    // The range starts at RandomColour, so 0 counts as a painting piece along with 1 to 6.
    return kind::in(piece, kind::RandomColour, kind::Purple) || kind::isStripe(piece) || kind::isBomb(piece) ||
           piece == kind::ColourBomb || kind::inColours(piece, kind::ChangeColourBall) ||
           kind::inColours(piece, kind::EasterEgg) || kind::inColours(piece, kind::Butterfly);
}

} // namespace

void CellInfo::initCellInfo(int32_t area, int32_t row, int32_t column, bool isNoCell, std::array<int32_t, 2> f,
                            std::array<int32_t, 2> c, int32_t g, CandyAndTargetID start) {
    location = game::Location(column, row, area);
    noCell = isNoCell;
    // Emptied layers let the tests that skip noCell, such as hasTop and hasGoldenFloor, answer
    // false here.
    floors = isNoCell ? std::array<int32_t, 2>{} : f;
    covers = isNoCell ? std::array<int32_t, 2>{} : c;
    gravity = g;
    candy = start;
}

bool CellInfo::isMovable() const {
    return !noCell && !blocksMoves(covers[0]) && floors[1] != kind::FlipFloorDown;
}

// Differs from isMovable in two covers: a masked piece matches but cannot be swapped, while an
// ExtraMoves cover stops matching but not swapping.
bool CellInfo::isMatching() const {
    return !noCell && covers[0] != kind::ExtraMoves && !kind::isTreasureBox(covers[0]) && covers[0] != kind::Charger &&
           floors[1] != kind::FlipFloorDown;
}

// Does not test noCell; a no-cell has empty layers after initCellInfo and so counts as passable.
bool CellInfo::canPenetrate() const {
    return !blocksFalls(covers[0]) && floors[1] != kind::FlipFloorDown;
}

bool CellInfo::damageable() const {
    return !noCell && floors[1] != kind::FlipFloorDown && blocksMoves(covers[0]);
}

bool CellInfo::hasGoldenFloor() const {
    return floors[1] == kind::GoldenFloor || floors[1] == kind::GoldenMarker;
}

// With kAutoLayer, wood 21 goes to floors[0] and golden floor 130 to floors[1]. A layer other than
// 1 or 2 changes nothing.
void CellInfo::setBottomType(CandyAndTargetID k, int layer) {
    if (layer == kAutoLayer)
        layer = kind::isFloorLayer1(k) ? 1 : 2;
    if (layer == 1 || layer == 2)
        floors[layer - 1] = k;
}

void CellInfo::setTopType(CandyAndTargetID k, int layer) {
    if (layer == kAutoLayer)
        layer = kind::isBorder(k) ? 2 : 1;
    if (layer == 1 || layer == 2)
        covers[layer - 1] = k;
}

// Only the first cover is tested, so a border does not prevent painting. A floor that is already
// golden is left as it is, which makes a repeated call harmless.
void CellInfo::setBottomTypeAsGoldenFloor(CandyAndTargetID pieceKind, CandyAndTargetID k) {
    if (refusesGoldenFloor(floors[1]) || covers[0] != 0 || !paintsGoldenFloor(pieceKind))
        return;
    setBottomType(k, kAutoLayer);
}

game::Location CellInfo::portO() const {
    return entryLink ? entryLink->location : game::Location::NPOS;
}

game::Location CellInfo::portI() const {
    return exitLink ? exitLink->location : game::Location::NPOS;
}

bool CellInfo::hasBorder(Type d) const {
    // Also keeps the table index below within 0 to 14.
    if (!kind::isBorder(covers[1]))
        return false;
    uint8_t bit = sideBit(d);
    // Cover 204 reads entry 4, left and down, 2 | 4 = 6: LEFT (2) matches, UP (1) does not.
    return bit != 0 && (kBorderSides[covers[1] - kind::Border] & bit) != 0;
}

bool CellInfo::hasBorder(const std::vector<Type>& sides) const {
    // Without this an empty list would pass the loop and report a border.
    if (sides.empty())
        return false;
    for (Type d : sides)
        if (!hasBorder(d))
            return false;
    return true;
}

bool CellInfo::isHaveStick(SlideDirection side) const {
    using game::Direction::fromSlide;
    switch (side) {
    case SlideDirection::Up:
    case SlideDirection::Down:
    case SlideDirection::Left:
    case SlideDirection::Right: return hasBorder(fromSlide(side));
    case SlideDirection::UpLeft: return hasBorder({game::Direction::UP, game::Direction::LEFT});
    case SlideDirection::UpRight: return hasBorder({game::Direction::UP, game::Direction::RIGHT});
    case SlideDirection::DownLeft: return hasBorder({game::Direction::DOWN, game::Direction::LEFT});
    case SlideDirection::DownRight: return hasBorder({game::Direction::DOWN, game::Direction::RIGHT});
    }
    return false;
}

// The range is checked before the cast, so a negative number or one past DownRight gives false.
bool CellInfo::isHaveStick(int32_t side) const {
    constexpr int32_t kLastSide = static_cast<int32_t>(SlideDirection::DownRight);
    if (side < 0 || side > kLastSide)
        return false;
    return isHaveStick(static_cast<SlideDirection>(side));
}
