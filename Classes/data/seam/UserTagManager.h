#pragma once
// The shop's way to UserTagManager, which lives in a later folder. The player's tags, and the time of the last
// purchase that they are computed from. The application fills the slots when it wires the services; an empty slot
// does the neutral thing named.

#include <cstdint>
#include <functional>

namespace seam {

struct UserTagManager {
    // Empty: not a paying user.
    std::function<bool()> isPayUser;
    // Stores now as the last purchase time and re-checks the tag (checkUserTag). Empty: nothing.
    std::function<void()> purchased;
    // Its own save. Empty: nothing.
    std::function<void()> save;
    // The stored time of the last purchase, Unix seconds. Empty: 0.
    std::function<int64_t()> lastPayTime;
};
UserTagManager& userTagManager();

} // namespace seam
