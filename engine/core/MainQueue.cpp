/*
 * Keeps posted functions in a deque behind a mutex and runs them in batches.
 */
#include "engine/core/MainQueue.h"

#include <deque>
#include <mutex>

namespace eng::mainQueue {

namespace {
std::mutex mutex;
std::deque<std::function<void()>> queue;
} // namespace

void post(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(fn));
}

void drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Taking the whole batch lets functions run unlocked, so they may post without deadlock.
        batch.swap(queue);
    }
    for (auto& fn : batch)
        if (fn)
            fn();
}

std::size_t size() {
    std::lock_guard lock(mutex);
    return queue.size();
}

} // namespace eng::mainQueue
