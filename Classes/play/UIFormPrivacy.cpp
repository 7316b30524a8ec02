/*
 * Wires the three buttons: both links go through the replaceable opener and leave the form alone,
 * while agreeing stores the mark and then closes it.
 */
#include "Classes/play/UIFormPrivacy.h"

#include "Classes/data/GameData.h"
#include "engine/core/Dialogs.h"

namespace zorm {

std::function<void(const std::string&)>& UIFormPrivacy::opener() {
    static std::function<void(const std::string&)> open = [](const std::string& url) { eng::dialogs::openURL(url); };
    return open;
}

bool UIFormPrivacy::init() {
    if (!UICustomBase::init())
        return false;
    onTap(kPolicyButton, [] { opener()(std::string(kSite) + kPolicyPath); });
    onTap(kTermsButton, [] { opener()(std::string(kSite) + kTermsPath); });
    onTap(kAcceptButton, [this] { accept(); });
    return true;
}

void UIFormPrivacy::accept() {
    // A tap while the form is already closing is ignored.
    if (isClosing())
        return;
    GameData::getInstance().setFirstPopForm(kAgreedMark, true);
    setTouchEnable(false);
    close();
}

} // namespace zorm
