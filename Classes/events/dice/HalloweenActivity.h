#pragma once
// The weekend dice event as an activity: open from Friday to Sunday of the server week above level 24. Every 50
// target points make a die. In a level a random set of moves is lucky, each turning up a target piece worth a point.
//
// How the lucky moves are laid out: N lucky moves (15 to 30, a third of that on a replay of an older main level) are
// spread over the level's moves in groups of moves / N slots with one lucky slot each, then the slots are shuffled.
// The level offers one step per move spent; a step counter that is never reset walks the slots cyclically, so a
// level whose every move is offered collects exactly N, and extra moves reuse slots and may collect more.

#include "Classes/events/dice/Activity2.h"

#include <cstdint>
#include <vector>

namespace zorm {

class HalloweenActivity : public Activity2 {
public:
    static constexpr int kPointsPerDie = 50;
    static constexpr int kMaxLucky = 30;
    static constexpr int kMinLucky = 15;
    static constexpr float kReplayDivisor = 3.f;
    static constexpr float kReviveDivisor = 3.f;
    static constexpr int kOpenAbove = 24;
    // Friday is server weekday 5.
    static constexpr int kFirstDay = 5;
    static constexpr float kBarInterval = 1.f / 60.f;
    static constexpr const char* kBarTimer = "run_bar";
    static constexpr const char* kBarName = "tb26";
    // Frames the slider takes to reach its target.
    static constexpr int kSliderFrames = 30;
    static constexpr float kSliderHideAfter = -3.f;

    bool ActivityIsOpen() override;
    void updateActiviteState() override;
    bool AddTarget(int points) override;
    bool UseProp() override;
    std::pair<int, int> GetPropAndTarget() override;
    void InitCurrentLevelTargetCollecter(int moves, zq::UIBase* form, zq::UIBase* widget, bool revive) override;
    bool CollectTargetAndShow() override;
    float CalculatePercent(eng::Size size, float percent) override;
    void releaseLevelCollect() override;
    void ShowSliderIncrease() override;
    void FlyIcon(eng::Vec2 position) override;
    void RunSliderAction(float from, float to, zq::UIProgressBar* bar) override;
    void InitBarSchedule(zq::UIProgressBar* bar) override;
    void unscheduleRunBar() override;

    int UpdateProp();
    void InitCurrentLevel(int moves);
    void InitRandomVector();
    bool CheckThisStepCanCollect() const;
    void SliderAnimation(float dt);

    int luckyHits() const { return luckyHits_; }
    int luckyCount() const { return luckyCount_; }
    unsigned stepCounter() const { return stepCounter_; }
    const std::vector<int>& slots() const { return slots_; }
    zq::UIBase* widget() const { return widget_.get(); }
    zq::UIProgressBar* bar() const { return bar_.get(); }

private:
    void barTick();

    eng::Weak<zq::UIBase> widget_;
    int luckyHits_ = 0;
    int levelMoves_ = 0;
    int luckyCount_ = 0;
    unsigned stepCounter_ = 0;
    std::vector<int> slots_;
    std::vector<int> spareSlots_;
    float groupRatio_ = 1.f;
    int frame_ = 0;
    bool sliderIdle_ = true;
    float sliderTarget_ = 0, sliderStart_ = 0, sliderTimer_ = 0;
    int sliderState_ = 0;
    int sliderFrame_ = 0;
    eng::Weak<zq::UIProgressBar> bar_;
};

} // namespace zorm
