#pragma once
// What the map shows of features that live above it: the road gift's chests, the episode race's flag and the
// tutorials' level icons. The features install these at start-up; an empty slot shows nothing of its feature.

#include "Classes/map/BottomParentNode.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zorm::map {

struct RoadGiftEntry {
    int level = 0;
    bool active = false;
};

struct MapFeatures {
    // The road gift runs (it is open and started less than 48 hours ago). Empty: it never runs.
    std::function<bool()> roadGiftRunning;
    // Its start, in seconds since 1970, and its three level gifts by kind. Empty: 0 and none.
    std::function<int64_t()> roadGiftStart;
    std::function<std::vector<RoadGiftEntry>()> roadGifts;
    // A gift's time ran out while the map showed it. Empty: nothing.
    std::function<void(int kind)> roadGiftTimeOver;
    // The level of the episode race's flag; 0 when no race runs. Empty: 0.
    std::function<int()> raceFlagLevel;
    // The tutorial icon of a level (null when it has none), and whether its tutorial gives a reward. Empty: none.
    std::function<eng::Node*(int level)> teachIcon;
    std::function<bool(int level)> teachHasReward;
    // What waits in the events tab, one line per feature (a free video, a reward to pick up, a newly unlocked
    // event, ...): each true line adds one to the bar's badge. Empty: nothing waits.
    std::vector<std::function<bool()>> eventNotices;
    // Run each time the main menu is built, in order: the features that look again at every map entry (the league
    // pulls its round, the challenge gives its entries back). Empty: none.
    std::vector<std::function<void()>> menuBuilt;
    // The pages of the shop tab and the events tab, built the first time their tab shows. Empty: the tab shows the
    // menu's backdrop.
    std::function<BottomParentNode*()> shopPage, eventsPage;
};

MapFeatures& features();

// Seconds a road gift of a kind lasts: 1, 4 and 8 hours for kinds 0, 1 and 2.
constexpr int64_t roadGiftDuration(int kind) {
    return kind == 0 ? 3600 : kind == 1 ? 14400 : kind == 2 ? 28800 : 0;
}

} // namespace zorm::map
