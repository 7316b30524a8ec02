/*
 * Takes a copy of the discount offer when the form opens, draws the labels and the row of items
 * from that copy, and ties the buy button and the purchase result to the offer's pay id. init()
 * does this in one pass and reaches fillItems() only with at least one item, which the arithmetic
 * of the row relies on.
 */
#include "Classes/shop/offers/UIFormDiscount.h"

#include "Classes/common/NextTick.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/shop/offers/OfferPurchase.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

float UIFormDiscount::itemMargin(std::size_t count) {
    constexpr float kTwo = 60.0f, kThree = 10.0f;
    return count == 2 ? kTwo : count == 3 ? kThree : 0.0f;
}

bool UIFormDiscount::init() {
    if (!UICustomBase::init())
        return false;
    auto& data = GameData::getInstance();
    if (!data.isFirstPopForm(kShownFlag))
        data.setFirstPopForm(kShownFlag, true);
    // A copy, because the purchase callback runs long after init() and shows the goods that were
    // on offer when the form opened.
    offer_ = UserProperties::getInstance().discountOffer;
    if (offer_.giftItems.empty()) {
        // Nothing to sell: gone as soon as it is on screen.
        nextTick(this, [this] { close(); });
        return true;
    }
    setText(kPercentLabel, fmt::format("{}%", offer_.discount));
    fillItems();
    offer::showPrice(this, {kPriceLabel}, offer_.price, offer_.payId);
    offer::buyOnTap(this, kBuyButton, offer_.payId);
    offer::onBought(this, offer_.payId, [this] {
        offer::showBought(offer_.giftItems);
        close();
    });
    return true;
}

void UIFormDiscount::fillItems() {
    auto* list = element<zq::UIListView>(kItemList);
    if (!list)
        return;
    list->setEnableUserTouch(false);
    list->setTouchEnable(false);
    const std::size_t n = offer_.giftItems.size();
    const float margin = itemMargin(n);
    list->setItemMargin(margin);
    float itemWidth = 0;
    for (const RewardInfo& reward : offer_.giftItems) {
        zq::UIBase* item = zq::UIManager::getInstance().createUIControlByName(kForm, kItemTemplate, true);
        if (!item)
            continue;
        item->setVisible(true);
        item->setPosition({0, 0});
        // The first item created sets the width for the whole row, with the fraction cut off:
        // 150.7 counts as 150.
        if (itemWidth == 0)
            itemWidth = static_cast<float>(static_cast<int>(item->getContentSize().width));
        if (eng::Node* icon = offer::itemIcon(reward, offer::Icon::Display)) {
            if (zq::UIBase* holder = item->getChildByName(kItemIcon)) {
                icon->setPosition({0, 0});
                holder->addChild(icon);
            }
            if (auto* amount = item->getChildByName<zq::UILabelBase>(kItemAmount))
                amount->setFormatString(offer::rewardText(reward, true));
        }
        list->pushBackCustomItem(item);
    }
    // Three items 150 wide make a row of 3 * 150 + 2 * 10 = 470, so a list 600 wide moves right by
    // 65. n must be at least 1: n - 1 is unsigned and would wrap round for an empty offer.
    const float row = static_cast<float>(n) * itemWidth + margin * static_cast<float>(n - 1);
    // The row starts at the list's left edge; moving the list by half the room left over centres it.
    const float x = list->getPositionX() + (list->getContentSize().width - row) * 0.5f;
    // The target is counted from the list's present position, so a second call would shift the row
    // again.
    list->runAction(eng::MoveTo::create(0, {x, list->getPositionY()}));
    list->jumpToPercent(0);
}

} // namespace zorm
