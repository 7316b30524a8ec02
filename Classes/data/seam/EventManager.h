#pragma once
// Player data's way to EventManager, which lives in a later folder. The weekly tower event.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct EventManager {
    // Empty: 0.
    std::function<int()> getEventEnergy;
    // Empty: nothing.
    std::function<void(int)> setEventEnergy;
    // Empty: nothing.
    std::function<void()> save;
    // Asked on a new server week. Empty: nothing.
    std::function<void()> checkEventNeedRefresh;
};
EventManager& eventManager();

} // namespace seam
