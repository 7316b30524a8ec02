#pragma once
// "icon_fly": a newly available button introduced in the middle of the screen, then flown along a curve onto the
// real button; the pop-up removes itself when the flight ends. The main menu uses it for its side buttons (the
// picture and title of the button's kind), the tower's map for the skip-a-stage offer.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormIconFly : public zq::CreateSimpleT<UIFormIconFly, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "icon_fly";
    static constexpr const char* kStart = "or2";
    static constexpr const char* kTowerCaption = "tb1";
    static constexpr const char* kTitle = "tb2";
    static constexpr int kFlyInAction = 892, kFlyAwayAction = 893;
    static constexpr const char* kTrail = "blq_tb";
    static constexpr const char* kLanding = "blq_tb_down";
    // The curve's control points lie off the start by these, towards the target and away from it.
    static constexpr float kBendAcross = 80.0f, kBendUp = 120.0f;
    static constexpr float kFlight = 0.8f;

    // The main menu's use: the icon of a side-button kind flies to `target`; without one, or without that kind's
    // entry, the pop-up leaves at once.
    void mapBtn(eng::Node* target, int kind);
    // The tower's use: a copy of the skip offer flies to the live tower map's offer.
    void initUI();
    void iconFly(eng::Node* icon, eng::Node* target);
    // The curve's control point for a flight between two points of one space.
    static eng::Vec2 controlPoint(eng::Vec2 start, eng::Vec2 target);

private:
    void flyTo(eng::Node* icon, eng::Vec2 worldTarget);
    void leave();
};

} // namespace zorm
