/*
 * Turns a reward into an icon key and an amount text and puts both into a cell. create builds the
 * cell from a template and hands it to fill, which asks iconOf and amountText for the content. No
 * state is kept between calls; the item table is looked up anew for each icon.
 */
#include "Classes/common/RewardCell.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <cstdio>

namespace zorm {

namespace {

// A usable key has at least two numbers, both zero or more; an empty or negative entry counts as
// no picture.
bool isKey(const std::vector<int>& key) {
    return key.size() >= 2 && key[0] >= 0 && key[1] >= 0;
}

// Kinds whose count is minutes of an unlimited item.
bool countsMinutes(ItemType item) {
    switch (item) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return true;
    default: return false;
    }
}

} // namespace

zq::AnimationID RewardCell::iconOf(const RewardInfo& reward) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(reward.item) : nullptr;
    // A missing table and an unknown item end alike, with the -1 key that makes fill leave the
    // icon out.
    if (!row)
        return {-1, -1};
    // A one-hour copy shows its own icon (with the clock) before the plain display picture.
    const std::vector<int>& first = reward.limited ? row->limitedAnim : row->displayAnim;
    // A limited reward falls back to the display picture and never reaches the flight icon.
    const std::vector<int>& second = reward.limited ? row->displayAnim : row->flyAnim;
    for (const std::vector<int>* key : {&first, &second}) {
        if (isKey(*key))
            return {(*key)[0], (*key)[1]};
    }
    return {-1, -1};
}

std::string RewardCell::amountText(const RewardInfo& reward) {
    char text[32];
    // Minutes are not turned into hours here: 90 reads "90m", where ItemNode shows "1.5h".
    std::snprintf(text, sizeof text, countsMinutes(reward.item) ? "%dm" : "x%d", reward.num);
    return text;
}

bool RewardCell::fill(zq::UIBase* cell, const RewardInfo& reward, const std::string& icon, const std::string& amount) {
    if (!cell)
        return false;
    const zq::AnimationID key = iconOf(reward);
    if (zq::UIBase* holder = cell->getChildByName(icon); holder && key.animation >= 0) {
        // An animation box takes the key itself; any other element gets a player added as its
        // child.
        if (auto* box = dynamic_cast<zq::UIAniBox*>(holder)) {
            box->setAnimationID(key);
        } else if (zq::AniPlayer* player = zq::AniPlayer::create(key)) {
            holder->addChild(player);
        }
    }
    if (auto* label = cell->getChildByName<zq::UILabelBase>(amount))
        label->setFormatString(amountText(reward));
    // True means only that there was a cell, not that an icon or label was found.
    return true;
}

zq::UIBase* RewardCell::create(const std::string& form, const std::string& element, const RewardInfo& reward,
                               const std::string& icon, const std::string& amount) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(form, element, true);
    // A null cell passes through, as fill checks for it, so its result is not needed here.
    fill(cell, reward, icon, amount);
    return cell;
}

} // namespace zorm
