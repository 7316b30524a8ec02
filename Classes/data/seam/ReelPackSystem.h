#pragma once
// Player data's way to ReelPackSystem, which lives in a later folder. The reel pack.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct ReelPackSystem {
    // Every second. Empty: nothing.
    std::function<void()> runTimeCutdown;
    // A new season of the reel pack. Empty: nothing.
    std::function<void()> clear;
};
ReelPackSystem& reelPackSystem();

} // namespace seam
