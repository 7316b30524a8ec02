#pragma once
// Player data's way to DataServerManager, which lives in a later folder. The account service: avatar frames, the
// cloud copy and a won level's score for the friends' ranking.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct DataServerManager {
    // Unlocks a frame. Empty: nothing.
    std::function<void(int)> setHeadIconFramesUnlock;
    // Empty: no frame is unlocked.
    std::function<bool(int)> isHeadIconFramesUnlock;
    // Copies the save to the cloud with an empty callback. Empty: nothing.
    std::function<void()> synchronizeToCloud;
    // Posts a won level's score to the friends' ranking of that level. Empty: nothing.
    std::function<void(int levelId, int score)> setLevelScoreToRank;
};
DataServerManager& dataServerManager();

} // namespace seam
