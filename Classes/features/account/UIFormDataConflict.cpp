/*
 * Turns one button press into one of three outcomes for two differing game records. Both init and
 * initUI run fill, which reads the records from the shared DataServerManager, but the buttons get
 * their handlers only in initUI, so it must be called before the dialog can answer. Each handler
 * switches touch off first, tells the manager the conflict is settled, and then reports through
 * decided_ or cancelled_, either of which may be empty.
 */
#include "Classes/features/account/UIFormDataConflict.h"

#include "Classes/data/ItemType.h"
#include "Classes/net/DataServerManager.h"

namespace zorm {

namespace {
DataServerManager& account() {
    return DataServerManager::getInstance();
}
} // namespace

void UIFormDataConflict::setLabel(const char* name, int value) {
    if (element(name))
        setText(name, value);
}

bool UIFormDataConflict::init() {
    if (!UICustomBase::init())
        return false;
    fill();
    return true;
}

void UIFormDataConflict::fill() {
    // The flag picks the record: true gives this device's, false the cloud's.
    const UserDefaultInfo& local = account().getUserDefaultInfo(true);
    const UserDefaultInfo& cloud = account().getUserDefaultInfo(false);
    setLabel(kLocalLevel, local.unlockLevelId);
    setLabel(kLocalStars, local.countStars());
    setLabel(kLocalCoins, local.getItemCount(ItemType_Gold));
    setLabel(kLocalSecond, local.getItemCount(ItemType_SecondaryGold));
    setLabel(kCloudLevel, cloud.unlockLevelId);
    setLabel(kCloudStars, cloud.countStars());
    setLabel(kCloudCoins, cloud.getItemCount(ItemType_Gold));
    setLabel(kCloudSecond, cloud.getItemCount(ItemType_SecondaryGold));
}

void UIFormDataConflict::initUI(Decided decided, std::function<void()> cancelled) {
    decided_ = std::move(decided);
    cancelled_ = std::move(cancelled);
    fill();

    // The close button's own click action closes the dialog; the handler gives the login up.
    if (zq::UIBase* closeButton = element(kCloseButton))
        closeButton->setTouchEndCallback([this](zq::UIBase*) {
            setTouchEnable(false);
            account().conflictSettled();
            if (cancelled_)
                cancelled_();
        });
    onTap(kKeepLocalButton, [this] { keepLocal(); });
    onTap(kTakeCloudButton, [this] { takeCloud(); });
}

void UIFormDataConflict::keepLocal() {
    setTouchEnable(false);
    close();
    account().conflictSettled();
    // The upload's result is ignored, so the callback below reports the player's choice and not a
    // finished upload.
    account().synchronizeToCloud([](bool, const std::string&) {});
    Decided decided = decided_;
    if (decided)
        decided(false);
}

void UIFormDataConflict::takeCloud() {
    setTouchEnable(false);
    account().conflictSettled();
    if (!account().synchronizeToLocal()) {
        // Touch went off at the start of this handler, so it must come back on here, or the dialog
        // that stays open could not be used.
        setTouchEnable(true);
        return;
    }
    if (const auto& after = accountWorld().afterCloudTaken)
        after();
    // The decision may rebuild the scene under the dialog, so the dialog is done with first.
    Decided decided = decided_;
    close();
    if (decided)
        decided(true);
}

} // namespace zorm
