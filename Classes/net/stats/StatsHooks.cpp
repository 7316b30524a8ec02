/*
 * Keeps the single hook table in a function-local static, ready at first use.
 */
#include "Classes/net/stats/StatsHooks.h"

namespace stats {

Hooks& hooks() {
    static Hooks slots;
    return slots;
}

void resetStatsHooks() {
    hooks() = {};
}

} // namespace stats
