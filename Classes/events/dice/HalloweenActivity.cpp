/*
 * Keeps the dice event's points, lays out a level's lucky moves and animates the points bar. The
 * saved total lives in Activity2Manager; total_, dice_ and towardsDie_ are copies that UpdateProp
 * refreshes. A level is set up first, then each step is asked through CollectTargetAndShow, and a
 * point is booked only when FlyIcon runs. FlyIcon also queues a bar target, which barTick plays
 * out on the timer that InitBarSchedule puts on the bar.
 */
#include "Classes/events/dice/HalloweenActivity.h"

#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/LevelManager.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace zorm {

namespace {
constexpr int kMainBattle = 0;
// Both ends are included: 30 - 15 + 1 = 16, so a remainder of 0 to 15 added to 15 gives 15 to 30.
constexpr int kLuckySpread = HalloweenActivity::kMaxLucky - HalloweenActivity::kMinLucky + 1;
constexpr float kFull = 100.f;
// One point is 2 percent, so 49 of 50 points stop at 98 and stay below this, while a full bar
// passes even with float rounding.
constexpr float kFullFrom = 99.f;

// Without a level source the answer is 1, which is below the opening level and keeps the event
// closed.
int unlockedLevel() {
    auto& levels = seam::levelManager();
    return levels.getUnlockLevelId ? levels.getUnlockLevelId() : 1;
}
} // namespace

bool HalloweenActivity::ActivityIsOpen() {
    updateActiviteState();
    return unlockedLevel() > kOpenAbove && ActivityTimeSystem::getInstance().weekDay() >= kFirstDay;
}

void HalloweenActivity::updateActiviteState() {
    UpdateProp();
}

// Splits the saved total into whole dice and the rest: 137 points are 2 dice and 37 towards the
// next.
int HalloweenActivity::UpdateProp() {
    total_ = Activity2Manager::getInstance().getActivityTarget(ActivityType_Dice);
    towardsDie_ = total_ % kPointsPerDie;
    dice_ = total_ / kPointsPerDie;
    return dice_;
}

// Refuses a change that would take the total below zero and then writes nothing. The test uses the
// cached total_, so a caller that spends must refresh it first, as UseProp does.
bool HalloweenActivity::AddTarget(int points) {
    if (total_ + points < 0)
        return false;
    Activity2Manager::getInstance().addActivityTarget(ActivityType_Dice, points);
    UpdateProp();
    return true;
}

bool HalloweenActivity::UseProp() {
    UpdateProp();
    return AddTarget(-kPointsPerDie);
}

std::pair<int, int> HalloweenActivity::GetPropAndTarget() {
    UpdateProp();
    return {dice_, towardsDie_};
}

// A revive lays out new slots from the move count of the first setup and keeps the form and
// widget, so it must come before releaseLevelCollect, which zeroes that count.
void HalloweenActivity::InitCurrentLevelTargetCollecter(int moves, zq::UIBase* form, zq::UIBase* widget, bool revive) {
    if (revive) {
        InitCurrentLevel(levelMoves_);
    } else {
        InitCurrentLevel(moves);
        form_ = form;
        widget_ = widget;
    }
    sliderQueue_.clear();
}

void HalloweenActivity::InitCurrentLevel(int moves) {
    eng::random::srand48(static_cast<long>(eng::clock::nowSeconds()));
    luckyHits_ = 0;
    levelMoves_ = moves;
    luckyCount_ = kMinLucky + static_cast<int>(eng::random::lrand48() % kLuckySpread);
    // At least 1, since InitRandomVector takes a remainder by the whole part of this ratio.
    groupRatio_ = std::max(1.f, static_cast<float>(moves) / static_cast<float>(luckyCount_));
    // A replay of an older main level is worth a third.
    auto& levels = seam::levelManager();
    const int selected = levels.getSelectLevelId ? levels.getSelectLevelId() : 1;
    const int battle = levels.getNowBattleType ? levels.getNowBattleType() : kMainBattle;
    if (selected != unlockedLevel() && battle == kMainBattle) {
        // The cut drops the fraction, so 20 becomes 6 and 15 becomes 5. The ratio has to be worked
        // out again to spread the fewer hits over the same moves.
        luckyCount_ = static_cast<int>(static_cast<float>(luckyCount_) / kReplayDivisor);
        groupRatio_ = std::max(1.f, static_cast<float>(moves) / static_cast<float>(luckyCount_));
    }
    InitRandomVector();
}

void HalloweenActivity::InitRandomVector() {
    slots_.clear();
    spareSlots_.clear();
    // The fraction is dropped here and made up by the padding below: 40 moves with 15 hits give
    // groups of 2, so 30 slots, then 10 empty ones. With fewer moves than hits the group is 1 and
    // every slot is lucky.
    const int group = static_cast<int>(groupRatio_);
    for (int n = 0; n < luckyCount_; ++n) {
        const int lucky = static_cast<int>(eng::random::lrand48() % group);
        for (int i = 0; i < group; ++i)
            slots_.push_back(i == lucky ? 1 : 0);
    }
    while (static_cast<int>(slots_.size()) < levelMoves_)
        slots_.push_back(0);
    Tools::shuffle(slots_.begin(), slots_.end());
}

