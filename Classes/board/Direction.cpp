/*
 * Holds the lookup tables for directions: steps, opposites, turns and conversions to and from the
 * slide, exchange and gravity enums. The functions keep no state. An input without a mapping gives
 * NONE or a zero step, the to... functions report it by returning false, and opposite() gives it
 * back unchanged. Several tables are indexed by the enum's value, so its numbering and their order
 * must change together.
 */
#include "Classes/board/Direction.h"

namespace game::Direction {

namespace {

constexpr int32_t kLastType = EXTRA_20;

} // namespace

// The step is (x, y) with y growing upwards. The numbered variants move like their plain
// direction, so UP_12 gives (0, 1) just as UP does.
Step step(Type d) {
    switch (d) {
    case UP:
    case UP_12:
    case UP_16: return {0, 1};
    case LEFT:
    case LEFT_9:
    case LEFT_15: return {-1, 0};
    case DOWN:
    case DOWN_10:
    case DOWN_14: return {0, -1};
    case RIGHT:
    case RIGHT_11:
    case RIGHT_13: return {1, 0};
    case UP_LEFT: return {-1, 1};
    case DOWN_LEFT: return {-1, -1};
    case DOWN_RIGHT: return {1, -1};
    case UP_RIGHT: return {1, 1};
    default: return {0, 0};
    }
}

// For the plain and diagonal directions this reverses the step. For codes 9 to 16 it is a pairing
// and not a reversal: LEFT_9 steps (-1, 0), but its partner UP_16 steps (0, 1). Do not use it
// there to walk back.
Type negate(Type d) {
    // Pairs as the rules use them: 1-3, 2-4, 5-7, 6-8, 9-16, 10-15, 11-14, 12-13, 17-18, 19-20.
    static constexpr Type kOpposite[kLastType + 1] = {
        NONE,    DOWN,     RIGHT, UP,       LEFT,    DOWN_RIGHT, UP_RIGHT, UP_LEFT,  DOWN_LEFT, UP_16,    LEFT_15,
        DOWN_14, RIGHT_13, UP_12, RIGHT_11, DOWN_10, LEFT_9,     EXTRA_18, EXTRA_17, EXTRA_20,  EXTRA_19,
    };
    if (d < NONE || d > kLastType)
        return NONE;
    return kOpposite[d];
}

// Turns one of the four plain directions by an eighth: k = 1 is clockwise (UP to UP_RIGHT), k = -1
// anticlockwise (UP to UP_LEFT), and 0 keeps it. Diagonals, variants and other values of k give
// NONE.
Type offset(Type d, int k) {
    if (d < UP || d > RIGHT)
        return NONE;
    if (k == 0)
        return d;
    //                                   up        left       down        right
    static constexpr Type kPlus[4] = {UP_RIGHT, UP_LEFT, DOWN_LEFT, DOWN_RIGHT};
    static constexpr Type kMinus[4] = {UP_LEFT, DOWN_LEFT, DOWN_RIGHT, UP_RIGHT};
    if (k == 1)
        return kPlus[d - UP];
    if (k == -1)
        return kMinus[d - UP];
    return NONE;
}

// A quarter turn: k = 1 is clockwise (UP to RIGHT) and k = -1 anticlockwise (UP to LEFT). Unlike
// offset(), k = 0 gives NONE.
Type side(Type d, int k) {
    if (d < UP || d > RIGHT)
        return NONE;
    static constexpr Type kPlus[4] = {RIGHT, UP, LEFT, DOWN};
    static constexpr Type kMinus[4] = {LEFT, DOWN, RIGHT, UP};
    if (k == 1)
        return kPlus[d - UP];
    if (k == -1)
        return kMinus[d - UP];
    return NONE;
}

// Only the signs count, not the lengths: (-3, 5) becomes (-1, 1), which reads entry [0][2],
// UP_LEFT. (0, 0) gives NONE.
Type fromSigns(int32_t dx, int32_t dy) {
    int sx = (dx > 0) - (dx < 0);
    int sy = (dy > 0) - (dy < 0);
    // Indexed [sx + 1][sy + 1].
    static constexpr Type kBySigns[3][3] = {
        {DOWN_LEFT, LEFT, UP_LEFT},
        {DOWN, NONE, UP},
        {DOWN_RIGHT, RIGHT, UP_RIGHT},
    };
    return kBySigns[sx + 1][sy + 1];
}

Type fromSlide(SlideDirection d) {
    switch (d) {
    case SlideDirection::Up: return UP;
    case SlideDirection::Down: return DOWN;
    case SlideDirection::Left: return LEFT;
    case SlideDirection::Right: return RIGHT;
    case SlideDirection::UpLeft: return UP_LEFT;
    case SlideDirection::UpRight: return UP_RIGHT;
    case SlideDirection::DownLeft: return DOWN_LEFT;
    case SlideDirection::DownRight: return DOWN_RIGHT;
    }
    return NONE;
}

Type fromExchange(ExchangeDirection d) {
    switch (d) {
    case ExchangeDirection::Left: return LEFT;
    case ExchangeDirection::Up: return UP;
    case ExchangeDirection::Right: return RIGHT;
    case ExchangeDirection::Down: return DOWN;
    }
    return NONE;
}

// Takes a raw number, so a value that matches no gravity falls through the switch to NONE.
Type fromGravity(int32_t gravity) {
    switch (static_cast<Gravity>(gravity)) {
    case Gravity::Left: return LEFT;
    case Gravity::Right: return RIGHT;
    case Gravity::Up: return UP;
    case Gravity::Down: return DOWN;
    }
    return NONE;
}

// Converts the four plain directions only. Diagonals are refused although fromSlide() accepts
// them, and so are the numbered variants. On false, out is left untouched, so the caller must test
// the result first.
bool toSlide(Type d, SlideDirection& out) {
    switch (d) {
    case UP: out = SlideDirection::Up; return true;
    case DOWN: out = SlideDirection::Down; return true;
    case LEFT: out = SlideDirection::Left; return true;
    case RIGHT: out = SlideDirection::Right; return true;
    default: return false;
    }
}

bool toExchange(Type d, ExchangeDirection& out) {
    switch (d) {
    case UP: out = ExchangeDirection::Up; return true;
    case DOWN: out = ExchangeDirection::Down; return true;
    case LEFT: out = ExchangeDirection::Left; return true;
    case RIGHT: out = ExchangeDirection::Right; return true;
    default: return false;
    }
}

// Follows the same rule as toSlide(): out is written only when the result is true.
bool toGravity(Type d, Gravity& out) {
    switch (d) {
    case UP: out = Gravity::Up; return true;
    case DOWN: out = Gravity::Down; return true;
    case LEFT: out = Gravity::Left; return true;
    case RIGHT: out = Gravity::Right; return true;
    default: return false;
    }
}

// Diagonals reverse on both axes, so UpLeft becomes DownRight. Applying it twice gives back the
// start.
SlideDirection opposite(SlideDirection d) {
    switch (d) {
    case SlideDirection::Up: return SlideDirection::Down;
    case SlideDirection::Down: return SlideDirection::Up;
    case SlideDirection::Left: return SlideDirection::Right;
    case SlideDirection::Right: return SlideDirection::Left;
    case SlideDirection::UpLeft: return SlideDirection::DownRight;
    case SlideDirection::UpRight: return SlideDirection::DownLeft;
    case SlideDirection::DownLeft: return SlideDirection::UpRight;
    case SlideDirection::DownRight: return SlideDirection::UpLeft;
    }
    return d;
}

} // namespace game::Direction
