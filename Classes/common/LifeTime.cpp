#include "Classes/common/LifeTime.h"

#include <cstdio>

namespace zorm {

namespace {
constexpr int kMinutesPerHour = 60;
// Up to this many minutes a duration that is not a whole number of hours reads in minutes.
constexpr int kLastMinuteCount = 60;
} // namespace

std::string formatLifeTime(int minutes, bool spaced) {
    const char* gap = spaced ? " " : "";
    char text[32];
    const bool wholeHours = minutes > 0 && minutes % kMinutesPerHour == 0;
    if (wholeHours)
        std::snprintf(text, sizeof text, "%d%sh", minutes / kMinutesPerHour, gap);
    else if (minutes <= kLastMinuteCount)
        std::snprintf(text, sizeof text, "%d%sm", minutes, gap);
    else
        std::snprintf(text, sizeof text, "%.1f%sh", static_cast<double>(minutes) / kMinutesPerHour, gap);
    return text;
}

} // namespace zorm
