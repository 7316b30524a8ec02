#pragma once
// Player data's way to MissionSystem, which lives in a later folder. Daily tasks and missions.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct MissionSystem {
    // changeMissionTypeFinish(type, sub, value): 1 when a mission was just completed. Empty: 0.
    std::function<int(int, int, int)> changeMissionTypeFinish;
};
MissionSystem& missionSystem();

} // namespace seam
