/*
 * Ties a name box, a portrait list and a confirm button together through named refreshes. The
 * box's events do not act on the form directly: they call the refreshes registered in
 * registerEditName, which read the box again and set the button and the note. takeName is the one
 * place that stores and posts a name, and it is reached both from leaving the box and from
 * confirming. The portrait cells come from UIFormPortraits and write a picked portrait to the
 * account at once, without waiting for the confirmation.
 */
#include "Classes/features/account/UIFormRegister.h"

#include "Classes/data/GameData.h"
#include "Classes/features/account/UIFormPortraits.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace zorm {

namespace {

constexpr int kHiddenZ = -1;

DataServerManager& account() {
    return DataServerManager::getInstance();
}

// Before a login the server knows the player by the device's id.
std::string postingId() {
    const bool signedIn = account().getLoginState() == DataServerManager::LoginState::LoggedIn;
    // A signed-in state with an empty user id also falls back to the id from the app config.
    return signedIn && !account().getUserId().empty() ? account().getUserId()
                                                      : Network::getInstance().getAppConfig().userId;
}

} // namespace

bool UIFormRegister::init() {
    if (!UICustomBase::init())
        return false;
    // The picker must exist before registerListview, which looks up its lists inside it and does
    // nothing when it is null.
    pickerNode_ = UIFormPortraits::createPicker(element(kPickerHolder));
    registerEditName();
    registerListview();
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(UIFormPortraits::kIconRefresh, false);
    onTap(kConfirmButton, [this] {
        // What the box shows is the name kept, typed or prefilled.
        if (enteredName().empty()) {
            takeName();
            return;
        }
        takeName();
        // This has to follow takeName, which makes the button touchable again; in the other order
        // a second press could get through while the panel runs out.
        if (zq::UIBase* button = element(kConfirmButton))
            button->setEnableUserTouch(false);
        GameData::getInstance().setIsFirstEnterMap(false);
        if (zq::UIBase* panel = element(kPanel))
            panel->runOutAction();
        else
            close();
    });
    return true;
}

std::string UIFormRegister::enteredName() {
    auto* box = element<zq::UIEditBox>(kNameBox);
    return box ? box->getText() : std::string();
}

void UIFormRegister::setConfirm(bool shown, bool touchable) {
    if (zq::UIBase* button = element(kConfirmButton)) {
        button->setVisible(shown);
        button->setEnableUserTouch(touchable);
    }
}

void UIFormRegister::takeName() {
    const std::string name = enteredName();
    // An empty name is neither stored nor posted, so the previous nickname stays. The button is
    // hidden until the box changes to a text that is not empty.
    if (name.empty()) {
        show(kNoNameNote, true);
        setConfirm(false, false);
        return;
    }
    account().setLocalNickname(name);
    account().postNickname(postingId(), name, nullptr);
    setConfirm(true, true);
}

void UIFormRegister::registerEditName() {
    auto& ui = zq::UIManager::getInstance();
    // Confirming takes what the box shows, so a name being typed may be confirmed at once; an emptied box may not.
    ui.registerUIRefreshFunctionWithName(kChangedRefresh, this, [this] {
        const bool named = !enteredName().empty();
        if (zq::UIBase* button = element(kConfirmButton))
            button->setEnableUserTouch(named);
        // Emptying the box only disables the button here. The note appears and the button
        // disappears later, when the box is left and takeName finds no text.
        if (named) {
            show(kNoNameNote, false);
            show(kConfirmButton, true);
        }
    });
    ui.registerUIRefreshFunctionWithName(kReturnRefresh, this, [this] { takeName(); });
    auto* box = element<zq::UIEditBox>(kNameBox);
    if (!box)
        return;
    box->onChanged = [](zq::UIEditBox*, const std::string&) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kChangedRefresh, false);
    };
    // Leaving the box counts as confirming its text, so a name typed and then tapped away from is not lost.
    box->onReturn = box->onEnd = [](zq::UIEditBox*) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kReturnRefresh, false);
    };
    box->setText(DataServerManager::formatNickname(account().getLocalRecord().nickname, kPrefillWidth));
}

void UIFormRegister::registerListview() {
    if (!pickerNode_)
        return;
    std::vector<zq::UIBase*> cells;
    for (const auto& [id, free] : account().getIconTable())
        if (zq::UIBase* cell = UIFormPortraits::registerHeadIcon(id))
            cells.push_back(cell);
    UIFormPortraits::registerListview(UIFormPortraits::kIconList, cells, pickerNode_);
    // The shared picker also holds a frame list, which this form does not fill. It is hidden, made
    // untouchable and put beneath, so it cannot take touches meant for the portraits.
    if (auto* frames = pickerNode_->getChildByName<zq::UIListView>(UIFormPortraits::kFrameList)) {
        frames->setVisible(false);
        frames->setEnableUserTouch(false);
        frames->setLocalZOrder(kHiddenZ);
    }
}

} // namespace zorm
