#pragma once
// The pop-ups that the tower and the daily challenge both show on their maps after a won level: the dice points the
// level collected (the dice event's own `dice::popDiceCol`), then the first-victory track ("daily_win"). Each step
// either opens its form and goes on when it closes, or goes on at once when it has nothing to show, so a chain of
// them never stalls.

#include <functional>

namespace zorm::event_popups {

inline constexpr const char* kFirstVictory = "daily_win";

// With first victory open and wins the player has not seen yet (and the track not done): "daily_win".
void popDailyWin(std::function<void()> next);

} // namespace zorm::event_popups
