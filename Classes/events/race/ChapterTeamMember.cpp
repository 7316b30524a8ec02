/*
 * Turns a race member into one comma-separated line and back, and moves a computer player on by
 * one step. `toString` and `Field` must list the same order, and `name` must hold no comma,
 * because nothing is escaped. The profile pointer is not stored, so a parsed member stays still in
 * `update` until its `profile` is set again.
 */
#include "Classes/events/race/ChapterTeamMember.h"

#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
constexpr int kPercent = 100;
enum Field { Kind, Name, Score, Stepped, ProfileId, Icon, LastStep, Shadow, FinishedAt, FieldCount };
} // namespace

std::string ChapterTeamMember::toString() const {
    return fmt::format("{},{},{},{},{},{},{},{},{}", kind, name, score, stepped ? 1 : 0, profileId, icon, lastStep,
                       shadow ? 1 : 0, finishedAt);
}

ChapterTeamMember ChapterTeamMember::prase(const std::string& text) {
    ChapterTeamMember m;
    auto parts = zq::Tools::split(text, ",");
    // An index past the end of the line reads as 0, so a short line still parses.
    auto number = [&parts](Field f) { return f < static_cast<int>(parts.size()) ? zq::Tools::toInt(parts[f]) : 0; };
    m.kind = number(Kind);
    if (Name < static_cast<int>(parts.size()))
        m.name = parts[Name];
    m.score = number(Score);
    m.stepped = number(Stepped) != 0;
    m.profileId = number(ProfileId);
    m.icon = number(Icon);
    m.lastStep = number(LastStep);
    m.shadow = number(Shadow) != 0;
    m.finishedAt = number(FinishedAt);
    return m;
}

void ChapterTeamMember::update() {
    if (stepped || profile == nullptr)
        return;
    // The draw is 0 to 99: a chance of 30 gains on 0 to 29, and 100 gains on each step.
    if (eng::random::lrand48() % kPercent < profile->chance) {
        int low = profile->gain.empty() ? 0 : profile->gain[0];
        int high = profile->gain.size() > 1 ? profile->gain[1] : low;
        // Keeps the divisor below at least 1. Bounds of 2 and 4 give a remainder of 0 to 2, so a
        // gain of 2 to 4.
        if (high < low)
            high = low;
        int gain = low + static_cast<int>(eng::random::lrand48() % (high - low + 1));
        score = std::min(kScoreCap, score + gain);
    }
    // Set after a miss too, so a step is spent whether or not it gained; further calls do nothing
    // until the flag is cleared.
    stepped = true;
}
