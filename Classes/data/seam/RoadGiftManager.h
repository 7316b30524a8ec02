#pragma once
// Player data's way to RoadGiftManager, which lives in a later folder. Road gifts on the map.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct RoadGiftManager {
    // Its own save (save type 8). Empty: nothing.
    std::function<void()> save;
};
RoadGiftManager& roadGiftManager();

} // namespace seam
