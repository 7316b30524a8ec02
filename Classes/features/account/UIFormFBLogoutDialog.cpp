#include "Classes/features/account/UIFormFBLogoutDialog.h"

#include "Classes/net/DataServerManager.h"

namespace zorm {

bool UIFormFBLogoutDialog::init() {
    if (!UICustomBase::init())
        return false;
    // Both keep-the-account buttons close the dialog by their click action; the handlers only stop a second press.
    for (const char* name : {kCloseButton, kStayButton})
        if (zq::UIBase* button = element(name))
            button->setTouchEndCallback([this](zq::UIBase*) { setTouchEnable(false); });
    onTap(kLogoutButton, [this] {
        setTouchEnable(false);
        close();
        DataServerManager::getInstance().logout();
        if (onLoggedOut_)
            onLoggedOut_();
    });
    return true;
}

void UIFormFBLogoutDialog::initUI(std::function<void()> onLoggedOut) {
    onLoggedOut_ = std::move(onLoggedOut);
}

} // namespace zorm
