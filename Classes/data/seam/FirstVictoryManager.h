#pragma once
// Player data's way to FirstVictoryManager, which lives in a later folder. First victory.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct FirstVictoryManager {
    // Every second. Empty: nothing.
    std::function<void()> runTimeCutdown;
    // A new season of first victory. Empty: nothing.
    std::function<void()> reset;
    // The win handling: countWin(newest level without a score, battle type); true when the win counted. Empty:
    // false.
    std::function<bool(bool, int)> countWin;
};
FirstVictoryManager& firstVictoryManager();

} // namespace seam
