#pragma once
// The bitmap-font label (control type 3), which can also roll numbers: with rolling frames N, `setString(int)`
// counts from the number shown to the target over N frames, then shows the target exactly, with an optional tick
// sound (on the first frame when the interval is -1, else on every frame that is a multiple of it).

#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <functional>

namespace zq {

class UILabelFNT : public UILabelBase {
public:
    using Formatter = std::function<std::string(int)>;
    using StepCallback = std::function<void(int)>;

    bool initWith(const std::string& form, const std::string& element, const UISourceControlData& data) override;

    using UILabelBase::setString;
    void setString(int target) override;
    // Rolls (or not) for this one call.
    void setString(int target, bool animate);
    // Rolls from `start` to `target`, each step shown through the formatter.
    void setString(int start, int target, Formatter formatter);
    // Shows the number at once and ends a roll.
    void reset(int number);
    void setStepCallback(StepCallback fn) { step_ = std::move(fn); }
    void setRollFrames(int frames) { rollFrames_ = frames; }
    bool isRolling() const { return rollLeft_ > 0; }

    void update(float dt) override;

private:
    void startRoll(int start, int target);
    void show(int number);

    int rollFrames_ = 0;
    std::string tickSound_;
    int tickInterval_ = -1;
    float tickVolume_ = 1;
    int shown_ = 0;
    int target_ = 0;
    float running_ = 0, stepSize_ = 0;
    int rollLeft_ = 0, rollFrame_ = 0;
    Formatter formatter_;
    StepCallback step_;
};

} // namespace zq
