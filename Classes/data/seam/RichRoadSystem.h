#pragma once
// The way of the level's forms and the cloud restore to RichRoadSystem, which lives in a later folder. The rich road.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>

namespace seam {

struct RichRoadSystem {
    // Whether its forms may open ("rich_down" after a win, "rich_fail" before leaving a level). Empty: false.
    std::function<bool()> isOpen;
    // After the cloud copy replaced the local data. Empty: nothing.
    std::function<void()> refreshData;
};
RichRoadSystem& richRoadSystem();

} // namespace seam
