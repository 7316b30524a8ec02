#pragma once
// The check box (control type 5): an on and an off picture, toggled by a click.
//
// Check mode 0 toggles, 1 (radio style) only turns on, any other never changes by touch. Display mode 0 shows the
// on picture when checked and the off picture otherwise; mode 1 always shows the on picture. A change calls the
// checked-changed delegate unless it is silent, and runs the check or uncheck action, during which the box takes no
// touch. Clicks follow the button's rules: on screen, first finger, released on the box, which did not slide 20
// units or more unless the tutorial switched that check off.

#include "Classes/zormCore/component/ui/Delegate.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace eng {
class Sprite;
}

namespace zq {
struct AnimationID;
}

namespace zq {

class UICheckBox : public UIBase {
public:
    enum class CheckMode : int { Toggle = 0, Radio = 1 };

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { setChecked(checked, false, false); }
    // Does nothing while touch is not allowed; `silent` keeps the delegate quiet.
    void setChecked(bool checked, bool fromTouch, bool silent);
    void setCheckedWithoutChangeCallFunc(bool checked) { setChecked(checked, false, true); }
    // Even while touch is not allowed.
    void setCheckedForce(bool checked);
    void setSelect(bool checked) { setChecked(checked); }
    void setCheckMode(int mode) { checkMode_ = mode; }
    int getCheckMode() const { return checkMode_; }
    void setTouchAllowed(bool on) { touchAllowed_ = on; }
    bool isTouchAllowed() const { return touchAllowed_; }
    bool isLocked() const { return locked_; }
    // Puts an animation in place of the on picture (state 1) or the off picture (any other state); it shows and
    // hides with the check as the picture did.
    void setAnimationID(const AnimationID& id, int state);

    void setAnchorType(UIAnchorType type) override;
    void setContentSize(const eng::Size& size) override;

    Delegate<void, UICheckBox*, bool> checkedChangedDelegate;

private:
    eng::Sprite* makeImage(const std::string& name);
    void showImages();
    void placeImages();
    void runChangeAction(int id);

    eng::Weak<eng::Node> onImage_, offImage_;
    int checkMode_ = 0;
    int displayMode_ = 0;
    bool checked_ = false;
    bool touchAllowed_ = true;
    bool locked_ = false;
    int checkAction_ = -1, uncheckAction_ = -1;
    bool pressed_ = false;
    eng::Vec2 pressOrigin_;
};

} // namespace zq
