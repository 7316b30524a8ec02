#pragma once
// The board's four ways of naming a direction. Each rule family grew its own numbering, and the numbers are stored in
// level files or compared in the rules, so each keeps its values and gets its own type; the conversions between them
// live here and nowhere else.
//
//   game::Direction::Type  steps of a location: 1 up, 2 left, 3 down, 4 right, 5-8 the diagonals, 9-20 further moves
//   SlideDirection         between two neighbouring pieces, and the stick sides of a cell: 0 up, 1 down, 2 left,
//                          3 right; 4-7 the corners
//   ExchangeDirection      the exchange booster's neighbours: 0 left, 1 up, 2 right, 3 down
//   Gravity                a cell's fall direction as level files write it: 201 left, 202 right, 203 up, 204 down
//
// Row 0 is the bottom row, so "up" is row + 1.

#include <array>
#include <cstdint>

namespace game::Direction {

enum Type : int32_t {
    NONE = 0,
    UP = 1,
    LEFT = 2,
    DOWN = 3,
    RIGHT = 4,
    UP_LEFT = 5,
    DOWN_LEFT = 6,
    DOWN_RIGHT = 7,
    UP_RIGHT = 8,
    // Further axis moves, used by the rules in pairs that negate each other (9 <-> 16, 10 <-> 15, ...).
    LEFT_9 = 9,
    DOWN_10 = 10,
    RIGHT_11 = 11,
    UP_12 = 12,
    RIGHT_13 = 13,
    DOWN_14 = 14,
    LEFT_15 = 15,
    UP_16 = 16,
    // These exist only so that negation has partners; they move nothing.
    EXTRA_17 = 17,
    EXTRA_18 = 18,
    EXTRA_19 = 19,
    EXTRA_20 = 20,
};

inline constexpr std::array<Type, 2> HORIZONTAL{LEFT, RIGHT};
inline constexpr std::array<Type, 2> VERTICAL{UP, DOWN};
inline constexpr std::array<Type, 4> SIDES{UP, LEFT, DOWN, RIGHT};
inline constexpr std::array<Type, 4> CORNERS{UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT};
inline constexpr std::array<Type, 8> ARROUNDS{UP_LEFT, UP, UP_RIGHT, LEFT, RIGHT, DOWN_LEFT, DOWN, DOWN_RIGHT};

// The column and row steps of a type; (0, 0) for the types that move nothing.
struct Step {
    int32_t dx;
    int32_t dy;
};
Step step(Type d);

// The opposite type; 0 for 0 and for values outside 1..20.
Type negate(Type d);

// For a side d (1-4): k = 0 gives d, k = +1 and k = -1 the two diagonals on either side of it.
Type offset(Type d, int k);
// For a side d (1-4): k = +1 and k = -1 the sides turned a quarter either way.
Type side(Type d, int k);

// The type of the step (dx, dy) by its signs; (0, 0) is NONE.
Type fromSigns(int32_t dx, int32_t dy);

// Declared beside the type, so that argument lookup prefers it to the built-in minus of an integer.
inline Type operator-(Type d) {
    return negate(d);
}

} // namespace game::Direction

// Between neighbouring pieces (swaps, stick bumps) and the sides of a cell's stick. Also written as the board's side
// enum `Location` in the stick queries.
enum class SlideDirection : int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7,
};

// The four neighbours the exchange booster offers, in the order it draws them.
enum class ExchangeDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

// A cell's fall direction. Level files write 0 for the default, which reads as Down.
enum class Gravity : int32_t { Left = 201, Right = 202, Up = 203, Down = 204 };

namespace game::Direction {

// Conversions between the numberings. Into `Type` a value with no counterpart gives NONE; out of `Type` the answer
// is false, and `out` is untouched, for a type that is not one of the four sides.
Type fromSlide(SlideDirection d);
Type fromExchange(ExchangeDirection d);
// Gravity 201 -> 2, 202 -> 4, 203 -> 1, 204 -> 3; any other value gives NONE.
Type fromGravity(int32_t gravity);
bool toSlide(Type d, SlideDirection& out);
bool toExchange(Type d, ExchangeDirection& out);
bool toGravity(Type d, Gravity& out);
// 0 <-> 1 and 2 <-> 3: the side of the neighbour that faces this one.
SlideDirection opposite(SlideDirection d);

} // namespace game::Direction
