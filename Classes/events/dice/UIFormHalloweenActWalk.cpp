// The dice board after a roll: the token's walk, the landing cell's gift, a completed stage's pop-up and reward, and
// the animations of a new stage. Each step takes the step after it and calls it exactly once.

#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/RDHalloweenAct.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/DicePopups.h"
#include "Classes/events/dice/HalloweenTitleNode.h"
#include "Classes/events/dice/UIFormHalloweenAct.h"
#include "Classes/net/Analytics.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace zorm {
namespace {

// 27, the last cell before the path starts again at 0.
constexpr int kLastCell = UIFormHalloweenAct::kCells - 1;
constexpr int kHopAction = 738;
constexpr float kHopDelay = 0.1f;
constexpr float kHop = 0.1f;
// One hop takes 0.1 s of delay, 0.1 s of movement and 0.15 s of rest, 0.35 s together, so a roll
// of 6 walks for about 2.1 s.
constexpr float kHopRest = 0.15f;
constexpr float kAnimationsAfter = 0.5f;
constexpr float kAnimationPoll = 0.1f;
constexpr float kTitleRewardAfter = 0.3f;
constexpr float kChestLightAfter = 2.3f;
constexpr int kLoopStage = 5;
constexpr int kLastAnimatedStage = 5;
constexpr int kTitleStages = 5;
constexpr int kPumpStages = 4;

void playSound(const char* path) {
    zq::SoundManager::getInstance().playSound(path, false, 1.0f, nullptr);
}

Activity2Manager& manager() {
    return Activity2Manager::getInstance();
}

} // namespace

// Lists the cells from the token's own cell to the landing cell and starts the walk. From cell 25
// a roll of 5 gives to = 30 and the path 25, 26, 27, 0, 1, 2. then runs before the token moves,
// not when the walk ends.
void UIFormHalloweenAct::ShowIconFly(int roll, Then then) {
    const int from = manager().getActivityStep(ActivityType_Dice);
    const int to = from + roll;
    std::deque<int> path;
    for (int c = from; c <= std::min(to, kLastCell); ++c)
        path.push_back(c);
    for (int c = 0; c <= to - kCells; ++c)
        path.push_back(c);
    if (then)
        then();
    RunIconMoveTo(from, path);
    if (to > kLastCell) {
        // A lap completed: the lap, a stage reward earned by it, and the day's count, all stored now.
        manager().setHalloweenActWheelGift(0);
        // The lap has to go up before the stage is worked out from it. If the stage rises,
        // shownStage_ still names the finished one, and that is the stage whose reward is queued;
        // PopStageOverForm and ShowStageGift pick it up after the landing gift.
        manager().addHalloweenActWheel();
        currentStage_ = stageOfLap(lap());
        if (shownStage_ < currentStage_)
            if (const auto* t =
                    RunDataManager::getInstance().getRunData<RDHalloweenAct>(RunDataManager::HALLOWEEN_ACT)) {
                const std::vector<RewardInfo> reward = t->GetStageReward(0, shownStage_);
                pendingRewards_.insert(pendingRewards_.end(), reward.begin(), reward.end());
            }
        manager().AddHalloweenDailyDotValue("circle_finish", 1);
    }
    // In the example above 30 is stored as cell 2.
    manager().setActivityStep(ActivityType_Dice, to > kLastCell ? to - kCells : to);
    eng::log::info("useBtn  is  click  over ,  random  count = {}", roll);
}

// Takes one cell off the path per call; hop and hopEnded call back here until the path is empty.
// The first entry is the cell the token stands on, which needs no hop. With 28 cells and rolls up
// to 6 the start cell cannot come up a second time.
void UIFormHalloweenAct::RunIconMoveTo(int start, std::deque<int> path) {
    if (path.empty()) {
        setTouch(true);
        eng::log::info("run  over  RunIconMoveTo  Start ---------------------");
        return;
    }
    const int cell = path.front();
    path.pop_front();
    if (cell == start) {
        // The gift comes back on the cell the token leaves.
        ShowStepGiftAni(start);
        if (!path.empty())
            RunIconMoveTo(start, std::move(path));
        return;
    }
    hop(start, cell, std::move(path));
}

