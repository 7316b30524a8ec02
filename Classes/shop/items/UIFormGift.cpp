/*
 * Fills the reel pack form once in init, then lives on callbacks: a timer refresh that rewrites
 * the time left, a tap on close and the news of a granted purchase. Price, picture, buy button and
 * purchase listener share one pay id, so they concern the same product. The last-chance flag moves
 * from ReelPackSystem into the form at opening, where it picks the banner and decides what the
 * first close does.
 */
#include "Classes/shop/items/UIFormGift.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/items/ReelPackSystem.h"
#include "Classes/shop/offers/OfferPurchase.h"
#include "engine/action/Actions.h"

namespace zorm {

bool UIFormGift::init() {
    if (!UICustomBase::init())
        return false;
    auto& reels = ReelPackSystem::getInstance();
    lastChance_ = reels.isLastChance();
    // Must follow the read above: the shared flag is used up by this opening, and the form goes on
    // with its own copy.
    reels.setLastChance(false);
    show(kLastChanceBanner, lastChance_);
    show(kBanner, !lastChance_);
    // Before the pack ever opened it has no pay id of its own: the first one's price stands in.
    const int payId = reels.pack().payIdAndroid > 0 ? reels.pack().payIdAndroid : ReelPackSystem::kPayIdNewPayer;
    const auto product = PaymentLogic::getInstance().getPayConfig(payId);
    offer::showPrice(this, {kPriceLabel}, product.price, payId);
    // A negative number in the pair means no picture is configured, so the layout's own stays.
    if (const auto& window = product.windows[0]; window.first >= 0 && window.second >= 0)
        CommonTools::getInstance().changeAnimation(element(kPackPicture), zq::AnimationID(window.first, window.second));
    showTime();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this, [this] { showTime(); });
    offer::buyOnTap(this, kBuyButton, payId);
    offer::onBought(this, payId, [this] { bought(); });
    onTap(kCloseButton, [this] { pressClose(); });
    return true;
}

void UIFormGift::showTime() {
    setText(kTimeLabel,
            TimeSystem::formatTime(ReelPackSystem::getInstance().getPayTime(), true, false, false, false, true));
}

void UIFormGift::pressClose() {
    if (lastChance_) {
        lastChance_ = false;
        if (zq::UIBase* hint = element(kLastChanceHint)) {
            // Made visible but transparent first, so the fade starts from nothing. The hint runs
            // 0.1 + 4.0 + 0.3 = 4.4 seconds, and a second press closes the form without waiting
            // for it, as the flag is already down.
            hint->setVisible(true);
            hint->setOpacity(0);
            hint->runAction(eng::Sequence::create(
                {eng::FadeIn::create(kHintIn), eng::DelayTime::create(kHintStay), eng::FadeOut::create(kHintOut)}));
        }
        return;
    }
    setTouchEnable(false);
    close();
}

// Closes directly instead of through pressClose, so a purchase made on the last chance does not
// stop at the hint.
void UIFormGift::bought() {
    CommonTools::getInstance().getCoinEffect(false);
    zq::UIManager::getInstance().popUpFormByName(kThanksForm, false);
    ReelPackSystem::getInstance().packBought();
    setTouchEnable(false);
    close();
}

} // namespace zorm
