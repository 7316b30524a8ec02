#pragma once
// "code" is the gift-code form: an edit box and a button that sends the code. While the server answers the form is
// shut to touch; the result tip opens it again when it closes. Goods arrive in the mailbox.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>

namespace zorm {

class UIFormCDkey : public zq::CreateSimpleT<UIFormCDkey, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "code";
    static constexpr const char* kCodeBox = "tb2";
    static constexpr const char* kSendButton = "bt2";

    bool init() override;
    void initUI();
    void submit();
    static bool praseCDCodeInfo(const std::string& body, const std::string& code);
    void popTip(bool success);
};

} // namespace zorm
