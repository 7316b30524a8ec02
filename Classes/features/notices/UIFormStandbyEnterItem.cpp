/*
 * Shows the picture of one won booster and closes on its button. initWithRewardData asks pictureOf
 * for an animation and swaps it into the icon holder, while showBt turns the button's visibility
 * and touch on or off together.
 */
#include "Classes/features/notices/UIFormStandbyEnterItem.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"

namespace zorm {

namespace {

bool isKey(const std::vector<int>& key) {
    return key.size() >= 2 && key[0] >= 0 && key[1] >= 0;
}

bool hasLimitedPicture(ItemType item) {
    return (item >= ItemType_Prop1 && item <= ItemType_Prop6) ||
           (item >= ItemType_PreProp1 && item <= ItemType_PreProp3);
}

} // namespace

bool UIFormStandbyEnterItem::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kButton, [this] {
        // Touch goes off and the button disappears before close, so a repeated tap cannot close
        // twice.
        setTouchEnable(false);
        hide(kButton);
        close();
    });
    return true;
}

zq::AnimationID UIFormStandbyEnterItem::pictureOf(const RewardInfo& reward) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* item = items ? items->getItemByType(reward.item) : nullptr;
    if (!item)
        return {-1, -1};
    const bool limited = reward.limited && hasLimitedPicture(reward.item);
    // A limited booster tries its limited animation and then the fly animation, never the ordinary
    // display one. A key that is too short or has a negative part is passed over.
    for (const std::vector<int>* key : {limited ? &item->limitedAnim : &item->displayAnim, &item->flyAnim}) {
        if (isKey(*key))
            return {(*key)[0], (*key)[1]};
    }
    return {-1, -1};
}

void UIFormStandbyEnterItem::initWithRewardData(const RewardInfo& reward) {
    zq::UIBase* holder = element(kIcon);
    const zq::AnimationID picture = pictureOf(reward);
    // Leaving here keeps whatever the holder already shows; it is emptied only once there is a
    // valid picture to look for.
    if (!holder || picture.animation < 0)
        return;
    holder->removeAllChildren();
    if (zq::AniPlayer* player = zq::AniPlayer::create(picture)) {
        player->setScale(kIconScale);
        holder->addChild(player);
    }
}

void UIFormStandbyEnterItem::showBt(bool visible) {
    if (zq::UIBase* button = element(kButton)) {
        button->setEnableUserTouch(visible);
        button->setVisible(visible);
    }
}

} // namespace zorm
