/*
 * Turns a member into one comma-separated record and back, and plays a computer player's catch-up
 * turn.
 */
#include "Classes/features/team/TeamMember.h"

#include "Classes/data/RunDataRecords.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <sstream>
#include <vector>

namespace {
constexpr int kFields = 6;
constexpr int kPercent = 100;
constexpr int kRoundTo = 5;
} // namespace

std::string TeamMember::toString() const {
    return fmt::format("{},{},{},{},{},{}", id, name, points, updated ? 1 : 0, profileIndex, icon);
}

// Fields are written as they are read, so a bad number can leave the member half filled; drop it
// on false. The profile pointer is not stored and must be set again from profileIndex.
bool TeamMember::prase(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    if (parts.size() < kFields)
        return false;
    try {
        id = std::stoi(parts[0]);
        name = parts[1];
        points = std::stoi(parts[2]);
        updated = std::stoi(parts[3]) != 0;
        profileIndex = std::stoi(parts[4]);
        icon = std::stoi(parts[5]);
    } catch (...) {
        return false;
    }
    return true;
}

void TeamMember::update() {
    if (updated)
        return;
    // Set before the chance is drawn, so a turn without a gain is used up too.
    updated = true;
    if (!profile)
        return;
    const long r = eng::random::lrand48() % kPercent;
    if (r >= profile->chance || profile->gain.size() < 2)
        return;
    const int low = profile->gain[0], high = std::max(profile->gain[0], profile->gain[1]);
    int gain = low + static_cast<int>(eng::random::lrand48() % (high - low + 1));
    // A gain of 12 has remainder 2 and gets 3 more to reach 15, so the result can pass the
    // profile's upper limit.
    if (gain % kRoundTo != 0)
        gain += kRoundTo - ((gain % kRoundTo) + kRoundTo) % kRoundTo;
    points += gain;
}
