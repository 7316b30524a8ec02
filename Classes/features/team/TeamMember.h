#pragma once
// One member of the team of five: the player ("You") or a computer player with a profile from the team's profile
// table. A computer player gains points in catch-up turns; each turn may add a gain drawn from its profile's range,
// rounded up to a multiple of five.
//
// Stored as "id,name,points,updated,profile,icon"; a name therefore never holds a comma.

#include <string>

namespace zorm {
struct TeamAI;
}

struct TeamMember {
    static constexpr const char* kPlayerName = "You";

    int id = 1;
    std::string name;
    int points = 0;
    bool updated = false;
    int profileIndex = 0;
    int icon = 0;
    const zorm::TeamAI* profile = nullptr;

    bool isPlayer() const { return name == kPlayerName; }
    std::string toString() const;
    // False when the text does not hold six fields.
    bool prase(const std::string& text);
    // One catch-up turn.
    void update();
};
