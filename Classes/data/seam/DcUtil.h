#pragma once
// Player data's way to DcUtil, which lives in a later folder. The analytics service.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>
#include <vector>

namespace seam {

struct DcUtil {
    // aiTrackEvent(event, keys, values). Empty: nothing is sent.
    std::function<void(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&)>
        aiTrackEvent;
    // Adds one second to GAME_TIMER. Empty: nothing.
    std::function<void()> addGameTimer;
};
DcUtil& dcUtil();

} // namespace seam
