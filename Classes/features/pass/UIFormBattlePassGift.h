#pragma once
// The paid pass's sale, "pspackage" for the older pass and "newpackage" for the newer: the price, the season's
// countdown and the buy button. The purchase handler itself opens the paid track (so a purchase confirmed after this
// form closed is kept); the form hears of the purchase, tells every pass page, plays the coin effect and shows the
// thanks and then the unlocked note. Opened again after the purchase, it shows the owned line and cannot buy.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormBattlePassGift : public zq::CreateSimpleT<UIFormBattlePassGift, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kOlderForm = "pspackage";
    static constexpr const char* kNewerForm = "newpackage";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kNotOwned = "tb8";
    static constexpr const char* kTimeLeft = "tb10";
    static constexpr const char* kPrice = "tb11";
    static constexpr const char* kOwned = "tb12";
    static constexpr const char* kPaidRefresh = "RefreshNewBattlePassPayedUICallback";
    static constexpr const char* kTimerRefresh = "RefreshTimerLabel";
    static constexpr const char* kThanks = "tips_3";
    static constexpr const char* kUnlocked = "ps_unlock";
    // The older note carries its words on the banner skeleton's slot.
    static constexpr const char* kUnlockedBanner = "or5";
    static constexpr const char* kUnlockedWords = "tb1";
    static constexpr const char* kWordsSlot = "word";

    bool init() override;
    void changeUIShowState();
    // The purchase of the paid pass went through (the handler has set the paid flag).
    void onPurchased();

private:
    bool older() const { return getFormName() == kOlderForm; }
    std::string shownCountdown_;
};

} // namespace zorm
