#pragma once
// "gift_event" shows the campaign offer that the game API server published for this kind of player (one for paying
// players, one for new ones): the offer's own downloaded picture, which is its buy button. A campaign whose picture
// has not arrived, or that cannot be bought, is not shown: the form removes itself after a short wait. The purchase
// handler grants the campaign and says thank you.

#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <optional>

namespace zorm {

class UIFormExtraPayment : public zq::CreateSimpleT<UIFormExtraPayment, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "gift_event";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kPictureHolder = "or7";
    static constexpr const char* kPicture = "payImg";
    static constexpr float kPictureWait = 3.0f;

    bool init() override;
    // The campaign this player is offered: the first by campaign id, among those with both days set, whose id suits
    // the player and that can be bought.
    static std::optional<PaymentLogic::PayInfo> chosenOffer();

private:
    void initBtn(const PaymentLogic::PayInfo& offer);
    void closeForm();
};

} // namespace zorm
