#pragma once
// The one free-video reward: the player watches a video and is given one reward drawn by weight from the video
// reward table (run-data table 17), shown in the reward pop-up. The watch-ad form, the shop's video entry and the
// events list's video entry all give it, and share the day's count and the cool-down of the free-video limits.
//
// Callers grant only from their own "RewardAD_..." result, and only when their own button asked for the video: a
// form that has closed has no result handler left, so a late video gives nothing.

#include "Classes/common/RewardPopup.h"
#include "Classes/data/RewardInfo.h"

#include <optional>
#include <vector>

namespace zorm::free_video {

// The entry that a draw r in [0, sum of weights) falls in, walking the entries in order; -1 when the weights sum
// to less than 1, so that a table of no weight gives nothing.
int pick(const std::vector<int>& weights, int r);
// A reward drawn from the table; none when the table has no weight.
std::optional<RewardInfo> draw();
// Draws, grants (through the shared claim) and shows the reward; sends the coin analytics for coins. Answers what
// was given.
std::optional<RewardInfo> grant(FromUIName from = FromUIName_None);

// The day's free videos and the cool-down, from the remote free-video limits.
int videosLeftToday();
int cooldownLeft();
// One more free video today, watched now (save type 6).
void recordWatch();

} // namespace zorm::free_video
