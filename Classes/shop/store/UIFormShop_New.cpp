/*
 * Fills the shop pop-up with a pop-up-mode list and keeps its coin total current through the
 * shared coin broadcast. Purchases come back from the list through onPurchase, which sets the flag
 * that the destructor reads. The destructor then either brings the banner back, queues the
 * free-video offer or refreshes the coin displays, depending on that flag and on whether a level
 * was running at init.
 */
#include "Classes/shop/store/UIFormShop_New.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/store/ShopListViewNode.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace zorm {

bool& UIFormShop_New::openedFromPrompt() {
    static bool flag = false;
    return flag;
}

bool UIFormShop_New::init() {
    if (!UICustomBase::init())
        return false;
    eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));
    auto& ui = zq::UIManager::getInstance();
    refreshCoins();
    ui.registerUIRefreshFunctionWithName(kCoinGroup, this, [this] { refreshCoins(); });
    // Copied at init, so the destructor clears the shared flag only when this form was the one
    // opened from the prompt.
    fromPrompt_ = openedFromPrompt();
    list_ = ShopListViewNode::create(false);
    if (list_) {
        if (zq::UIBase* holder = element(kListHolder)) {
            holder->addChild(list_);
            list_->fitTo(holder);
        } else {
            addChild(list_);
        }
        list_->setResultCallback([this](bool after, bool bought, int payId) { onPurchase(after, bought, payId); });
    }
    show(kNoAdsHint, ADs::getInstance().isAdsDisplay());
    duringPlay_ = ui.getFormByName(kPlayForm) != nullptr;
    if (duringPlay_) {
        auto watch = this->watch();
        // The watch skips this when the form is destroyed before the queue runs; otherwise the
        // late call would close the banner that the destructor has just asked for.
        eng::mainQueue::post([watch] {
            if (watch.alive())
                bridge::host().closeBanner();
        });
    }
    return true;
}

UIFormShop_New::~UIFormShop_New() {
    // At the end of the program the services may be gone already; then there is nobody to show anything to.
    if (!zq::UIManager::alive())
        return;
    if (duringPlay_ && UserProperties::getInstance().bannerShow)
        ADs::getInstance().showBanner(kBannerPosition);
    if (!purchased_ && !duringPlay_ && getFreeAdDisplayEnable(true)) {
        auto& ui = zq::UIManager::getInstance();
        const auto popups = ui.getPopUpForms();
        // This form may still be in the pop-up list while it is being destroyed, so a list holding
        // it alone counts as empty.
        const bool onlyThis = popups.empty() || (popups.size() == 1 && popups.front() == this);
        if (ui.getFormByName(kMapForm) && onlyThis)
            eng::mainQueue::post([] {
                // Still on the map, with nothing opened meanwhile.
                auto& now = zq::UIManager::getInstance();
                if (now.getFormByName(kMapForm) && now.getPopUpForms().empty())
                    now.popUpFormByName(kFreeVideoForm, true);
            });
    }
    if (fromPrompt_)
        openedFromPrompt() = false;
    if (purchased_)
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kCoinGroup, true);
}

void UIFormShop_New::refreshCoins() {
    setText(kCoins, GameData::getInstance().getGold());
}

void UIFormShop_New::onPurchase(bool after, bool bought, int payId) {
    // Touch is off only while the result is being shown; a failed purchase never gets here.
    setTouchEnable(after);
    // The call made before the result ends here, and so does a result that was not bought; touch
    // has already been set for both.
    if (!after || !bought)
        return;
    purchased_ = true;
    if (fromPrompt_)
        bridge::host().trackEvent("remove_ads", fmt::format("success_{}", payId));
    show(kNoAdsHint, ADs::getInstance().isAdsDisplay());
    refreshCoins();
}

} // namespace zorm
