#pragma once
// The rules of one blind box game, apart from its screen. Five hats hide the five prizes of the game, shuffled
// again for every pick; the player picks a hat and wins its prize or finds the cat. The first pick always wins;
// the second, third and fourth win with the configured chances, and every later pick with the fourth's chance
// times the factor once more each time. After a win the cat shows under another hat. A loss may be undone by
// paying to keep the winnings (half their worth, a quarter after the first keep); each of the first three keeps
// makes the next pick a sure win. Winnings of one item kind add up in one entry.
//
// The shuffles take their numbers from a minimal-standard generator seeded from the clock; the chance and the
// cat's hat from the process-wide lrand48, as the other prize draws do.

#include "Classes/data/RewardInfo.h"

#include <cstdint>
#include <vector>

namespace zorm {

// A prize of the blind box: what it pays and its worth in coins (the keep price is counted from it).
struct Jackpot {
    RewardInfo reward;
    int value0 = 0;
    int worth = 0;
};

struct BlindboxChances {
    float c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    int hats = 5;
};

class BlindboxGame {
public:
    static constexpr int kHats = 5;
    static constexpr int kFreePassKeeps = 4;
    static constexpr int64_t kModulus = 2147483647, kMultiplier = 48271;

    struct Pick {
        bool win = false;
        int catHat = -1;            // -1: no cat shows (the first pick)
        std::vector<Jackpot> under; // what lies under each hat this time
    };

    // `table` is the whole prize table; the game keeps the first five of a shuffled copy.
    BlindboxGame(const std::vector<Jackpot>& table, BlindboxChances chances, uint32_t seed);

    Pick pick(int hat, uint32_t seed);
    // The player paid to keep the winnings after a loss.
    void keep();
    int keepPrice() const;
    int winningsWorth() const;
    std::vector<RewardInfo> winningsAsRewards() const;

    const std::vector<Jackpot>& prizes() const { return prizes_; }
    const std::vector<Jackpot>& winnings() const { return winnings_; }
    int picks() const { return picks_; }
    int keeps() const { return keeps_; }
    bool hasFreePass() const { return freePass_; }
    bool keptOnce() const { return keptOnce_; }
    float runningChance() const { return running_; }

    // The clock-seeded minimal-standard shuffle (seed 0 counts as 1).
    static void shuffle(std::vector<Jackpot>& list, uint32_t seed);
    static uint32_t clockSeed();

private:
    void addWinning(const Jackpot& prize);

    std::vector<Jackpot> prizes_;
    BlindboxChances chances_;
    std::vector<Jackpot> winnings_;
    int picks_ = 0;
    float running_ = 0;
    bool freePass_ = false;
    bool keptOnce_ = false;
    int keeps_ = 0;
};

} // namespace zorm
