#include "Classes/shop/items/BoosterPurchase.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/shop/PaymentLogic.h"

#include <fmt/format.h>

namespace zorm::booster {

bool buy(GamePropsType type, int price, ItemType item, int count, int number) {
    auto& data = GameData::getInstance();
    // The coins alone: what is bought is granted below, as the item the pack names.
    if (!data.buyProp(type, price, 0)) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return false;
    }
    data.setHaving(item, count);
    bridge::host().trackEvent("coins_use", fmt::format("action,prop{}_{}", number, price));
    CommonTools::getInstance().showAward(RewardInfo(item, count), false, false, false, FromUIName_None, {}, false,
                                         false);
    return true;
}

} // namespace zorm::booster
