/*
 * Turns one button press into a mail: the press saves gold and boosters, records the event, sends
 * the mail, opens the tip and removes this form.
 */
#include "Classes/features/gifts/UIFormReturnGift.h"

#include "Classes/data/GameData.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/net/GameInfoStats.h"

namespace zorm {

bool UIFormReturnGift::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormReturnGift::initUI() {
    // Runs as the form is built, so the gift is cleared even if the button is never pressed.
    GameData::getInstance().clearReturnGift();
    onTap(kButton, [this] {
        // Touch goes off first, so a double tap cannot send the mail twice.
        if (zq::UIBase* button = element(kButton))
            button->setEnableUserTouch(false);
        auto& data = GameData::getInstance();
        data.save(GameDataSaveType::Gold);
        data.save(GameDataSaveType::Boosters);
        GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::ReturnGift, 0);
        MailSystem::getInstance().sendMail(MailSystem::kReturnGift);
        auto& ui = zq::UIManager::getInstance();
        ui.popUpFormByName(kTipForm, false);
        ui.callUIRefreshFunctionsWithName("RefreshOptionUITip", false);
        ui.removePopUpFormByName(kForm);
    });
}

} // namespace zorm
