#pragma once
// The game's one clock. Everything that asks "what time is it" asks here, so that `--time` makes a run repeatable:
// a fixed clock starts at the given Unix time and moves only with the ticks; otherwise it follows the system clock.

#include <cstdint>
#include <ctime>

namespace eng::clock {

// Unix time in seconds, with a fraction.
double now();
int64_t nowSeconds();
int64_t nowMillis();

// Switches to a fixed clock that starts at `unixSeconds` and advances only through `advance`.
void startAt(int64_t unixSeconds);
// Back to the system clock (tests).
void useSystem();
bool isFixed();
// Called by the director once per tick with the tick's length.
void advance(double seconds);

// Calendar time in the local zone, as localtime would give it.
std::tm localTime(int64_t unixSeconds);
std::tm utcTime(int64_t unixSeconds);

// Seconds from a steady clock; only for pacing frames and measuring, never for game state.
double steadySeconds();

} // namespace eng::clock
