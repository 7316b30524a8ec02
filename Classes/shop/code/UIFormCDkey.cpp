/*
 * Takes the typed code, hands it to redeem::submit and shows the result. A tap runs submit, the
 * reply comes back through a callback into popTip, and touch, shut while the request is out,
 * returns when the tip exits.
 */
#include "Classes/shop/code/UIFormCDkey.h"

#include "Classes/shop/code/RedeemCode.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "engine/core/Ref.h"

namespace zorm {

bool UIFormCDkey::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormCDkey::initUI() {
    onTap(kSendButton, [this] { submit(); });
}

void UIFormCDkey::submit() {
    auto* box = element<zq::UIEditBox>(kCodeBox);
    const std::string code = box ? box->getText() : std::string();
    if (code.empty()) {
        popTip(false);
        return;
    }
    setTouchEnable(false);
    // A weak reference, since the reply may come after the form has gone. An absent result, from
    // an empty body, counts as failure here.
    redeem::submit(code, [weak = eng::Weak<UIFormCDkey>(this)](std::optional<bool> sent) {
        if (UIFormCDkey* form = weak.get())
            form->popTip(sent.value_or(false));
    });
    zq::UIManager::getInstance().popUpFormByName(redeem::kLoadingForm, false);
}

bool UIFormCDkey::praseCDCodeInfo(const std::string& body, const std::string&) {
    return redeem::praseCDCodeInfo(body);
}

void UIFormCDkey::popTip(bool success) {
    zq::UIBase* tip = redeem::popTip(success);
    if (!tip) {
        setTouchEnable(true);
        return;
    }
    zq::UIManager::getInstance().removePopUpFormByName(redeem::kLoadingForm);
    tip->setOnExitCallback([weak = eng::Weak<UIFormCDkey>(this)] {
        if (UIFormCDkey* form = weak.get())
            form->setTouchEnable(true);
    });
}

} // namespace zorm
