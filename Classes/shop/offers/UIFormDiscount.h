#pragma once
// "discount" sells the discount offer: its percentage, its items centred in a row that does not scroll, and its
// price. The purchase handler grants the offer and marks it bought; this form shows the goods and closes. An offer
// without items has nothing to show, and the form closes at once.

#include "Classes/data/UserPropertiesRecords.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormDiscount : public zq::CreateSimpleT<UIFormDiscount, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "discount";
    static constexpr const char* kBuyButton = "bt1";
    static constexpr const char* kPriceLabel = "tb1";
    static constexpr const char* kPercentLabel = "tb2";
    static constexpr const char* kItemList = "tb4";
    static constexpr const char* kItemTemplate = "or11";
    static constexpr const char* kItemIcon = "or12";
    static constexpr const char* kItemAmount = "tb3";
    // The once-only pop-up flag of the offer having been shown.
    static constexpr int kShownFlag = 17;

    bool init() override;
    // The gap between items: wide for two, narrow for three, none for more.
    static float itemMargin(std::size_t count);

private:
    void fillItems();

    user_properties::DiscountOfferData offer_;
};

} // namespace zorm
