/*
 * Writes the days left of a buyable offer once, when the icon is set up, with no timer behind it.
 */
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/shop/PaymentLogic.h"

namespace zorm {

int ExtraGiftBtnNode::daysLeft() {
    auto& pay = PaymentLogic::getInstance();
    // The first buyable offer in the container's order decides. The + 1 counts the last day
    // itself: an end day of 10 gives 1 on day 10 and 3 on day 8.
    for (const auto& [id, offer] : pay.getPayInfos())
        if (pay.checkIsCanBeBuy(offer))
            return offer.endDay - TimeSystem::getInstance()->getDays() + 1;
    return 0;
}

std::string ExtraGiftBtnNode::daysText(int days) {
    return std::to_string(days) + (days < 2 ? " Day" : " Days");
}

void ExtraGiftBtnNode::runExtraFunc() {
    setLabel(kTimeLabel, daysText(daysLeft()));
}

} // namespace zorm
