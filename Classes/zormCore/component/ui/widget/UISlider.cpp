/*
 * Turns a touch position into a whole number between two limits and shows it with a fill and a
 * thumb. Touches go through setFromWorld, which reports changes to the delegate, while code goes
 * through setValue, which does not. Both store the value and then call place, which derives the
 * fill and the thumb from value_ alone.
 */
#include "Classes/zormCore/component/ui/widget/UISlider.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/LoadingBarExtend.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace zq {

namespace schema = ui_schema::UISlider;

bool UISlider::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    minimum_ = in.integer(schema::kMinimum);
    // Keeps the maximum from falling below the minimum, which std::clamp in setValue requires.
    maximum_ = std::max(minimum_, in.integer(schema::kMaximum, 100));
    const eng::Size& size = getContentSize();
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), size);
    if (const std::string track = in.text(schema::kTrackImage); !track.empty()) {
        if (eng::Sprite* sprite = eng::Sprite::create(track)) {
            const eng::Size own = sprite->getContentSize();
            // The track is scaled from its own size to the element's, so a picture with a zero
            // side is left unscaled to avoid dividing by zero.
            if (own.width > 0 && own.height > 0)
                sprite->setScale(size.width / own.width, size.height / own.height);
            sprite->setPosition(centre);
            addChild(sprite, 0);
        }
    }
    LoadingBarExtend* fill = LoadingBarExtend::create(in.text(schema::kFillImage), size);
    fill->setColor(widget::rgbOf(in.colour(schema::kColour, 0xFFFFFFFF)));
    fill->setPosition(centre);
    addChild(fill, 1);
    fill_ = fill;
    if (const std::string thumb = in.text(schema::kThumbImage); !thumb.empty()) {
        if (eng::Sprite* sprite = eng::Sprite::create(thumb)) {
            addChild(sprite, 2);
            thumb_ = sprite;
        }
    }
    // Set directly, because setValue returns early when the value is unchanged: with a minimum of
    // 0 it would never place the thumb.
    value_ = minimum_;
    place();

    auto* listener = listenToTouches();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (!widget::mayTouch(this, touch))
            return false;
        // The value jumps to the finger on the press itself, so a tap without any drag can already
        // call the delegate.
        setFromWorld(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { setFromWorld(touch->getLocation()); };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        if (touchEndCallback())
            touchEndCallback()(this);
    };
    return true;
}

// Values outside the limits are clamped, and valueChangedDelegate is not called.
void UISlider::setValue(int value) {
    value = std::clamp(value, minimum_, maximum_);
    if (value == value_)
        return;
    value_ = value;
    place();
}

void UISlider::setFromWorld(const eng::Vec2& world) {
    const eng::Size& size = getContentSize();
    const eng::Vec2 left = widget::contentCentre(getAnchorType(), size) - eng::Vec2(size.width / 2, 0);
    const float share =
        size.width > 0 ? std::clamp((convertToNodeSpace(world).x - left.x) / size.width, 0.0f, 1.0f) : 0.0f;
    const int value = minimum_ + int(std::lround(share * float(maximum_ - minimum_)));
    // Small moves within one step end here, so the delegate hears of each new value once.
    if (value == value_)
        return;
    value_ = value;
    // Placed before the delegate runs, so a listener finds the value and the picture already in
    // agreement.
    place();
    valueChangedDelegate(this, value_);
}

void UISlider::place() {
    // Equal limits give a share of 0 instead of a division by zero.
    const float share = maximum_ > minimum_ ? float(value_ - minimum_) / float(maximum_ - minimum_) : 0.0f;
    if (LoadingBarExtend* fill = fill_.get())
        fill->setPercent(share * 100);
    if (eng::Sprite* thumb = thumb_.get()) {
        const eng::Size& size = getContentSize();
        const eng::Vec2 centre = widget::contentCentre(getAnchorType(), size);
        thumb->setPosition(centre.x - size.width / 2 + size.width * share, centre.y);
    }
}

} // namespace zq
