#pragma once
// Functions to run on the main thread. Any thread may post; the director drains the queue once per tick, running
// exactly what was queued when the drain began, first in, first out. A function posted while the queue drains runs
// on the next tick.

#include <functional>

namespace eng::mainQueue {

void post(std::function<void()> fn);
void drain();
std::size_t size();

} // namespace eng::mainQueue
