#pragma once
// "shop": the shop as a pop-up, over the map or during a level. It shows the player's coins and the shop's list
// (ShopListViewNode in pop-up mode), and while ads are shown a hint that packs with the badge remove them.
//
// On closing without a purchase it may offer the free video ("watchad") when the map is showing with nothing else
// over it. During a level it hides the banner while open and shows it again after.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class ShopListViewNode;

class UIFormShop_New : public zq::CreateSimpleT<UIFormShop_New, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    ~UIFormShop_New() override;

    static constexpr const char* kForm = "shop";
    static constexpr const char* kCoins = "tb9";
    static constexpr const char* kListHolder = "tb2";
    static constexpr const char* kNoAdsHint = "or12";
    static constexpr const char* kPlayForm = "battleui_b";
    static constexpr const char* kMapForm = "map";
    static constexpr const char* kFreeVideoForm = "watchad";
    static constexpr const char* kCoinGroup = "updateCoinUI";
    static constexpr int kBannerPosition = 4;

    bool init() override;
    ShopListViewNode* list() const { return list_; }
    bool hasPurchased() const { return purchased_; }

    // Set by the shop prompt ("toshop") when it opens this form; the first purchase then counts for the prompt.
    static bool& openedFromPrompt();

private:
    void refreshCoins();
    void onPurchase(bool after, bool bought, int payId);

    ShopListViewNode* list_ = nullptr;
    bool duringPlay_ = false;
    bool purchased_ = false;
    bool fromPrompt_ = false;
};

} // namespace zorm
