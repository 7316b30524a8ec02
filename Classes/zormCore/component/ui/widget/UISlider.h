#pragma once
// The slider (control type 11): a track, a fill up to the value and a thumb the player drags along the track,
// between the layout's minimum and maximum.

#include "Classes/zormCore/component/ui/Delegate.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace eng {
class Sprite;
}

namespace zq {

class LoadingBarExtend;

class UISlider : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    void setValue(int value);
    int getValue() const { return value_; }
    int getMinimum() const { return minimum_; }
    int getMaximum() const { return maximum_; }

    Delegate<void, UISlider*, int> valueChangedDelegate;

private:
    void setFromWorld(const eng::Vec2& world);
    void place();

    eng::Weak<LoadingBarExtend> fill_;
    eng::Weak<eng::Sprite> thumb_;
    int minimum_ = 0, maximum_ = 100, value_ = 0;
};

} // namespace zq
