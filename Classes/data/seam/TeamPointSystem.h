#pragma once
// Player data's way to TeamPointSystem, which lives in a later folder. Team points.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct TeamPointSystem {
    // Every second. Empty: nothing.
    std::function<void()> runTimeCutdown;
    // aiPoint(seconds): the remaining seconds of "fivesome_team" after the activity reply. Empty: nothing.
    std::function<void(int)> aiPoint;
    // A new season of team points. Empty: nothing.
    std::function<void()> clear;
};
TeamPointSystem& teamPointSystem();

} // namespace seam
