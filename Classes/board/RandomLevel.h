#pragma once
// Levels made up on the spot for the board's bot: one board of random shape (cells cut out in a pattern that keeps
// every column fed), one of the four gravities, generators wherever a cell has nothing upstream, a scattering of
// blocks and special pieces, four to six colours and one to three goals of the kinds the board counts (colours,
// score, stripes, bombs, colour bombs). The same seed makes the same level.

#include "Classes/board/Level.h"

#include <cstdint>
#include <memory>

namespace game {

class RandomLevel {
public:
    // The level of a seed.
    static std::unique_ptr<Level> make(uint32_t seed);
};

} // namespace game
