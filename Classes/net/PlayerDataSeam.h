#pragma once
// What the statistics read of the player's state: the newest unlocked level (the level manager's), the coins and the
// has-paid flag (the player data's). Those services stand above this folder, so the app connects them here at
// start-up; until then the answers are those of a new player: level 1, no coins, never paid.

#include <functional>

namespace net {

struct PlayerDataSeam {
    std::function<int()> unlockedLevel;
    std::function<int()> coins;
    std::function<bool()> hasPaid;

    int getUnlockLevelId() const { return unlockedLevel ? unlockedLevel() : kNewPlayerLevel; }
    int getCoins() const { return coins ? coins() : 0; }
    bool getHasPaid() const { return hasPaid ? hasPaid() : false; }

    static constexpr int kNewPlayerLevel = 1;
};

inline PlayerDataSeam& playerData() {
    static PlayerDataSeam seam;
    return seam;
}

} // namespace net