void UIFormHalloweenAct::hop(int start, int cell, std::deque<int> rest) {
    // With no token or no such cell the hop counts as done at once, so the landing gift is still
    // paid and the chain can give touch back.
    if (!token_ || cell >= static_cast<int>(cells_.size())) {
        hopEnded(start, cell, std::move(rest));
        return;
    }
    const Cell& target = cells_[cell];
    playSound("sounds/h_pointer.mp3");
    zq::PlimoActionDataManager::getInstance().runActionByNode(token_, kHopAction, -1);
    auto* move = eng::Spawn::create(eng::EaseOf<eng::EaseKind::SineInOut>::create(
                                        eng::MoveTo::create(kHop, GetNodePositon(target.holder) + kTokenOffset)),
                                    eng::ScaleTo::create(kHop, target.scale));
    // Held through a pointer because the action's callback cannot move out of a deque it captured
    // by value; the callback runs once, so emptying it is fine.
    auto shared = std::make_shared<std::deque<int>>(std::move(rest));
    token_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kHopDelay), move, eng::DelayTime::create(kHopRest),
         eng::CallFunc::create([this, start, cell, shared] { hopEnded(start, cell, std::move(*shared)); })}));
}

void UIFormHalloweenAct::hopEnded(int start, int cell, std::deque<int> rest) {
    // The token's own cell is not hopped to, so landing on 0 means that a lap was completed.
    // ShowIconFly has stored the new lap by then, and the refreshes below read it. The blink gets
    // an empty next step, as the walk does not wait for it.
    if (cell == 0) {
        // Passing the start: every cell's gift is renewed for the new lap.
        ShowAddressBlink({});
        refershStageTb();
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kGiftRefresh, false);
        if (shownStage_ != currentStage_)
            playSound("sounds/h_step.mp3");
    }
    if (!rest.empty()) {
        RunIconMoveTo(start, std::move(rest));
        return;
    }
    eng::log::info("run  over  RunIconMoveTo End ---------------------");
    ShowStepGift(cell, [this] { afterGift(); });
    // ShowStepGift returns while its pop-up is still open, so the dice counters are brought up to
    // date now and not after it closes.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kPropRefresh, false);
}

void UIFormHalloweenAct::ShowAddressBlink(Then then) {
    playOnce(brand_, "show1", [this, then = std::move(then)] {
        if (brand_)
            brand_->setAnimation(0, "stand1", true);
        if (then)
            then();
    });
}

// Past the start, lap() is already the new lap, so the gift paid matches the renewed label on the
// cell. then is handed over as a copy and called here just when no pop-up came back; this relies
// on showAward not calling it in that case, or the chain would run twice.
void UIFormHalloweenAct::ShowStepGift(int cell, Then then) {
    const std::vector<RewardInfo> gift = GetCurrentStepGift(cell, lap());
    for (const RewardInfo& r : gift)
        if (r.item == ItemType_Gold && r.num >= 1)
            trackEventToJava("coins_get", fmt::format("action,dice_{}", r.num));
    zq::UIBase* popup =
        CommonTools::getInstance().showAward(gift, false, false, false, FromUIName_None, then, false, true);
    if (!popup) {
        if (then)
            then();
        return;
    }
    playSound("sounds/h_itemget.mp3");
    manager().AddHalloweenDailyDotValue("get_num", 1);
    HideStepGiftAni(cell);
}

// Runs after each landing, with or without a finished stage: with no pending rewards
// PopStageOverForm goes straight on, and afterStageGift decides whether stage animations follow.
void UIFormHalloweenAct::afterGift() {
    PopStageOverForm([this] { ShowStageGift([this] { afterStageGift(); }); });
}

void UIFormHalloweenAct::PopStageOverForm(Then then) {
    UIFormHalloweenStepPop* popup = nullptr;
    if (!pendingRewards_.empty())
        popup = zq::UIManager::getInstance().popUpFormByNameTo<UIFormHalloweenStepPop>(UIFormHalloweenStepPop::kForm,
                                                                                       false);
    if (!popup) {
        if (then)
            then();
        return;
    }
    // The pop-up gets the finished stage, because shownStage_ changes after the animations. The
    // rewards stay in pendingRewards_ for ShowStageGift to pay.
    popup->InitWithCallBack(shownStage_, pendingRewards_, std::move(then));
}

