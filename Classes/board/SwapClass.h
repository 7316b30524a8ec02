#pragma once
// The answers of the swap rules. `canBeSwaped` says whether two pieces may trade places at all; `canSwapCandy`
// classifies a swap the player may make. The numbers are compared by the hints and the no-move test (which count
// only classes of 1 and more), so they are fixed.

namespace swaprule {

// Board::canBeSwaped.
inline constexpr int kRefused = 0;
inline constexpr int kAllowed = 1;
inline constexpr int kBlockedByStick = 2;

// Board::canSwapCandy.
inline constexpr int kStick = -2;
inline constexpr int kNotMovable = -1;
inline constexpr int kNoRun = 0;
inline constexpr int kRunAtFirst = 1;
inline constexpr int kRunAtSecond = 2;
inline constexpr int kColourBombFirst = 3;
inline constexpr int kColourBombSecond = 4;
inline constexpr int kLineAndLine = 5;
inline constexpr int kLineAndBomb = 6;
inline constexpr int kBombAndBomb = 7;
inline constexpr int kColourBombPair = 8;
inline constexpr int kButterflyPair = 9;
inline constexpr int kButterflyAndVertical = 10;
inline constexpr int kButterflyAndHorizontal = 11;
inline constexpr int kButterflyAndBomb = 12;

// The classes that play a combination after the swap.
constexpr bool isCombination(int swapClass) {
    return swapClass >= kColourBombFirst && swapClass <= kButterflyAndBomb;
}

} // namespace swaprule
