#pragma once
// Player data's way to LevelManager, which lives in a later folder. The level catalogue.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct LevelManager {
    // The highest unlocked level. Empty: 1.
    std::function<int()> getUnlockLevelId;
    // The level being played. Empty: 1.
    std::function<int()> getSelectLevelId;
    // 0 main level, 1 event level, 2 daily challenge. Empty: 0.
    std::function<int()> getNowBattleType;
};
LevelManager& levelManager();

} // namespace seam
