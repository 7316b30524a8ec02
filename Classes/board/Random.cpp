/*
 * Steps the level's generator and derives ranges and shuffle seeds from it. A non-empty shuffle
 * takes one draw here, then runs on its own MinStd, so its length does not shift later draws.
 */
#include "Classes/board/Random.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace game {

namespace {
constexpr uint32_t kMinStdModulus = 2147483647u;
constexpr uint32_t kMinStdMultiplier = 48271u;
// The engine's outputs minus one span 0 .. 2^31 - 3.
constexpr uint32_t kMinStdTop = kMinStdModulus - 1;
} // namespace

Random::Random(std::array<int32_t, 2> range) {
    int32_t seed = eng::random::randomInt(std::min(range[0], range[1]), std::max(range[0], range[1]));
    seed_ = state_ = seed;
}

int32_t Random::random() {
    // Unsigned arithmetic wraps modulo 2^32; from seed 0 the state becomes 2531011 and the draw is
    // 38.
    uint32_t state = static_cast<uint32_t>(state_) * kMultiplier + kIncrement;
    state_ = static_cast<int32_t>(state);
    ++draws_;
    return static_cast<int32_t>((state >> 16) & kMax);
}

int32_t Random::random(int32_t a, int32_t b) {
    int64_t lo = std::min(a, b), hi = std::max(a, b);
    int64_t span = hi - lo + 1;
    return static_cast<int32_t>(lo + random() % span);
}

uint32_t Random::shuffleSeed() {
    uint32_t s = static_cast<uint32_t>(random()) % kMinStdModulus;
    // A zero state would stay zero under multiplication for ever.
    return s == 0 ? 1 : s;
}

uint32_t Random::MinStd::next() {
    state_ = static_cast<uint32_t>(uint64_t(state_) * kMinStdMultiplier % kMinStdModulus);
    return state_;
}

uint32_t Random::MinStd::uniform(uint32_t range) {
    if (range <= 1)
        return 0;
    uint32_t bits = 0;
    while ((uint64_t(1) << bits) < range)
        ++bits;
    const uint32_t mask = (1u << bits) - 1;
    // For range 5, bits is 3 and limit 2147483640; masked values 5 to 7 are drawn again, which
    // keeps the results even.
    const uint32_t limit = (kMinStdTop >> bits) << bits;
    uint32_t u;
    do {
        do
            u = next() - 1;
        while (u >= limit);
        u &= mask;
    } while (u >= range);
    return u;
}

} // namespace game
