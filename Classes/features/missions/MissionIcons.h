#pragma once
// Small drawing functions of the mission views: an item's animation from the item table by column, and the count text
// of a mission reward.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"

#include <string>

namespace zorm::missions {

enum class ItemLook { Fly, List };

// The item's animation of that look, scaled; null when the item has none.
zq::AniPlayer* itemAnimation(int item, ItemLook look, float scale);
// "30m" for unlimited minutes (kind 14), else "x3", or "x 3" with spaced set.
std::string rewardCount(const RewardInfo& reward, bool spaced);

} // namespace zorm::missions
