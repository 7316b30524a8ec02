#pragma once
// Obstacles and covers scattered over a random level, for the bot: rocks, an infection block now and then, shells,
// honey pots and honey floors, crowns, ice, wood, masks, treasure boxes and sticks, each on a cell that can take it,
// with goals for the families whose count the board must keep exact (ice, wood, shells and, without infection,
// rocks). The same seed scatters the same way.

#include "Classes/board/Level.h"

#include <cstdint>
#include <memory>

namespace game {

class RandomObstacles {
public:
    // The goal kinds whose remaining count must always equal what of that family stands on the board.
    static bool tracksExactly(const Level& level, CandyAndTargetID goal);
    // The random level of the seed with obstacles scattered over it.
    static std::unique_ptr<Level> make(uint32_t seed);
};

} // namespace game
