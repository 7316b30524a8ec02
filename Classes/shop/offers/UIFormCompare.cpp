/*
 * Lays out the value offer from a copy of the remote record taken in init, one pack per tier. Each
 * pack on show gets its price, a buy button and a listener for its own pay id. The countdown reads
 * the live record instead of the copy, and closes the form when it runs out.
 */
#include "Classes/shop/offers/UIFormCompare.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/offers/OfferPurchase.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

namespace zorm {

namespace {

constexpr int64_t kSecondsPerHour = 3600;

// A pack without that item gives an empty text, which clears the label instead of leaving the
// layout's sample.
std::string countOf(const std::vector<RewardInfo>& items, std::size_t index) {
    return index < items.size() ? fmt::format("x{}", items[index].num) : std::string();
}

} // namespace

// Turns negative once the offer is over. A start at 1000 with 2 hours, seen at 5000, leaves 1000 +
// 7200 - 5000 = 3200 seconds. Both fields are widened before the arithmetic, so it is done in 64
// bits.
int64_t UIFormCompare::secondsLeft() {
    const auto& props = UserProperties::getInstance();
    return int64_t{props.giftPayStartTime} + int64_t{props.valueOffer.time} * kSecondsPerHour -
           eng::clock::nowSeconds();
}

bool UIFormCompare::init() {
    if (!UICustomBase::init())
        return false;
    offer_ = UserProperties::getInstance().valueOffer;
    for (const OuterPack& pack : kOuterPacks)
        initOuter(pack);
    initMiddle();
    show(kCountdown);
    countdown(
        kCountdown, [] { return secondsLeft(); },
        [](int64_t left) { return TimeSystem::formatTime(static_cast<int>(left), true, false, false, false, true); },
        [this] { nextTick(this, [this] { close(); }); });
    return true;
}

// A record with two tiers fills tier 0 and hides the panel for tier 2. A pay id that is no longer
// enabled shows as bought from the start, with its button shut.
void UIFormCompare::initOuter(const OuterPack& pack) {
    if (pack.tier >= offer_.gift.size()) {
        hide(pack.panel);
        return;
    }
    const auto tier = offer_.gift[pack.tier];
    const bool open = PaymentLogic::getInstance().isPayIDEnable(tier.payId);
    setText(pack.count, countOf(tier.giftItems, 0));
    if (zq::UIBase* button = element(pack.button))
        button->setEnableUserTouch(open);
    // Wired even for a shut pack; it is the touch switch above that keeps the tap from paying.
    offer::buyOnTap(this, pack.button, tier.payId);
    show(pack.boughtMark, !open);
    offer::showPrice(this, {pack.price, pack.oldPrice}, tier.price, tier.payId);
    // pack and items are captured by value, so the listener does not lean on init's locals. It
    // repeats by hand the state that initOuter would give the pack at the next opening.
    offer::onBought(this, tier.payId, [this, pack, items = tier.giftItems] {
        show(pack.boughtMark);
        if (zq::UIBase* button = element(pack.button))
            button->setEnableUserTouch(false);
        offer::showBought(items);
    });
}

// The middle pack's labels depend on how many items it holds: the first is a count, the second a
// count or minutes, the third a duration.
void UIFormCompare::initMiddle() {
    if (kMiddleTier >= offer_.gift.size()) {
        hide(kMiddlePanel);
        return;
    }
    const auto tier = offer_.gift[kMiddleTier];
    const auto& items = tier.giftItems;
    setText(kMiddleFirstCount, countOf(items, 0));
    if (items.size() > 1) {
        const ItemType second = items[1].item;
        const int count = items[1].num;
        // For a count of 30 an unlimited bundle reads "30m" and any other item "x30".
        setText(kMiddleSecondCount,
                second == ItemType_BundleNoLimit ? fmt::format("{}m", count) : fmt::format("x{}", count));
        // The picture's second action shows the pre-level and unlimited bundles.
        if (second == ItemType_BundlePreProps || second == ItemType_BundleNoLimit)
            if (zq::AniPlayer* picture = CommonTools::getAnimation(element(kMiddlePicture)))
                picture->getPlayer()->setActionID(picture->getPlayer()->getActionID() + 1, true, 0);
        show(kUnlimitedMark, second == ItemType_BundleTimeProps || second == ItemType_BundleNoLimit);
    } else {
        // Clears what the layout put there, as a pack with one item has no second amount or
        // unlimited mark.
        setText(kMiddleSecondCount, "");
        hide(kUnlimitedMark);
    }
    const bool third = items.size() >= 3;
    show(kThirdItemPlate, third);
    if (third)
        setText(kThirdItemTime, formatLifeTime(items[2].num, false));
    offer::buyOnTap(this, kMiddleButton, tier.payId);
    offer::showPrice(this, {kMiddlePrice}, tier.price, tier.payId);
    // The pop-up lists the boosters inside the bundles, so the items are expanded first; the outer
    // packs show theirs as they stand.
    offer::onBought(this, tier.payId, [this, items] {
        close();
        offer::showBought(PaymentLogic::expandBundles(items));
    });
}

} // namespace zorm
