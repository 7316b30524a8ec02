#pragma once
// The stick with four direction buttons (control type 14): a base and knob as the stick, and four round zones
// (up, down, left, right; each a centre offset and a size, control values 4 to 15) that are pressed while a finger
// rests on them. The pressed zone is what the stick reports.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

#include <array>

namespace zq {

class UIJoyStickWithFourButton : public UIBase {
public:
    enum class Side : int { None = -1, Up = 0, Down = 1, Left = 2, Right = 3 };

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);
    Side getPressedSide() const { return pressed_; }

private:
    struct Zone {
        eng::Vec2 centre;
        float size = 0;
    };
    Side sideAt(const eng::Vec2& world) const;
    void press(Side side);

    std::array<Zone, 4> zones_{};
    eng::Weak<eng::Node> knob_;
    Side pressed_ = Side::None;
};

} // namespace zq
