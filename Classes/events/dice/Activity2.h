#pragma once
// One counted activity of the activity manager: its points, the dice they make, and its part in a level (which moves
// are lucky, the level's bar). The dice event is the one activity there is; see HalloweenActivity.
//
// The level's form, widget and bar are the level screen's: an activity holds them weakly and lets go of whatever has
// gone, since the event can close while a level screen is being torn down.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <deque>
#include <utility>

namespace zq {
class UIBase;
class UIProgressBar;
} // namespace zq

namespace zorm {

class Activity2 {
public:
    virtual ~Activity2() = default;

    virtual bool ActivityIsOpen() = 0;
    virtual void updateActiviteState() = 0;
    virtual bool AddTarget(int points) = 0;
    virtual bool UseProp() = 0;
    // (dice, points towards the next die)
    virtual std::pair<int, int> GetPropAndTarget() = 0;
    virtual void InitCurrentLevelTargetCollecter(int moves, zq::UIBase* form, zq::UIBase* widget, bool revive) = 0;
    virtual bool CollectTargetAndShow() = 0;
    virtual float CalculatePercent(eng::Size size, float percent) = 0;
    virtual void releaseLevelCollect() = 0;
    virtual void ShowSliderIncrease() = 0;
    virtual void FlyIcon(eng::Vec2 position) = 0;
    virtual void RunSliderAction(float from, float to, zq::UIProgressBar* bar) = 0;
    virtual void InitBarSchedule(zq::UIProgressBar* bar) = 0;
    virtual void unscheduleRunBar() = 0;

    int totalPoints() const { return total_; }
    int pointsTowardsDie() const { return towardsDie_; }
    int dice() const { return dice_; }

protected:
    int total_ = 0;
    int towardsDie_ = 0;
    int dice_ = 0;
    eng::Weak<zq::UIBase> form_;
    // Bar targets still to be shown by the level's slider.
    std::deque<float> sliderQueue_;
};

} // namespace zorm
