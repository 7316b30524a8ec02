/*
 * Turns touch events into press, click, cancel, double-tap and hold callbacks, with matching
 * feedback and reports to the input mapper. The listener set up in `initWith()` forwards to the
 * virtual handlers, which share `pressed_` and `pressOrigin_`. `update()` supplies the frame count
 * for double taps and the time for holds, and is scheduled once a callback that needs it is set.
 * Handlers hold a reference to the button while they run, because a callback may remove it.
 */
#include "Classes/zormCore/component/ui/widget/UIButton.h"

#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/ControlManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"

#include <cmath>

namespace zq {

namespace schema = ui_schema::UIButton;

namespace {

// Calls a touch callback on a copy, keeping the element alive: the callback may close the form.
void fire(const UITouchCallback& fn, UIBase* element) {
    if (!fn)
        return;
    eng::Ptr<UIBase> keep(element);
    auto call = fn;
    call(element);
}

} // namespace

bool UIButton::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIAniBox::initWith(form, element, data))
        return false;
    widget::ControlReader in(data);
    pressAction_ = in.integer(schema::kPress, -1);
    releaseAction_ = in.integer(schema::kRelease, -1);
    clickAction_ = in.integer(schema::kClick, -1);
    inputId_ = in.integer(schema::kInputId, -1);
    // The skill button keeps other values from position 9 on.
    const bool plain = data.controlType == schema::kType;
    // Layout data too short to hold a touch mode keeps the default, Scale.
    if (plain && in.count() > schema::kTouchMode)
        touchMode_ = static_cast<TouchMode>(in.integer(schema::kTouchMode));
    if (touchMode_ == TouchMode::AnimationLoop || touchMode_ == TouchMode::Animation) {
        const int pressed = widget::layoutValue(this, FormDataType::Value19);
        // Without a pressed animation the file stays empty, and a press leaves the current
        // animation in place.
        if (pressed >= 0)
            pressedFile_ = UIManager::getInstance().getAniFileNameByUIAniID(pressed);
        pressedAction_ = widget::layoutValue(this, FormDataType::Value20);
    }
    // A player hidden here appears at the first press, since `pressFeedback()` makes it visible.
    if (plain && in.count() > schema::kHidePlayer && in.flag(schema::kHidePlayer) && player_)
        player_->setVisible(false);

    // A multi-touch button still counts only the first finger, so one listener kind serves both.
    auto* listener = listenToTouches();
    listener->setSwallowTouches(in.flag(schema::kSwallow));
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onPress(t); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onMove(t); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onRelease(t); };
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) { onCancel(); };
    return true;
}

bool UIButton::onPress(eng::Touch* touch) {
    if (!widget::mayTouch(this, touch))
        return false;
    eng::Ptr<UIBase> keep(this);
    pressed_ = true;
    // The button's own world position, not the finger's: `onRelease()` compares it to tell whether
    // the button was scrolled away.
    pressOrigin_ = convertToWorldSpace({0, 0});
    fire(touchEnterCallback(), this);
    report(int(ControlManager::ButtonState::Pressed));
    pressFeedback();
    if (touchDoubleCallback()) {
        // Presses at frames 10 and 13 are 3 apart and make a double tap. A third at 15 only
        // disarms, so a quick triple press gives one double tap; a fourth at 17 could give
        // another. Exactly 5 frames apart is too late.
        if (!doubleArmed_ && frame_ - lastPressFrame_ < kDoubleTapFrames) {
            doubleArmed_ = true;
            lastPressFrame_ = frame_;
            report(int(ControlManager::ButtonState::Double));
            fire(touchDoubleCallback(), this);
            return true;
        }
        doubleArmed_ = false;
    }
    lastPressFrame_ = frame_;
    return true;
}

void UIButton::onMove(eng::Touch* touch) {
    if (getTouchRectInWorldTransform().containsPoint(touch->getLocation()) || !pressed_)
        return;
    eng::Ptr<UIBase> keep(this);
    // Stops a press effect still under way, so that it cannot work against the release effect.
    stopAllActions();
    releaseFeedback();
    // Sliding back on does not press again: a touch that left and returned ends with neither click
    // nor cancel.
    pressed_ = false;
    report(int(ControlManager::ButtonState::Cancelled));
    fire(touchCancelCallback(), this);
}

