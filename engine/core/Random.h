#pragma once
// The seedable random sources. Nothing outside this file calls lrand48, rand or std::random_device: `--seed` seeds
// all of them at once, and without it they are seeded from the clock.

#include <cstdint>
#include <random>

namespace eng::random {

// The 48-bit linear congruential generator of the POSIX lrand48 family, same constants and same sequence, so the
// process-wide draws behave exactly as that family would.
class Rand48 {
public:
    void seed(long value); // as srand48
    long next();           // as lrand48: 0 .. 2^31 - 1
    double nextDouble();   // as drand48: [0, 1)

private:
    uint64_t state_ = 0x1234ABCD330EULL;
};

// Process-wide generator standing in for lrand48/srand48.
Rand48& process();
long lrand48();
void srand48(long value);

// Engine generator for purely visual choices.
std::mt19937& visual();
// Inclusive at both ends.
int randomInt(int lo, int hi);
// In [0, 1).
float random01();

// Seeds every source from one number (the `--seed` option).
void seedAll(uint64_t seed);
// Seeds every source from the game clock, unless `seedAll` fixed them.
void seedFromClock();
bool isSeeded();

} // namespace eng::random
