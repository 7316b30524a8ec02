/*
 * Compares a place with the thresholds for its league; with low_up 3, places 0 to 2 leave the
 * lowest league and place 3 stays.
 */
#include "Classes/features/league/LeagueMove.h"

#include <cstddef>

namespace zorm::league {

Move moveOf(int level, int rank, const std::vector<int>& settings) {
    // With thresholds missing, a place of 0 or more never promotes, and outside the lowest league
    // it demotes.
    auto at = [&settings](std::size_t i) { return i < settings.size() ? settings[i] : 0; };
    const int topDown = at(0), lowUp = at(1), middleUp = at(2), middleDown = at(3);
    Move move;
    if (level == kHighestLeague) {
        move.down = rank >= topDown;
    } else if (level == kLowestLeague) {
        move.up = rank < lowUp;
    } else {
        move.up = rank < middleUp;
        move.down = rank >= middleDown;
    }
    return move;
}

} // namespace zorm::league
