/*
 * Turns a touch into an offset from the centre of the stick, limited to the radius, and
 * getDirection derives the direction from that offset on request. The touch handlers update the
 * state first and call the callbacks afterwards, so a callback can read the new direction. The
 * pictures only mirror the state and are held weakly, so the stick works without them.
 */
#include "Classes/zormCore/component/ui/widget/UIJoyStick.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

#include <cmath>

namespace zq {

namespace schema = ui_schema::UIJoyStick;

bool UIJoyStick::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, schema::kPivot, -1, -1);
    base_ = makePart(in.integer(schema::kBaseAnimation, -1), 0);
    arrow_ = makePart(in.integer(schema::kArrowAnimation, -1), 1);
    knob_ = makePart(in.integer(schema::kStickAnimation, -1), 2);
    // Only a positive value replaces the default, so the radius getDirection divides by stays
    // above zero.
    if (const int r = widget::layoutValue(this, FormDataType::Value19); r > 0)
        radius_ = float(r);
    deadZone_ = float(std::max(0, widget::layoutValue(this, FormDataType::Value20)));
    const int rest = widget::layoutValue(this, FormDataType::Value21);
    // Values outside 1 to 255 mean fully opaque: both 0 and 300 give 255.
    restOpacity_ = uint8_t(rest > 0 && rest <= 255 ? rest : 255);
    setOpacity(restOpacity_);

    auto* listener = listenToTouches();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (!widget::mayTouch(this, touch))
            return false;
        held_ = true;
        setOpacity(255);
        // The knob jumps to the finger at once, so the direction may already be non-zero when the
        // enter callback runs.
        moveKnob(touch->getLocation());
        if (touchEnterCallback())
            touchEnterCallback()(this);
        return true;
    };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
        moveKnob(touch->getLocation());
        if (touchingCallback())
            touchingCallback()(this);
    };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        // Released before the callback, which therefore sees a stick that is not held and has no
        // direction.
        release();
        if (touchEndCallback())
            touchEndCallback()(this);
    };
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        release();
        if (touchCancelCallback())
            touchCancelCallback()(this);
    };
    return true;
}

// Null when the id is negative, has no file or gives no player. A higher z draws over a lower one:
// base, arrow, knob.
eng::Node* UIJoyStick::makePart(int uiAnimation, int z) {
    if (uiAnimation < 0)
        return nullptr;
    const std::string& file = UIManager::getInstance().getAniFileNameByUIAniID(uiAnimation);
    AniPlayer* part = file.empty() ? nullptr : AniPlayer::create(file, 0);
    if (part) {
        part->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
        addChild(part, z);
    }
    return part;
}

void UIJoyStick::moveKnob(const eng::Vec2& world) {
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), getContentSize());
    eng::Vec2 offset = convertToNodeSpace(world) - centre;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Scales both axes alike, which keeps the angle. With radius 60 an offset of (90, 120) has
    // length 150, is multiplied by 0.4 and becomes (36, 48).
    if (length > radius_ && length > 0)
        offset *= radius_ / length;
    offset_ = offset;
    if (eng::Node* knob = knob_.get())
        knob->setPosition(centre + offset);
    // atan2 counts anticlockwise from the right, the node's rotation clockwise from the top: up
    // gives 0, right 90, down 180. At the exact centre there is no angle, so the arrow keeps its
    // last one.
    if (eng::Node* arrow = arrow_.get(); arrow && length > 0)
        arrow->setRotation(90.0f - std::atan2(offset.y, offset.x) * 180.0f / 3.14159265f);
}

void UIJoyStick::release() {
    held_ = false;
    offset_ = {0, 0};
    setOpacity(restOpacity_);
    if (eng::Node* knob = knob_.get())
        knob->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
}

// The dead zone is cut off, not scaled out: with radius 60 and dead zone 8, the length goes from 0
// straight to just over 0.13.
eng::Vec2 UIJoyStick::getDirection() const {
    const float length = std::sqrt(offset_.x * offset_.x + offset_.y * offset_.y);
    if (length <= deadZone_ || radius_ <= 0)
        return {0, 0};
    return offset_ / radius_;
}

} // namespace zq
