#pragma once
// "fb_confirm" asks before the player signs out of the account: "Stay" and the close button keep the account, "Sign
// out" logs out and tells the opener.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>

namespace zorm {

class UIFormFBLogoutDialog : public zq::CreateSimpleT<UIFormFBLogoutDialog, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "fb_confirm";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kLogoutButton = "bt2";
    static constexpr const char* kStayButton = "bt3";

    bool init() override;
    void initUI(std::function<void()> onLoggedOut);

private:
    std::function<void()> onLoggedOut_;
};

} // namespace zorm
