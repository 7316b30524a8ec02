#pragma once
// One runner of an episode race: the player (named "You") or one of the four computer players. Computer players
// advance on a clock of their own, one step per interval of their profile; a step gains points with the profile's
// chance. A member is kept as one text line so that the whole team fits in one stored value.

#include <string>

namespace zorm {
struct ChapterAI;
}

struct ChapterTeamMember {
    // Scores stop here whatever the race's target.
    static constexpr int kScoreCap = 60;

    int kind = 1;
    std::string name;
    int score = 0;
    // Looked up again by `profileId` on loading; null without a usable profile.
    const zorm::ChapterAI* profile = nullptr;
    int profileId = 0;
    // Set once the current clock step has been taken.
    bool stepped = false;
    int icon = 0;
    // Seconds since the epoch of the last clock step; 0 before the first.
    int lastStep = 0;
    // This computer player follows the player's score instead of its own clock.
    bool shadow = false;
    // Seconds since the epoch when the member reached the target; 0 while it has not.
    int finishedAt = 0;

    // "kind,name,score,stepped,profileId,icon,lastStep,shadow,finishedAt".
    std::string toString() const;
    // The reverse; missing fields keep their defaults.
    static ChapterTeamMember prase(const std::string& text);
    // One clock step: with the profile's chance a gain between its bounds, capped at kScoreCap.
    void update();
};
