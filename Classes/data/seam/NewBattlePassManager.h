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
    // Which pass the activity answer is about: 0 the old pass ("battlepass"), 1 the new ("newbattlepass"). Empty:
    // nothing.
    std::function<void(int)> setPassKind;
    // A new season: the pass starts again. Empty: nothing.
    std::function<void()> resetBattlePass;
    // Re-reads which pass level and rewards apply now. Empty: nothing.
    std::function<void()> checkNowBattlePassInfo;
};
NewBattlePassManager& newBattlePassManager();

} // namespace seam
