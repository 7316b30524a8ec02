/*
 * Offers four round touch zones about a centre and keeps track of which one the finger is on.
 * Every touch event is reduced to a side by sideAt and passed to press, which stores it, moves the
 * knob there and reports it. A finger may slide from one zone to another without lifting; between
 * zones the side is None and the knob is back at the centre.
 */
#include "Classes/zormCore/component/ui/widget/UIJoyStickWithFourButton.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UIJoyStickWithFourButton;

bool UIJoyStickWithFourButton::initWith(const std::string& form, const std::string& element,
                                        const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, schema::kPivot, -1, -1);
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), getContentSize());
    auto part = [&](int position, int z) -> eng::Node* {
        const int id = in.integer(position, -1);
        // One branch is a temporary, so the expression yields a string of its own, which the const
        // reference keeps alive to the end of the lambda.
        const std::string& file = id < 0 ? std::string() : UIManager::getInstance().getAniFileNameByUIAniID(id);
        AniPlayer* player = file.empty() ? nullptr : AniPlayer::create(file, 0);
        if (player) {
            player->setPosition(centre);
            addChild(player, z);
        }
        return player;
    };
    part(schema::kBaseAnimation, 0);
    knob_ = part(schema::kStickAnimation, 2);
    // The order must match the values of Side, because sideAt casts the index to it and press uses
    // the side as an index into zones_.
    const int firsts[4] = {schema::kUpX, schema::kDownX, schema::kLeftX, schema::kRightX};
    for (int side = 0; side < 4; ++side) {
        const int at = firsts[side];
        // Each side takes three values in a row: x and y from the centre, then the diameter. The
        // zone is set even when no button picture can be made.
        zones_[std::size_t(side)] = {centre + eng::Vec2(in.decimal(at), in.decimal(at + 1)), in.decimal(at + 2)};
        if (AniPlayer* button = dynamic_cast<AniPlayer*>(part(schema::kButtonAnimation, 1)))
            button->setPosition(zones_[std::size_t(side)].centre);
    }
    auto* listener = listenToTouches();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (!widget::mayTouch(this, touch))
            return false;
        // On a zone, press calls the touching callback, so that one runs before the enter
        // callback.
        press(sideAt(touch->getLocation()));
        if (touchEnterCallback())
            touchEnterCallback()(this);
        return true;
    };
    // Reports on every move over a zone, even when the side has not changed.
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { press(sideAt(touch->getLocation())); };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        press(Side::None);
        if (touchEndCallback())
            touchEndCallback()(this);
    };
    // A cancelled touch clears the side without calling the end callback.
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) { press(Side::None); };
    return true;
}

UIJoyStickWithFourButton::Side UIJoyStickWithFourButton::sideAt(const eng::Vec2& world) const {
    const eng::Vec2 local = convertToNodeSpace(world);
    for (int side = 0; side < 4; ++side) {
        const Zone& zone = zones_[std::size_t(side)];
        const eng::Vec2 d = local - zone.centre;
        // Compares squares to avoid a root; size / 2 is the radius. With size 80 the limit is
        // 1600, so a distance of (30, 20), giving 1300, is a hit. A zone of size 0 is never hit,
        // and where zones overlap the first in order wins.
        if (zone.size > 0 && d.x * d.x + d.y * d.y <= zone.size * zone.size / 4)
            return static_cast<Side>(side);
    }
    return Side::None;
}

void UIJoyStickWithFourButton::press(Side side) {
    // Stored before the callback so that it can read the new side. None has no zone and must not
    // be used as an index, hence the separate case for the knob.
    pressed_ = side;
    if (eng::Node* knob = knob_.get()) {
        const eng::Vec2 centre = widget::contentCentre(getAnchorType(), getContentSize());
        knob->setPosition(side == Side::None ? centre : zones_[std::size_t(side)].centre);
    }
    if (side != Side::None && touchingCallback())
        touchingCallback()(this);
}

} // namespace zq