void UIFormHalloweenAct::ShowStageGift(Then then) {
    // The list is emptied before the award is shown, so a later roll cannot pay the same reward
    // again.
    const std::vector<RewardInfo> rewards = std::move(pendingRewards_);
    pendingRewards_.clear();
    manager().addHalloweenActWheelGift();
    if (!CommonTools::getInstance().showAward(rewards, false, false, false, FromUIName_None, then, false, true))
        if (then)
            then();
}

void UIFormHalloweenAct::afterStageGift() {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kGiftRefresh, false);
    // Equal stages end the chain here. Otherwise touch stays off until the animations are done,
    // and shownStage_ catches up with currentStage_ in their last step.
    if (shownStage_ == currentStage_) {
        setTouch(true);
        return;
    }
    ShowLoopPop([this] {
        scheduleOnce(
            [this](float) {
                ShowAllAnimation([this] {
                    setTouch(true);
                    shownStage_ = currentStage_;
                });
            },
            kAnimationsAfter, "stageAnimations");
    });
}

void UIFormHalloweenAct::ShowLoopPop(Then then) {
    // afterStageGift comes here just when the stage has changed, so the pop-up belongs to entering
    // stage 5 and not to each lap within it.
    if (currentStage_ == kLoopStage) {
        popUpThen(UIFormHalloweenLoopPop::kForm, false, std::move(then));
        return;
    }
    if (then)
        then();
}

// The three animations start together and differ in length, and those that do not apply to the
// stage report done at once. A poll every 0.1 s waits for all three flags, then clears them for
// the next stage change before going on.
void UIFormHalloweenAct::ShowAllAnimation(Then finish) {
    ShowTitleAnimation([this] { titleDone_ = true; });
    ShowPumpAnimation([this] { pumpDone_ = true; });
    ShowChestAni([this] { chestDone_ = true; });
    schedule(
        [this, finish = std::move(finish)](float) {
            if (!titleDone_ || !pumpDone_ || !chestDone_)
                return;
            titleDone_ = pumpDone_ = chestDone_ = false;
            unschedule("UpdateAniOver");
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kTitleRefresh, false);
            if (finish)
                finish();
        },
        kAnimationPoll, "UpdateAniOver");
}

void UIFormHalloweenAct::ShowTitleAnimation(Then then) {
    if (currentStage_ > kLastAnimatedStage || !turns_) {
        if (then)
            then();
        return;
    }
    scheduleOnce(
        [this](float) {
            const int s = stageOfLap(lap());
            // Entering stage 3 clears slots "2_" and "3_" and puts the new reward in "3_". The
            // title refresh that follows finds the slot filled and leaves it alone.
            const int previous = s < 6 ? s - 1 : kPumpStages;
            turns_->removeSlotAllChildren(fmt::format("{}_", previous));
            turns_->removeSlotAllChildren(fmt::format("{}_", std::min(s, kTitleStages)));
            attachStageReward(std::min(s, kTitleStages));
        },
        kTitleRewardAfter, "titleReward");
    playOnce(turns_, fmt::format("show{}", currentStage_), std::move(then));
}

void UIFormHalloweenAct::ShowPumpAnimation(Then then) {
    if (currentStage_ > kLastAnimatedStage || !grow_) {
        if (then)
            then();
        return;
    }
    playSound("sounds/h_change.mp3");
    // grow_ is played up to "show4", so stage 5 repeats the animation of stage 4.
    playOnce(grow_, fmt::format("show{}", std::min(currentStage_, kPumpStages)), std::move(then));
}

// Just stage 5 has a chest animation. In both branches InitChest runs last and sets the resting
// animation for the current stage, which would otherwise stay on the last pose of "show".
void UIFormHalloweenAct::ShowChestAni(Then then) {
    if (currentStage_ != kLoopStage || !chest_) {
        if (then)
            then();
        InitChest();
        return;
    }
    playSound("sounds/h_block.mp3");
    scheduleOnce([](float) { playSound("sounds/h_light.mp3"); }, kChestLightAfter, "chestLight");
    playOnce(chest_, "show", [this, then = std::move(then)] {
        if (then)
            then();
        InitChest();
    });
}

} // namespace zorm
