#pragma once
// The skill button (control type 9): a button with a count (a bitmap-font number at an offset from its centre) and
// a cool-down, during which a dark cover shrinks from the top and the button takes no touch.

#include "Classes/zormCore/component/ui/widget/UIButton.h"

namespace eng {
class Label;
class LayerColor;
} // namespace eng

namespace zq {

class UISkillButton : public UIButton {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;

    void setCount(int count);
    void startCooldown(float seconds);
    bool isCoolingDown() const;

protected:
    bool onPress(eng::Touch* touch) override;

private:
    eng::Weak<eng::Label> count_;
    eng::Weak<eng::LayerColor> cover_;
};

} // namespace zq
