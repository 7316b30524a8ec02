/*
 * Runs the odds and the winnings of a hat-picking game without any display. The constructor draws
 * the prizes, and each pick shuffles them under the hats, decides between prize and cat, and adds
 * a won prize to winnings_. picks_ selects the chance that applies, while keep can grant a pass
 * that makes the next pick win. The prices and rewards are derived from winnings_.
 */
#include "Classes/features/blindbox/BlindboxGame.h"

#include "engine/core/Random.h"

#include <chrono>
#include <utility>

namespace zorm {

namespace {

struct MinStd {
    int64_t state;
    // A state of zero would stay zero under multiplication, so such a seed becomes 1.
    explicit MinStd(uint32_t seed) : state(seed % BlindboxGame::kModulus == 0 ? 1 : seed % BlindboxGame::kModulus) {}
    int64_t next() {
        state = state * BlindboxGame::kMultiplier % BlindboxGame::kModulus;
        return state;
    }
};

constexpr int kPercent = 100;

} // namespace

uint32_t BlindboxGame::clockSeed() {
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void BlindboxGame::shuffle(std::vector<Jackpot>& list, uint32_t seed) {
    MinStd generator(seed);
    // Swaps from the end with a partner at or before each position, so the same list and seed give
    // the same order.
    for (std::size_t i = list.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(generator.next() % static_cast<int64_t>(i));
        std::swap(list[i - 1], list[j]);
    }
}

BlindboxGame::BlindboxGame(const std::vector<Jackpot>& table, BlindboxChances chances, uint32_t seed)
    : chances_(chances) {
    std::vector<Jackpot> copy = table;
    shuffle(copy, seed);
    copy.resize(std::min<std::size_t>(copy.size(), kHats));
    prizes_ = std::move(copy);
    running_ = chances_.c3 * chances_.c4;
}

BlindboxGame::Pick BlindboxGame::pick(int hat, uint32_t seed) {
    Pick result;
    result.under = prizes_;
    shuffle(result.under, seed);
    const int n = picks_;
    if (n == 0) {
        freePass_ = false;
        result.win = true;
    } else if (freePass_) {
        freePass_ = false;
        result.win = true;
    } else {
        const long r = eng::random::lrand48() % kPercent;
        // From the fifth pick on the chance shrinks by c4 each time it is used: with c3 and c4
        // both 0.5 it is 0.25, then 0.125. A chance of 0.25 wins for r from 0 to 24.
        float p = running_;
        if (n == 1)
            p = chances_.c1;
        else if (n == 2)
            p = chances_.c2;
        else if (n == 3)
            p = chances_.c3;
        else
            running_ *= chances_.c4;
        result.win = p * kPercent > float(r);
    }
    const int count = static_cast<int>(result.under.size());
    if (result.win) {
        if (n > 0 && count > 1) {
            int cat = hat;
            // Redraws until the cat is under another hat; this ends because count is above 1 here.
            while (cat == hat)
                cat = static_cast<int>(eng::random::lrand48() % kHats) % count;
            result.catHat = cat;
        }
        if (hat >= 0 && hat < count)
            addWinning(result.under[static_cast<std::size_t>(hat)]);
    } else {
        result.catHat = hat;
    }
    ++picks_;
    return result;
}

void BlindboxGame::addWinning(const Jackpot& prize) {
    for (Jackpot& held : winnings_)
        if (held.reward.item == prize.reward.item) {
            held.reward.num += prize.reward.num;
            held.worth += prize.worth;
            return;
        }
    winnings_.push_back(prize);
}

void BlindboxGame::keep() {
    ++keeps_;
    if (keeps_ < kFreePassKeeps)
        freePass_ = true;
    keptOnce_ = true;
}

int BlindboxGame::winningsWorth() const {
    int sum = 0;
    for (const Jackpot& held : winnings_)
        sum += held.worth;
    return sum;
}

int BlindboxGame::keepPrice() const {
    // Half the worth before the first keep, a quarter after it, rounded down: 101 gives 50, then
    // 25.
    return keptOnce_ ? winningsWorth() / 4 : winningsWorth() / 2;
}

std::vector<RewardInfo> BlindboxGame::winningsAsRewards() const {
    std::vector<RewardInfo> out;
    for (const Jackpot& held : winnings_)
        out.push_back(held.reward);
    return out;
}

} // namespace zorm
