#pragma once
// The revive offer ("more_5_b"), popped up when the moves run out with goals left. It shows the time played, the
// goals still open and the offer buttons (ReviveBtnGroup), with the in-level gift pack beside them. Declining
// first lists what giving up would cost; giving up books the loss and leads on by battle type (UIFormMore).
//
// Every revive, however paid, ends the same way (`commonReviveEnd`): the level's revive count goes up, the
// no-revive streak goes to 0 and the form goes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

class ReviveBtnGroup;

namespace zorm {

class UIFormMore_b : public zq::CreateSimpleT<UIFormMore_b, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "more_5_b";
    static constexpr const char* kDeclineButton = "bt1";
    static constexpr const char* kGiveUpButton = "bt15";
    static constexpr const char* kLossPanel = "or85";
    static constexpr const char* kGroupHolder = "or93";
    static constexpr const char* kGiftHolder = "or106";
    static constexpr const char* kCoinsLabel = "tb42";
    static constexpr const char* kDifficultyMark = "or84";
    static constexpr const char* kGoalsHolder = "tb48";
    static constexpr const char* kTimeHolder = "or102";
    // The bonus moves of the discount: min(streak - 4, 20).
    static constexpr int kBonusMovesCap = 20;

    bool init() override;

    void noRevive();
    void popLoseForm();
    bool loseTips(zq::UIBase* panel, bool videoKind);
    void targetUI(zq::UIBase* panel, bool videoKind);
    void initStreak();

    int bonusMoves() const { return bonusMoves_; }
    ReviveBtnGroup* group() const { return group_; }
    bool firstDecline() const { return firstDecline_; }

    // The end every revive shares: counts, streak, the HUD's hint reset, the form removed, the behaviour books.
    static void commonReviveEnd();
    // The revive of a rewarded video.
    static void videoRevive();

private:
    void initUI();
    void decline();
    void giveUp();
    void showBonusMoves();

    bool firstDecline_ = true;
    bool touchGuard_ = true;
    int bonusMoves_ = 0;
    ReviveBtnGroup* group_ = nullptr;
    zq::UIBase* timePanel_ = nullptr;
    bool videoKind_ = false;
};

// What follows a given-up level: the offer of boosters for the next try ("ex_item"), then the level-failed form,
// the daily challenge's map or the event's failed form.
class UIFormMore {
public:
    static constexpr const char* kExItemForm = "ex_item";
    static constexpr const char* kFailForm = "retry_1";
    // From the third failed try in a row at one level the booster offer opens.
    static constexpr int kExItemFromTries = 3;
    static void popExItemTip();
    static void afterFailure();
};

} // namespace zorm
