#pragma once
// Player data's way to ChallengeEventManager, which lives in a later folder. The time-limited challenge.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct ChallengeEventManager {
    // getChipNum(item) for kinds 33-37. Empty: 0.
    std::function<int(int)> getChipNum;
};
ChallengeEventManager& challengeEventManager();

} // namespace seam
