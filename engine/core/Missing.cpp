/*
 * Keeps a list of distinct names, in the order first noted, behind a mutex.
 */
#include "engine/core/Missing.h"

#include <algorithm>
#include <mutex>

namespace eng::missing {

namespace {
std::mutex mutex;
std::vector<std::string> names;
} // namespace

bool note(const std::string& name) {
    std::lock_guard lock(mutex);
    if (std::find(names.begin(), names.end(), name) != names.end())
        return false;
    names.push_back(name);
    return true;
}

// Returns a copy, so the caller can walk it without the lock.
std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return names;
}

void clear() {
    std::lock_guard lock(mutex);
    names.clear();
}

} // namespace eng::missing