void UIButton::onRelease(eng::Touch* touch) {
    eng::Ptr<UIBase> keep(this);
    const bool wasPressed = pressed_;
    if (wasPressed)
        releaseFeedback();
    bool counts = true;
    if (!UIManager::getInstance().isIgnoreScrollCheck()) {
        const eng::Vec2 moved = convertToWorldSpace({0, 0}) - pressOrigin_;
        // Each axis is tested alone and strictly: a shift of 19.5 still counts, 20 does not.
        counts = std::fabs(moved.x) < kClickSlide && std::fabs(moved.y) < kClickSlide;
    }
    pressed_ = false;
    if (counts && getTouchRectInWorldTransform().containsPoint(touch->getLocation())) {
        if (wasPressed) {
            report(int(ControlManager::ButtonState::Released));
            fire(touchEndCallback(), this);
            // Read after the end callback, so an id set there by `setClickActionId()` already
            // applies to this click.
            if (clickAction_ >= 0)
                runEditorAction(this, clickAction_, {}, -1);
        }
    } else {
        report(int(ControlManager::ButtonState::Cancelled));
        fire(touchCancelCallback(), this);
    }
}

void UIButton::onCancel() {
    eng::Ptr<UIBase> keep(this);
    releaseFeedback();
    pressed_ = false;
    report(int(ControlManager::ButtonState::Cancelled));
    fire(touchCancelCallback(), this);
}

void UIButton::pressFeedback() {
    stopAllActions();
    if (player_)
        player_->setVisible(true);
    // A press action takes precedence over the touch mode; the scale is the fallback.
    if (pressAction_ >= 0) {
        runEditorAction(this, pressAction_, {}, -1);
    } else if (touchMode_ == TouchMode::AnimationLoop || touchMode_ == TouchMode::Animation) {
        if (!pressedFile_.empty())
            setAnimationID(layoutAnimation(pressedFile_, pressedAction_, -1));
        // Play-once is set after the switch, because `layoutAnimation()` with frame -1 asks for a
        // loop.
        if (touchMode_ == TouchMode::Animation && player_ && player_->getPlayer())
            player_->getPlayer()->setPlayState(AniPlayState::Once, true);
    } else {
        runAction(eng::ScaleTo::create(kFeedbackSeconds, kPressedScale));
    }
}

void UIButton::releaseFeedback() {
    // Chosen independently of the press action: a button in Scale mode with only a press action
    // still eases to scale 1 on release.
    if (releaseAction_ >= 0)
        runEditorAction(this, releaseAction_, {}, -1);
    else if (touchMode_ == TouchMode::AnimationLoop || touchMode_ == TouchMode::Animation)
        reset();
    else
        runAction(eng::ScaleTo::create(kFeedbackSeconds, 1.0f));
}

void UIButton::report(int state) {
    // An input id of -1, the default, means the button reports nothing.
    if (inputId_ >= 0 && mapperOn_)
        ControlManager::getInstance().setButtonState(inputId_, static_cast<ControlManager::ButtonState>(state), true);
}

void UIButton::setTouchingCallback(UITouchCallback fn) {
    UIAniBox::setTouchingCallback(std::move(fn));
    // `updating_` is shared by the three setters below and here, so the update is scheduled once
    // however many are used.
    if (!updating_)
        scheduleUpdate();
    updating_ = true;
}

void UIButton::setTouchDoubleCallback(UITouchCallback fn) {
    UIAniBox::setTouchDoubleCallback(std::move(fn));
    if (!updating_)
        scheduleUpdate();
    updating_ = true;
}

void UIButton::setTouchAndHoldCallback(UITouchCallback fn, float seconds) {
    UIAniBox::setTouchAndHoldCallback(std::move(fn), seconds);
    if (!updating_)
        scheduleUpdate();
    updating_ = true;
}

void UIButton::update(float dt) {
    // Counts frames between presses too, since the double-tap test measures from one press to the
    // next.
    ++frame_;
    if (!pressed_) {
        holdFired_ = false;
        held_ = 0;
        return;
    }
    eng::Ptr<UIBase> keep(this);
    report(int(ControlManager::ButtonState::Held));
    fire(touchingCallback(), this);
    if (holdFired_)
        return;
    // With a hold time of 0.5 and steps of 0.25 the hold fires on the second update. `holdFired_`
    // then blocks repeats until an update finds the button released. A hold does not use up the
    // click: the release still reports it.
    held_ += dt;
    if (held_ >= getHoldTime()) {
        holdFired_ = true;
        fire(touchAndHoldCallback(), this);
    }
}

} // namespace zq