bool HalloweenActivity::CheckThisStepCanCollect() const {
    // Before a setup and after a release there are no slots; this also keeps the remainder below
    // from dividing by zero.
    if (slots_.empty())
        return false;
    return slots_[stepCounter_ % slots_.size()] == 1;
}

// Uses up one step whether it hits or not. It only counts the hit; the saved total is untouched
// until FlyIcon.
bool HalloweenActivity::CollectTargetAndShow() {
    const bool lucky = CheckThisStepCanCollect();
    if (lucky)
        ++luckyHits_;
    ++stepCounter_;
    return lucky;
}

float HalloweenActivity::CalculatePercent(eng::Size, float percent) {
    return percent;
}

// Leaves stepCounter_ as it is, and the bar's timer keeps running until unscheduleRunBar.
void HalloweenActivity::releaseLevelCollect() {
    luckyHits_ = levelMoves_ = luckyCount_ = 0;
    slots_.clear();
    spareSlots_.clear();
    groupRatio_ = 1.f;
    sliderQueue_.clear();
    frame_ = sliderState_ = sliderFrame_ = 0;
    sliderIdle_ = true;
    sliderTarget_ = sliderStart_ = sliderTimer_ = 0;
}

// Queues the bar's new place in percent: 37 points give 74. A total that just completed a die
// gives 0, which barTick reads as a full bar.
void HalloweenActivity::ShowSliderIncrease() {
    UpdateProp();
    sliderQueue_.push_back(static_cast<float>(towardsDie_) * kFull / kPointsPerDie);
}

// The flight's picture belongs to the level screen; the point it carries lands here.
void HalloweenActivity::FlyIcon(eng::Vec2) {
    AddTarget(1);
    ShowSliderIncrease();
}

// The start value is ignored, because barTick reads the bar's own percent when it takes the target
// from the queue.
void HalloweenActivity::RunSliderAction(float, float to, zq::UIProgressBar* bar) {
    if (!bar)
        return;
    sliderQueue_.push_back(to);
}

// The old timer goes first, so one bar at most is driven. The callback holds this object, so the
// activity must outlive the bar or be unscheduled before it goes.
void HalloweenActivity::InitBarSchedule(zq::UIProgressBar* bar) {
    unscheduleRunBar();
    bar_ = bar;
    if (bar)
        bar->schedule([this](float) { barTick(); }, kBarInterval, kBarTimer);
}

void HalloweenActivity::unscheduleRunBar() {
    if (auto* bar = bar_.get())
        bar->unschedule(kBarTimer);
    bar_ = nullptr;
}

// Counts down from 0 after a die was completed and hides the slider once past -3, about three
// seconds later. Another full bar sets the timer back to 0 and extends the wait.
void HalloweenActivity::SliderAnimation(float dt) {
    if (sliderState_ == 0)
        return;
    sliderTimer_ -= dt;
    if (sliderTimer_ < kSliderHideAfter) {
        sliderState_ = 0;
        seam::ui::refresh("HideHalloweenSlider", false);
    }
}

// A queued target moves the bar there in 30 frames; a target of 0 fills it, and a full bar is a new die.
void HalloweenActivity::barTick() {
    SliderAnimation(kBarInterval);
    ++frame_;
    auto* bar = bar_.get();
    // Nothing moving and nothing queued: just keep the cached points in step with the saved total.
    if (sliderIdle_ && sliderQueue_.empty()) {
        updateActiviteState();
        frame_ = 0;
        return;
    }
    if (sliderIdle_) {
        sliderTarget_ = sliderQueue_.front();
        sliderQueue_.pop_front();
        if (sliderTarget_ == 0)
            sliderTarget_ = kFull;
        // Starting from what the bar shows lets queued targets follow on without a jump. From 20
        // to 50, frame 15 stands at 35.
        sliderStart_ = bar ? bar->getPercent() : 0;
        sliderFrame_ = 0;
        sliderIdle_ = false;
    }
    ++sliderFrame_;
    const float percent =
        sliderStart_ + (sliderTarget_ - sliderStart_) * static_cast<float>(sliderFrame_) / kSliderFrames;
    if (bar)
        bar->setPercent(percent, true);
    if (sliderFrame_ < kSliderFrames)
        return;
    // Free for the next target from the following tick on; targets are played one at a time, in
    // the order queued.
    sliderIdle_ = true;
    if (percent >= kFullFrom) {
        if (bar)
            bar->setPercent(0, true);
        Activity2Manager::getInstance().setNeedPopGoToActivity();
        sliderState_ = 1;
        sliderTimer_ = 0;
        seam::ui::refresh("ShowHalloweenSpin", false);
        seam::ui::refresh("refershdicecount", false);
    }
}

} // namespace zorm
