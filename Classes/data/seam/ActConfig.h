#pragma once
// Player data's way to ActConfig, which lives in a later folder. The live activity configuration: remaining seconds by
// activity tag. The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct ActConfig {
    // Empty: 0.
    std::function<int(const std::string&)> getActSurplusTime;
    // Empty: nothing.
    std::function<void(const std::string&, int)> setActSurplusTime;
};
ActConfig& actConfig();

} // namespace seam
