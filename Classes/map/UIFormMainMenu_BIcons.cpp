// The side icons beside the map: which kinds may show, and their places. The left column holds the purchase offers,
// the right column the league, the dice event, the rich road and the video shop; each packs to the top of its column.

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapBtnNode.h"
#include "Classes/map/MapIconSources.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/shop/PaymentLogic.h"
#include "engine/action/Action.h"
#include "engine/core/Clock.h"

#include <rapidjson/document.h>

namespace zorm {

namespace {

using T = MapSaleProductType;

// Rebuilding the columns finds the old icons by this name, and the queue's icon flight looks for
// the same text, "mapicon". Change them together, or old icons pile up and flights find nothing.
constexpr const char* kIconName = "mapicon";
constexpr int kExtraGiftAbove = 36;
constexpr int kPayOfferId = 105;
constexpr int kDiscountOfferShown = 16;
constexpr int64_t kSecondsPerHour = 3600;
constexpr const char* kDicePackMember = "dicepack";

// The order is the priority: the first kind that may show takes the top place, and kinds left over
// when the places run out are not shown.
constexpr T kLeftKinds[] = {T::ExtraGift, T::DiscountPack, T::DiscountOffer};
constexpr T kRightKinds[] = {T::League, T::DiceEvent, T::RichRoad, T::VideoShop};

// Anything but a JSON object with a whole, non-zero number under "dicepack" counts as not offered:
// 1 offers the pack, while 0, true or the text "1" does not.
bool dicePackOffered() {
    rapidjson::Document doc;
    doc.Parse(bridge::host().getExtraData().c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    auto member = doc.FindMember(kDicePackMember);
    return member != doc.MemberEnd() && member->value.IsInt() && member->value.GetInt() != 0;
}

bool videoShopShown() {
    auto& props = UserProperties::getInstance();
    if (!props.videoShop.show)
        return false;
    // A period that has run out is renewed on the spot, so the icon stays. The hours are widened
    // to 64 bits before they are multiplied, so a long period cannot overflow.
    if (eng::clock::nowSeconds() - props.videoShopStartTime > int64_t{props.videoShop.time} * kSecondsPerHour)
        props.videoShopRefresh(true);
    return true;
}

// The discount pack runs in windows: "time" hours shown, then "interval" hours away, then a new window.
bool discountPackShown() {
    auto& props = UserProperties::getInstance();
    const auto& offer = props.valueOffer;
    if (!offer.show)
        return false;
    const bool bought = GameData::getInstance().isBuySpecialoff();
    const int64_t now = eng::clock::nowSeconds();
    const int64_t elapsed = now - props.giftPayStartTime;
    const int64_t shown = int64_t{offer.time} * kSecondsPerHour;
    // With time 24 and interval 48, the pack shows at 10 hours and is away at 30; at 80 hours the
    // 72 have passed and a new window starts.
    if (elapsed < shown)
        return !bought;
    if (elapsed < shown + int64_t{offer.interval} * kSecondsPerHour)
        return false;
    // The new window counts from now, not from the end of the last one. Asking whether the icon
    // may show thus changes saved state, and it does so even for a player who has bought the pack.
    props.setGiftPayStartTime(static_cast<int>(now));
    return !bought;
}

bool discountOfferShown() {
    const auto& offer = UserProperties::getInstance().discountOffer;
    const int64_t now = eng::clock::nowSeconds();
    // The player must be past the unlock level, not just on it, while both ends of the time window
    // are included. Once mark 16 is set the offer is gone even inside its window.
    return offer.show && LevelManager::getInstance().getUnlockLevelId() > offer.unlockLevel && offer.startTime <= now &&
           now <= offer.endTime && !GameData::getInstance().isFirstPopForm(kDiscountOfferShown);
}

} // namespace

// Both the icon columns and the pop-up checks ask here, so an offer's form and its icon follow the
// same rule. Some answers also have side effects: sale periods may be renewed and the league's
// pending count reset.
bool UIFormMainMenu_B::checkBtnEnable(MapSaleProductType type) {
    const int unlocked = LevelManager::getInstance().getUnlockLevelId();
    const auto& pop = map::popSources();
    switch (type) {
    case T::ExtraGift:
        // Any player, paying or not, may buy the campaign's offer.
        return unlocked > kExtraGiftAbove && pop.extraGiftBuyable && pop.extraGiftBuyable();
    case T::FreeVideo: return pop.freeAdDisplay && pop.freeAdDisplay(false);
    case T::WeekEvent: return true;
    case T::PayOffer: return PaymentLogic::getInstance().isPayIDEnable(kPayOfferId);
    case T::DiceEvent: return pop.diceOpen && pop.diceOpen();
    case T::DicePack: return dicePackOffered();
    case T::VideoShop: return videoShopShown();
    case T::DiscountPack: return discountPackShown();
    case T::League:
        if (unlocked >= UserProperties::getInstance().roundRobinLevel)
            return true;
        // Below the league's level the pending count is put back to 0, so nothing is left waiting
        // for a league the player cannot enter.
        if (map::iconSources().setLeaguePending)
            map::iconSources().setLeaguePending(0);
        return false;
    case T::DiscountOffer: return discountOfferShown();
    default: return false;
    }
}

void UIFormMainMenu_B::loadMapSalesProduct() {
    // Leaves before the clearing below, so icons already in place stay as they are.
    if (!onMapTab_ || GameData::getInstance().backFromEvent)
        return;
    // Both columns are emptied first. Otherwise an icon whose offer has ended would stay, and one
    // that moves up would be there twice.
    for (const auto& anchors : {kLeftIconAnchors, kRightIconAnchors})
        for (const char* name : anchors)
            if (zq::UIBase* anchor = element(name))
                anchor->removeChildByName(kIconName);
    std::size_t left = 0, right = 0;
    // The place advances only for a kind that may show. With the extra gift off and the discount
    // pack on, the pack takes the first anchor and no gap is left.
    for (T kind : kLeftKinds)
        if (left < kLeftIconAnchors.size() && checkBtnEnable(kind))
            createIconBtn(kind, kLeftIconAnchors[left++]);
    for (T kind : kRightKinds)
        if (right < kRightIconAnchors.size() && checkBtnEnable(kind))
            createIconBtn(kind, kRightIconAnchors[right++]);
}

void UIFormMainMenu_B::createIconBtn(MapSaleProductType type, const std::string& anchorName) {
    zq::UIBase* anchor = element(anchorName);
    if (!anchor)
        return;
    MapBtnNode* icon = createMapBtnNode(type);
    if (!icon)
        return;
    // Remembers where these kinds stand so that flyIcon can find the icon after the kind's form
    // has closed. A later rebuild overwrites the entry when the icon has moved to another anchor.
    if (type == T::ExtraGift || type == T::WeekEvent || type == T::DailyEvent || type == T::RichRoad)
        flyIconAnchors[type] = anchor;
    icon->setName(kIconName);
    anchor->addChild(icon);
    icon->initBtn(type);
}

} // namespace zorm
