#pragma once
// The button (control type 1), through which almost every tap of the game's forms goes.
//
// It claims a touch only when it is on screen (no hidden ancestor, not outside a list's window), its user touch is
// on, the touch is the first finger, neither its enter nor its out action is running, and the touch lies on its
// touch rectangle. Pressing gives feedback (the press action, a scale to 0.7, or the pressed animation); a release on
// the button is a click unless the button itself moved 20 units or more since the press (a list scrolled under the
// finger), which the tutorial may switch off. Leaving the rectangle or a system cancel gives the cancel callback.
// Two presses within 5 frames give one double tap; holding for the hold time gives one touch-and-hold.

#include "Classes/zormCore/component/ui/widget/UIAniBox.h"

namespace zq {

class UIButton : public UIAniBox {
public:
    // How a press shows: a scale (0), or a switch to the pressed animation that loops (1) or plays once (2).
    enum class TouchMode : int { Scale = 0, AnimationLoop = 1, Animation = 2 };
    static constexpr float kPressedScale = 0.7f;
    static constexpr float kFeedbackSeconds = 0.05f;
    static constexpr float kClickSlide = 20.0f;
    static constexpr int kDoubleTapFrames = 5;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;

    void setTouchingCallback(UITouchCallback fn) override;
    void setTouchDoubleCallback(UITouchCallback fn) override;
    void setTouchAndHoldCallback(UITouchCallback fn, float seconds) override;
    bool isPressed() const { return pressed_; }
    int getClickActionId() const { return clickAction_; }
    void setClickActionId(int id) { clickAction_ = id; }
    // Reports to the input mapper only while on.
    void setInputMapperEnabled(bool on) { mapperOn_ = on; }

    void update(float dt) override;

protected:
    virtual bool onPress(eng::Touch* touch);
    virtual void onMove(eng::Touch* touch);
    virtual void onRelease(eng::Touch* touch);
    virtual void onCancel();
    void pressFeedback();
    void releaseFeedback();
    void report(int state);

    bool pressed_ = false;
    eng::Vec2 pressOrigin_;
    int pressAction_ = -1, releaseAction_ = -1, clickAction_ = -1;
    int inputId_ = -1;
    bool mapperOn_ = true;
    TouchMode touchMode_ = TouchMode::Scale;
    std::string pressedFile_;
    int pressedAction_ = 0;
    int frame_ = 0;
    int lastPressFrame_ = -1000;
    bool doubleArmed_ = false;
    bool holdFired_ = false;
    float held_ = 0;
    bool updating_ = false;
};

} // namespace zq
