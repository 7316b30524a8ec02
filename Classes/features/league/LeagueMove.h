#pragma once
// Where a final place takes the player: up a league, down a league, or nowhere. One rule for the table's arrows,
// the round's result pop-up and the local server: the top league (4) only demotes, from top_down on; the lowest
// (1) only promotes, below low_up; the others promote below middle_up and demote from middle_down on.

#include <vector>

namespace zorm::league {

inline constexpr int kLowestLeague = 1;
inline constexpr int kHighestLeague = 4;

struct Move {
    bool up = false;
    bool down = false;
};

// `settings` holds top_down, low_up, middle_up, middle_down; missing values count as 0.
Move moveOf(int level, int rank, const std::vector<int>& settings);

} // namespace zorm::league
