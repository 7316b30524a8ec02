#pragma once
// Which cells may feed a cell when it empties, worked out ahead of the falls and rebuilt when an obstacle goes.

#include "Classes/board/Location.h"

#include <map>
#include <set>

namespace game {

enum class TileFallType : int32_t { Spawn = 1, Link = 2, Straight = 3, Diagonal = 4 };

struct TileSource {
    // Fed from a generator or a link entry.
    std::map<TileFallType, std::set<Location>> primary;
    // Cells that hold pieces but are not fed.
    std::map<TileFallType, std::set<Location>> secondary;

    void clear() {
        primary.clear();
        secondary.clear();
    }
    bool empty() const { return primary.empty() && secondary.empty(); }
};

} // namespace game
