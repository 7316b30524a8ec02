/*
 * Ties the sale form to the pass state through three named refresh callbacks: the paid refresh,
 * the product's own name and the season timer. A purchase arrives at onPurchased, which sends out
 * the paid refresh; the form's own handler for it then turns touch off, redraws and closes. The
 * thanks and the unlocked note follow as separate pop-ups and use nothing of the form.
 */
#include "Classes/features/pass/UIFormBattlePassGift.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/net/Analytics.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/SkeletonAnimation.h"
#include "Classes/zormCore/component/animation/SpineAniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"

namespace zorm {

bool UIFormBattlePassGift::init() {
    if (!UICustomBase::init())
        return false;
    auto& ui = zq::UIManager::getInstance();
    auto& pass = NewBattlePassManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kPaidRefresh, this, [this] {
        setEnableUserTouch(false);
        changeUIShowState();
        close();
    });
    // The payment service announces a completed purchase under the product's name, after its handler opened the
    // paid track.
    auto& payments = PaymentLogic::getInstance();
    ui.registerUIRefreshFunctionWithName(payments.getPayConfig(kPayPass).name, this, [this] { onPurchased(); });
    pass.changeUIs(this);
    onTap(kBuyButton, [] { PaymentLogic::getInstance().pay(kPayPass); });
    changeUIShowState();
    setText(kPrice, payments.getPayIDPrice(kPayPass));
    shownCountdown_ = pass.countdownText();
    setText(kTimeLeft, shownCountdown_);
    // The label is rewritten only when the countdown text differs from the one last shown.
    ui.registerUIRefreshFunctionWithName(kTimerRefresh, this, [this] {
        const std::string& now = NewBattlePassManager::getInstance().countdownText();
        if (now != shownCountdown_) {
            shownCountdown_ = now;
            setText(kTimeLeft, now);
        }
    });
    return true;
}

// Runs at init and again on the paid refresh, so an already owned pass and a fresh purchase both
// end with one of the two lines visible and the button matching it.
void UIFormBattlePassGift::changeUIShowState() {
    const bool owned = NewBattlePassManager::getInstance().paid;
    if (zq::UIBase* buy = element(kBuyButton))
        buy->setEnableUserTouch(!owned);
    show(kNotOwned, !owned);
    show(kOwned, owned);
}

void UIFormBattlePassGift::onPurchased() {
    // Read before the paid refresh below, which closes this form; the later callback gets the
    // value by copy instead of touching the form.
    const bool olderForm = older();
    if (olderForm)
        trackEventToJava("battlepass", "action,buy_inevent");
    // The handler set and saved the paid flag already; this names the level judge off again for a form that
    // hears of the purchase first.
    NewBattlePassManager::getInstance().setJudgeLevel(false);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kPaidRefresh, false);
    CommonTools::getInstance().getCoinEffect(true);
    popUpThen(kThanks, false, [olderForm] {
        zq::UIBase* note = zq::UIManager::getInstance().popUpFormByName(kUnlocked, false);
        if (!note || !olderForm)
            return;
        auto* banner = dynamic_cast<zq::UIAniBox*>(note->getChildByName(kUnlockedBanner));
        zq::AniPlayer* player = banner ? banner->getAniPlayer() : nullptr;
        auto* skeleton = player ? dynamic_cast<zq::SpineAniPlayer*>(player->getPlayer()) : nullptr;
        // Each step of this lookup may yield null. The words are created only once the slot is
        // found, so no control is left without a parent; the note then simply stays up without
        // them.
        eng::Node* slot =
            skeleton && skeleton->getSkeleton() ? skeleton->getSkeleton()->getSlotNode(kWordsSlot) : nullptr;
        zq::UIBase* words =
            slot ? zq::UIManager::getInstance().createUIControlByName(kUnlocked, kUnlockedWords, true) : nullptr;
        if (words) {
            words->setVisible(true);
            words->setPosition(0, 0);
            slot->addChild(words);
        }
    });
}

} // namespace zorm
