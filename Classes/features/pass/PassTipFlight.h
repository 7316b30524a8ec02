#pragma once
// The battle pass's small pop-ups leave by flying their panel to the events tab's notice of the main menu, so the
// player sees where the pass lives. The pop-up's out action waits out the flight before it removes the pop-up.

namespace zq {
class UICustomBase;
}

namespace zorm::passflight {

inline constexpr const char* kPanel = "or2";
inline constexpr float kFlightSeconds = 0.3f;

// Touch off for the pressed button and the form, the panel's flight, and the form's close.
void closeByFlight(zq::UICustomBase* form, const char* pressed);

} // namespace zorm::passflight
