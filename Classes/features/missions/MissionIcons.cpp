/*
 * Turns an item number into a scaled animation through the item table and a reward into its count
 * text; it keeps no state.
 */
#include "Classes/features/missions/MissionIcons.h"

#include "Classes/common/LifeTime.h"
#include "Classes/data/RunDataManager.h"

namespace zorm::missions {

namespace {
constexpr int kUnlimitedMinutesKind = 14;
} // namespace

zq::AniPlayer* itemAnimation(int item, ItemLook look, float scale) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(item) : nullptr;
    if (!row)
        return nullptr;
    const std::vector<int>& key = look == ItemLook::Fly ? row->flyAnim : row->listAnim;
    // The key must be exactly two numbers, the first not negative. Anything else gives null, as an
    // unknown item does, so callers must test before adding the result.
    if (key.size() != 2 || key[0] < 0)
        return nullptr;
    zq::AniPlayer* player = zq::AniPlayer::create(key[0], key[1]);
    if (player)
        player->setScale(scale);
    return player;
}

std::string rewardCount(const RewardInfo& reward, bool spaced) {
    if (reward.item == kUnlimitedMinutesKind)
        return formatLifeTime(reward.num, false);
    return (spaced ? "x " : "x") + std::to_string(reward.num);
}

} // namespace zorm::missions
