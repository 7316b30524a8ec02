#pragma once
// One booster's button on the HUD's shelf, built from the control "or1" of "bt_it_lsb". It shows the booster's
// picture with what the player owns of it: the count in its badge, or the plus that buys more when there is none;
// the one-hour copies with the time the oldest has left; the lock before the booster is taught, the glow while its
// tutorial points at it. A tap asks the gameplay layer for the booster overlay, or the shop when the player has none;
// a locked booster shows when it unlocks instead.
//
// The counts are redrawn on the refresh "updatePropsUI", which every change of the player's boosters broadcasts,
// and every second for the copies' clock.

#include "Classes/data/ItemType.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <string>

namespace zorm {

class UIFormPropButtonGroup : public zq::UIBase {
public:
    using PropBtnState = UIFormGame::PropBtnState;
    static constexpr const char* kForm = "bt_it_lsb";
    static constexpr const char* kControl = "or1";
    static constexpr const char* kUseButton = "bt1";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kIcon = "or2";
    static constexpr const char* kCountBadge = "or3";
    static constexpr const char* kCountLabel = "tb1";
    static constexpr const char* kCopiesBadge = "or4";
    static constexpr const char* kCopiesTime = "or5";
    static constexpr const char* kCopiesLabel = "tb3";
    static constexpr const char* kTimeLabel = "tb2";
    static constexpr const char* kLock = "or7";
    static constexpr const char* kHighlight = "or8";
    static constexpr const char* kRefresh = "updatePropsUI";
    static constexpr int kCopySeconds = 3600;

    // A button of a booster; null when the layout lacks its control.
    static UIFormPropButtonGroup* create(GamePropsType type);

    void changeState(PropBtnState state);
    void refreshUIState();
    void showBoundlessTips();
    void hideForSkipSettle();
    void initWithLevelId(GamePropsType type);
    // Once a second: the oldest one-hour copy's time left.
    void updateTimeLimitProp();
    void clickPropBtn();
    // Both buttons take touches, or neither; the buy button only in the open state.
    void setTouchable(bool on);
    void showUnlockTips();

    GamePropsType type() const { return type_; }
    PropBtnState state() const { return state_; }
    zq::UIBase* control() const { return control_; }
    // The text "tb2" shows for the oldest copy acquired at `first`, `now` being the clock.
    static std::string copyTimeText(int first, int now);

private:
    bool initWith(GamePropsType type);
    void initUI();
    zq::UIBase* part(const char* name) const;
    bool teaching() const;
    int copies() const;

    zq::UIBase* control_ = nullptr;
    GamePropsType type_ = GamePropsType_None;
    PropBtnState state_ = PropBtnState::Open;
};

} // namespace zorm
