/*
 * Fills the form once from the streak count and the claim state, then lets one button press decide
 * how it ends. With no claim due, the press closes the form and onExit() runs the continuation;
 * with a claim due, getReward() plays the chest sequence, whose last step calls claim(), and that
 * takes the continuation over. passOn_ tells onExit() which path is under way, claimed_ keeps
 * isClaimDue() false once claim() has begun, and stage_ records how far the chest animation has
 * come.
 */
#include "Classes/features/firstvictory/UIFormFirstVictory.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"

namespace zorm {

namespace {
constexpr const char* kTimerGroup = "RefreshTimerLabel";
} // namespace

bool UIFormFirstVictory::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormFirstVictory::onExit() {
    // The member is emptied before the call, so neither the continuation itself nor a later exit
    // can run it a second time.
    if (passOn_ && continuation_) {
        auto then = std::move(continuation_);
        continuation_ = {};
        then();
    }
    UICustomBase::onExit();
}

bool UIFormFirstVictory::isClaimDue() const {
    return FirstVictoryManager::getInstance().isRewardDue() && !claimed_;
}

void UIFormFirstVictory::showTimeLeft() {
    setText(kTimeLeft, TimeSystem::formatTime(ActConfig::getInstance().getActSurplusTime(FirstVictoryManager::kTag),
                                              true, false, false, false, true));
}

void UIFormFirstVictory::initUI() {
    auto& manager = FirstVictoryManager::getInstance();
    const int wins = manager.getStreakTimes();
    // Must be read before setLastStreakTimes() overwrites it. With 3 wins now and 2 at the last
    // view, "or22" to "or24" show their stars and only "or24" plays the drop; opening again with 3
    // wins plays nothing.
    const int lastView = manager.getLastStreakTimes();
    manager.setLastStreakTimes(wins);

    showTimeLeft();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerGroup, this, [this] { showTimeLeft(); });
    show(kGoalText, wins < FirstVictoryManager::kSteps);
    show(kDoneText, wins > FirstVictoryManager::kSteps - 1);
    for (int step = 0; step < FirstVictoryManager::kSteps; ++step)
        show(stepName(step), wins >= step + 1);
    // The step just reached drops in; after a reset there is none (wins 0).
    if (wins != lastView && wins >= 1 && wins <= FirstVictoryManager::kSteps) {
        if (zq::UIBase* step = element(stepName(wins - 1)))
            zq::runEditorAction(step, kStepReachedAction, {}, -1);
    }
    const bool due = isClaimDue();
    show(kNotDueText, !due);
    show(kDueText, due);
    if (zq::UIBase* button = element(kButton)) {
        // Touches are ignored for the first 0.6 s, so a tap carried over from before the form
        // appeared neither closes it nor starts the claim.
        button->setEnableUserTouch(false);
        CommonTools::getInstance().delayTimeDo(this, kButtonDelay, [button] { button->setEnableUserTouch(true); });
    }
    onTap(kButton, [this] {
        // Touch goes off before either path, so a second tap cannot start the chest again. The
        // claim state is asked anew, as it may have changed since the texts were set.
        setTouchEnable(false);
        if (isClaimDue()) {
            passOn_ = false;
            getReward();
        } else {
            close();
        }
    });
}

void UIFormFirstVictory::getReward() {
    show(kChestGlow);
    zq::UIBase* chest = element(kChest);
    zq::UIBase* target = element(kChestTarget);
    zq::UIBase* track = element(kTrack);
    // Without all three nodes there is no path to animate, so the reward is claimed at once and
    // stage_ stays 0.
    if (!chest || !target || !track) {
        claim();
        return;
    }
    const eng::Vec2 from = CommonTools::positionIn(track, chest);
    const eng::Vec2 to = CommonTools::positionIn(track, target);
    // Serves as both control points of the curve, which makes the path a straight line: from (0,
    // 0) to (100, 40) it is (50, 20).
    const eng::Vec2 mid = (from + to) * 0.5f;
    // The chest travels within its own parent: the track's points taken back into that space.
    eng::Node* parent = chest->getParent();
    const eng::Vec2 end = parent ? parent->convertToNodeSpace(track->convertToWorldSpace(to)) : to;
    const eng::Vec2 bend = parent ? parent->convertToNodeSpace(track->convertToWorldSpace(mid)) : mid;
    auto& tools = CommonTools::getInstance();
    ++stage_;
    tools.changeAniAction(chest, kChestShake, false);
    // The steps add up to 1.9 s: travel and growth until 0.6, opening at 1.0 (stage 2), opened at
    // 1.4 (stage 3), claim at 1.9.
    chest->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseSineInOut::create(eng::BezierTo::create(kChestTravel, {bend, bend, end})),
                           eng::ScaleTo::create(kChestTravel, kChestScale)),
        eng::DelayTime::create(kChestRest), eng::CallFunc::create([this, chest] {
            ++stage_;
            CommonTools::getInstance().changeAniAction(chest, kChestOpen, false);
        }),
        eng::DelayTime::create(kChestOpening), eng::CallFunc::create([this] {
            if (stage_ == 2)
                ++stage_;
        }),
        eng::DelayTime::create(kRewardDelay), eng::CallFunc::create([this] { claim(); })));
}

void UIFormFirstVictory::claim() {
    claimed_ = true;
    RewardClaim reward;
    reward.isClaimed = [] { return !FirstVictoryManager::getInstance().isRewardDue(); };
    reward.markClaimed = [] { GameData::getInstance().setFirstVictoryRewardDue(false); };
    reward.rewards = FirstVictoryManager::rewardList();
    // Emptied here so that the exit caused by close() finds nothing to run, even when getReward()
    // was called directly and passOn_ is still true.
    std::function<void()> then = std::move(continuation_);
    continuation_ = {};
    reward.onClose = then;
    // A reward already taken (the form opened twice) grants nothing; the opener still goes on.
    if (!claimReward(std::move(reward)).granted && then)
        then();
    close();
}

} // namespace zorm
