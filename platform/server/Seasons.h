#pragma once
// The seasons of the live features. Each tag's seasons follow one another from a common start, each as long as the
// content file says, so they roll over on the server clock alone and need no stored state.

#include "platform/server/Config.h"

#include <cstdint>

namespace qbserver {

struct SeasonState {
    int64_t ttl = 0;    // seconds left in the running season; 0 before the first one
    int64_t season = 0; // counted from 1
};

SeasonState seasonAt(const SeasonTag& tag, int64_t epoch, int64_t now);

} // namespace qbserver
