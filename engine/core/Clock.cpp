/*
 * Reads either the system clock or a stored time, chosen by one flag that `startAt` and
 * `useSystem` switch. The whole-second and millisecond forms derive from `now`, so they follow the
 * same choice.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace eng::clock {

namespace {
bool fixed = false;
double fixedNow = 0;
} // namespace

double now() {
    if (fixed)
        return fixedNow;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t nowSeconds() {
    return static_cast<int64_t>(now());
}
int64_t nowMillis() {
    return static_cast<int64_t>(now() * 1000.0);
}

void startAt(int64_t unixSeconds) {
    fixed = true;
    fixedNow = static_cast<double>(unixSeconds);
}

void useSystem() {
    fixed = false;
}
bool isFixed() {
    return fixed;
}

// Does nothing on the system clock, so the caller need not ask which mode is on.
void advance(double seconds) {
    if (fixed)
        fixedNow += seconds;
}

std::tm localTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm utcTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

// Ignores the fixed clock; its starting point is arbitrary, so only differences mean anything.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace eng::clock
