/*
 * Reports the prompt being shown and tapped, and swaps it for the shop on the tap.
 */
#include "Classes/shop/items/UIFormToShop.h"

#include "Classes/bridge/HostBridge.h"

namespace zorm {

namespace {

constexpr auto kEvent = "remove_ads";

} // namespace

bool UIFormToShop::init() {
    if (!UICustomBase::init())
        return false;
    bridge::host().trackEvent(kEvent, "action,show");
    onTap(kGoButton, [this] { goToShop(); });
    return true;
}

void UIFormToShop::goToShop() {
    bridge::host().trackEvent(kEvent, "action,click");
    close();
    setTouchEnable(false);
    // Set before the shop is popped up, so the shop can already read it while opening.
    openedFromPrompt = true;
    zq::UIManager::getInstance().popUpFormByName(kShopForm, false);
}

} // namespace zorm
