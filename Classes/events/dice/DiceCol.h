#pragma once
// The one way a map hands a won level's dice points to the dice event: the tower's and the daily challenge's maps
// and the main map's pop-up queue all go through `popDiceCol`. It banks the level's points and shows them flying
// into the dice counter; the pop-up clears the level's points when it is built, so they are never shown twice.

#include <functional>

namespace zorm::dice {

inline constexpr const char* kDiceColForm = "dice_col";

// While the event is open and the level collected points: adds them to the total, opens "dice_col" and runs next
// when it closes. Otherwise next runs at once.
void popDiceCol(std::function<void()> next);

} // namespace zorm::dice
