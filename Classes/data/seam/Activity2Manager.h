#pragma once
// Player data's way to Activity2Manager, which lives in a later folder. The dice event and the other counted
// activities. The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct Activity2Manager {
    // addActivityTarget(type, points). Empty: nothing.
    std::function<void(int, int)> addActivityTarget;
    // resetActivity(type), on a new server week. Empty: nothing.
    std::function<void(int)> resetActivity;
    // RefershAllActivity(), every second. Empty: nothing.
    std::function<void()> refershAllActivity;
};
Activity2Manager& activity2Manager();

} // namespace seam
