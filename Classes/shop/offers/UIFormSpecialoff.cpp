/*
 * Takes the first pack of the value offer, spreads its items over numbered holders and connects
 * the price, the buy button and the purchase result to the pack's pay id. init() keeps the pack in
 * tier_, and both fillItems() and bought() read it from there, so tier_ has to be set before
 * either of them runs.
 */
#include "Classes/shop/offers/UIFormSpecialoff.h"

#include "Classes/common/NextTick.h"
#include "Classes/data/UserProperties.h"
#include "Classes/shop/offers/OfferPurchase.h"

#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int kHoldersOfSeven = 5, kHoldersOfSix = 12, kHoldersOfOthers = 18;

} // namespace

int UIFormSpecialoff::firstHolder(std::size_t count) {
    // The rows of holders follow one another: seven items use tb5 to tb11, six use tb12 to tb17,
    // and other counts start at tb18, so three items take tb18, tb19 and tb20.
    return count == 7 ? kHoldersOfSeven : count == 6 ? kHoldersOfSix : kHoldersOfOthers;
}

bool UIFormSpecialoff::init() {
    if (!UICustomBase::init())
        return false;
    const auto& offer = UserProperties::getInstance().valueOffer;
    if (offer.gift.empty()) {
        // Nothing to sell: gone as soon as it is on screen.
        nextTick(this, [this] { close(); });
        return true;
    }
    // A copy, so the goods shown after the purchase are the ones this form offered. front() needs
    // the check for an empty list above.
    tier_ = offer.gift.front();
    fillItems();
    setText(kDiscountLabel, tier_.discountPercent);
    offer::showPrice(this, {kPriceLabel}, tier_.price, tier_.payId);
    offer::buyOnTap(this, kBuyButton, tier_.payId);
    offer::onBought(this, tier_.payId, [this] { bought(); });
    return true;
}

void UIFormSpecialoff::fillItems() {
    const int base = firstHolder(tier_.giftItems.size());
    for (std::size_t j = 0; j < tier_.giftItems.size(); ++j) {
        zq::UIBase* holder = element(fmt::format("tb{}", base + static_cast<int>(j)));
        // An item whose holder is absent from the layout is skipped, and the later items keep
        // their own numbers.
        if (!holder)
            continue;
        holder->removeAllChildren();
        zq::UIBase* item = zq::UIManager::getInstance().createUIControlByName(kForm, kItemTemplate, true);
        if (!item)
            continue;
        const RewardInfo& reward = tier_.giftItems[j];
        item->setVisible(true);
        item->setPosition({0, 0});
        holder->addChild(item);
        if (zq::UIBase* icon = item->getChildByName(kItemIcon))
            if (eng::Node* picture = offer::itemIcon(reward, offer::Icon::Fly)) {
                picture->setPosition({0, 0});
                icon->addChild(picture);
            }
        if (auto* amount = item->getChildByName<zq::UILabelBase>(kItemAmount))
            amount->setFormatString(offer::rewardText(reward));
        // Coins alone get the larger glow; other rewards keep the scale of the template.
        if (zq::UIBase* glow = item->getChildByName(kItemGlow); glow && reward.item == ItemType_Gold)
            glow->setScale(kCoinGlowScale);
    }
}

void UIFormSpecialoff::bought() {
    offer::showBought(tier_.giftItems);
    close();
}

} // namespace zorm
