#pragma once
// The level's own generator. A level's seed must replay the same start board, refills, reshuffles and effects on
// every machine, so this is a fixed linear congruential generator with 32-bit state and 15-bit results, and its
// shuffle carries its own minimal-standard engine and uniform draw rather than the standard library's, whose
// algorithms are not fixed.

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace game {

class Random {
public:
    static constexpr uint32_t kMultiplier = 214013;
    static constexpr uint32_t kIncrement = 2531011;
    static constexpr int32_t kMax = 0x7FFF;

    Random() = default;
    explicit Random(int32_t seed) : seed_(seed), state_(seed) {}
    // Seeded from the process-wide platform generator, within the range (both ends included).
    explicit Random(std::array<int32_t, 2> range);

    int32_t seed() const { return seed_; }
    int32_t state() const { return state_; }
    int32_t draws() const { return draws_; }

    // 0 .. 32767.
    int32_t random();
    // min(a, b) .. max(a, b), both ends included.
    int32_t random(int32_t a, int32_t b);
    // 0 .. n, both ends included.
    int32_t random(int32_t n) { return random(0, n); }

    // An element of the range; first when it is empty. A range of one element still draws, so the sequence of a
    // level does not depend on how many candidates a choice had left.
    template <class It>
    It random(It first, It last) {
        auto count = std::distance(first, last);
        if (count <= 0)
            return first;
        return std::next(first, random(static_cast<int32_t>(count - 1)));
    }

    template <class It>
    void shuffle(It first, It last) {
        auto n = std::distance(first, last);
        if (n <= 0)
            return;
        MinStd engine(shuffleSeed());
        for (decltype(n) i = 0; i + 1 < n; ++i) {
            auto j = engine.uniform(static_cast<uint32_t>(n - i));
            if (j != 0)
                std::iter_swap(std::next(first, i), std::next(first, i + j));
        }
    }

private:
    // The minimal-standard engine (multiplier 48271, modulus 2^31 - 1) and the uniform draw the shuffle uses.
    class MinStd {
    public:
        explicit MinStd(uint32_t seed) : state_(seed) {}
        // 1 .. 2^31 - 2.
        uint32_t next();
        // 0 .. range - 1, by masking and rejection.
        uint32_t uniform(uint32_t range);

    private:
        uint32_t state_;
    };
    uint32_t shuffleSeed();

    int32_t seed_ = 0;
    int32_t state_ = 0;
    int32_t draws_ = 0;
};

} // namespace game
