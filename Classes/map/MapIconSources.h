#pragma once
// What the side icons beside the map show of the features above the map: the dice event's time, the league's round
// and marks, and the rich road's time and progress. The features install these at start-up; an empty slot shows
// nothing of its feature.

#include "Classes/zormCore/component/animation/AnimationID.h"

#include <functional>
#include <string>

namespace zorm::map {

struct IconSources {
    // The dice event's time left as text; empty once it is over.
    std::function<std::string()> diceTimeLeft;
    // The league: no members drawn yet, seconds left in the round, the count of points waiting to show, its box
    // mark, the newly unlocked mark, the player's state and group, the player's rank (0 first) and the emblem of a
    // group (its animation; none outside the table).
    std::function<bool()> leagueEmpty, leagueBoxMark, leagueNewMark;
    std::function<int()> leagueRemaining, leaguePending, leagueState, leagueGroup, leagueRank;
    std::function<void(int count)> setLeaguePending;
    std::function<void()> clearLeagueNewMark;
    std::function<zq::AnimationID(int group)> leagueEmblem;
    // The rich road's time text and its level progress text.
    std::function<std::string()> richRoadTime, richRoadProgress;
};

IconSources& iconSources();

} // namespace zorm::map
