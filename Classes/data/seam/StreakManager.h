#pragma once
// The level flow's way to StreakManager, which lives in a later folder. The win streak.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <vector>

namespace seam {

struct StreakManager {
    // Whether the streak is switched on and reached. Empty: false.
    std::function<bool()> isStreakOpen;
    // Open, above 0 and on a main level. Empty: false.
    std::function<bool()> isStreakState;
    // The current streak. Empty: 0.
    std::function<int()> streak;
    // A main level won, before the win form. Empty: nothing.
    std::function<void()> checkStreakForWin;
    // A main level lost or abandoned. Empty: nothing.
    std::function<void()> checkStreakForBreak;
    // The bonus pieces of a level start (kinds; 309 + n is n extra moves). Empty: none.
    std::function<std::vector<int>()> getStreakGift;
    // The moves a level starts with fewer. Empty: 0.
    std::function<int(int levelId)> movesChange;
};
StreakManager& streakManager();

} // namespace seam
