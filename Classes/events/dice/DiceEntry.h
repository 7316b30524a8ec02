#pragma once
// The ways into the dice board's scene. Every opener goes through the loading scene into the activity scene, whose
// main form is the board "f_event": the intro and paid-dice pop-ups, and the events tab's dice page.

namespace zorm::dice {

// Through the loading scene to the board.
void enterBoard();
// The events tab's entry: marks the dice page as seen today and once this week, then enters the board.
void halloweenPlay();

} // namespace zorm::dice
