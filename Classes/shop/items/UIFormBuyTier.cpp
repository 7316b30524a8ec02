/*
 * Sells the battle pass's current tier: init wires the button to buyTier, which checks the coins,
 * takes them, has NewBattlePassManager add the tier, shows the unlock note and closes.
 */
#include "Classes/shop/items/UIFormBuyTier.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/shop/PaymentLogic.h"

namespace zorm {

bool UIFormBuyTier::init() {
    if (!UICustomBase::init())
        return false;
    if (zq::UIBase* holder = element(kTitleBarHolder)) {
        TitleNode::TitleSetting setting;
        setting.showShopButton = false;
        if (TitleNode* bar = TitleNode::create(setting))
            holder->addChild(bar);
    }
    onTap(kBuyButton, [this] { buyTier(); });
    return true;
}

bool UIFormBuyTier::buyTier() {
    auto& data = GameData::getInstance();
    if (data.getGold() < kPrice) {
        PaymentLogic::getInstance().popGiftBeforeShop();
        return false;
    }
    // Off before the coins are taken, so a second tap cannot buy again while the form closes.
    if (zq::UIBase* button = element(kBuyButton))
        button->setEnableUserTouch(false);
    // setGold takes the new total and not a change: 250 coins become 150.
    data.setGold(data.getGold() - kPrice, true, false);
    bridge::host().trackEvent("coins_use", "action,battlepass_100");
    NewBattlePassManager::getInstance().buyCurrentTier();
    // The purchase stands even if the note or its word is not found.
    if (zq::UIBase* note = zq::UIManager::getInstance().popUpFormByName(kUnlockForm, false))
        if (zq::UIBase* word = note->getChildByName(kUnlockWord))
            word->setVisible(true);
    close();
    return true;
}

} // namespace zorm
