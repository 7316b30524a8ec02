#pragma once
// Player data's way to NewBattlePassManager, which lives in a later folder. The battle pass.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct NewBattlePassManager {
    // Every second. Empty: nothing.
    std::function<void()> runTimeCutdown;
    // The paid pass was bought: set its paid flag and save. Empty: nothing.
    std::function<void()> setPaidAndSave;
};
NewBattlePassManager& newBattlePassManager();

} // namespace seam
