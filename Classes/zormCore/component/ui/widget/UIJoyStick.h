#pragma once
// The virtual stick (control type 10): a base, a knob that follows the finger within the radius (layout value 19),
// and an arrow turned towards it. Its direction is zero inside the dead zone (value 20); at rest it fades to the rest
// opacity (value 21). Parts are UI animations by id (control values 1 to 3); a missing one is simply not drawn.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"

namespace zq {

class UIJoyStick : public UIBase {
public:
    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data);

    // The knob's offset over the radius: length 0 to 1, zero inside the dead zone.
    eng::Vec2 getDirection() const;
    bool isHeld() const { return held_; }
    float getRadius() const { return radius_; }

protected:
    eng::Node* makePart(int uiAnimation, int z);
    void moveKnob(const eng::Vec2& world);
    void release();

    eng::Weak<eng::Node> base_, knob_, arrow_;
    float radius_ = 60, deadZone_ = 8;
    uint8_t restOpacity_ = 255;
    eng::Vec2 offset_{0, 0};
    bool held_ = false;
};

} // namespace zq
