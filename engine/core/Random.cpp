/*
 * Keeps two separate generators, a 48-bit linear congruential one and a Mersenne Twister, so
 * drawing from one never shifts the other's sequence. An explicit `seedAll` takes precedence over
 * later clock seeding.
 */
#include "engine/core/Random.h"

#include "engine/core/Clock.h"

namespace eng::random {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
bool seededByOption = false;
} // namespace

void Rand48::seed(long value) {
    // The low 32 bits of the seed become the top of the state: seed 1 gives 0x1330E.
    state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(value)) << 16) | 0x330E) & kMask;
}

long Rand48::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(state_ >> 17);
}

double Rand48::nextDouble() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

Rand48& process() {
    static Rand48 generator;
    return generator;
}
long lrand48() {
    return process().next();
}
void srand48(long value) {
    process().seed(value);
}

std::mt19937& visual() {
    static std::mt19937 generator(5489u);
    return generator;
}

// Both bounds are included, and reversed bounds are swapped.
int randomInt(int lo, int hi) {
    if (hi < lo)
        std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(visual());
}

float random01() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(visual());
}

void seedAll(uint64_t seed) {
    seededByOption = true;
    process().seed(static_cast<long>(seed));
    visual().seed(static_cast<uint32_t>(seed ^ 0x9E3779B9u));
}

void seedFromClock() {
    if (seededByOption)
        return;
    // At 5000 ms the generators get seeds 5 and 5000; a fixed clock makes both repeatable.
    auto t = static_cast<uint64_t>(clock::nowMillis());
    process().seed(static_cast<long>(t / 1000));
    visual().seed(static_cast<uint32_t>(t));
}

bool isSeeded() {
    return seededByOption;
}

} // namespace eng::random
