#pragma once
// The first-victory form "daily_win": the six day plates with a star on each day already won, the time the activity
// has left, and the chest at the end of the track. A newly won day's star drops onto its plate. Once the sixth day is
// won the button opens the chest: it travels to the middle, grows, opens, and the rewards go out through the shared
// claim and its reward pop-up.
//
// The opener may hand over a continuation: it runs when the form closes without a claim, or, after a claim, when the
// reward pop-up closes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>

namespace zorm {

class UIFormFirstVictory : public zq::CreateSimpleT<UIFormFirstVictory, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "daily_win";
    static constexpr const char* kTimeLeft = "tb15";
    static constexpr const char* kGoalText = "tb12";
    static constexpr const char* kDoneText = "tb16";
    static constexpr const char* kNotDueText = "tb14";
    static constexpr const char* kDueText = "tb18";
    static constexpr const char* kButton = "bt1";
    static constexpr const char* kTrack = "tb11";
    static constexpr const char* kChest = "or21";
    static constexpr const char* kChestTarget = "or30";
    static constexpr const char* kChestGlow = "or31";
    static constexpr int kFirstStep = 22;
    static constexpr int kStepReachedAction = 397;
    static constexpr float kButtonDelay = 0.6f;
    // The chest's journey to the middle: its time, its scale there, the pause before it opens, and the pause after
    // it opened before the rewards come out.
    static constexpr float kChestTravel = 0.6f;
    static constexpr float kChestScale = 2.0f;
    static constexpr float kChestRest = 0.4f;
    static constexpr float kChestOpening = 0.4f;
    static constexpr float kRewardDelay = 0.5f;
    // Actions of the chest's animation.
    static constexpr int kChestShake = 1;
    static constexpr int kChestOpen = 2;

    bool init() override;
    void onExit() override;

    void setContinuation(std::function<void()> fn) { continuation_ = std::move(fn); }
    bool isClaimDue() const;
    void getReward();
    bool isClaimed() const { return claimed_; }
    int animationStage() const { return stage_; }

    static std::string stepName(int step) { return "or" + std::to_string(kFirstStep + step); }

private:
    void initUI();
    void showTimeLeft();
    void claim();

    bool claimed_ = false;
    int stage_ = 0;
    bool passOn_ = true;
    std::function<void()> continuation_;
};

} // namespace zorm
