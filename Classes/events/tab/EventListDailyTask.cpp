// The events tab's big page when no timed feature claims it: the day's three missions, one group at a time (a
// group whose reward waits, else the unfinished ones in turn every 5.8 s), the claim of a finished group, and the
// day's bundle once all three are taken. The missions and their claims belong to MissionSystem.

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Chooses between three states of the page and keeps the one shown in step with the missions.
// dailyTaskNode is the entry point: it shows one group through refreshTaskItemGroup, or hands over
// to setTask when no group is left to show or the feature is locked. The claim methods are reached
// from the buttons those two set up; after a granted claim they lead back to a rebuild, at once
// for the bundle and through postRefresh for a group. The rotation timer lives on the page under
// one name, which a rebuild and a group claim both cancel first.
constexpr int kTaskLevel = MissionSystem::kUnlockLevel;
constexpr const char* kRotation = "updateEnterItem";
// Equals one whole fade sequence, 0.4 + 5.0 + 0.4 seconds, so the group changes just as the panel
// has gone dark. Change these times together.
constexpr float kRotationSeconds = 5.8f;
constexpr float kFade = 0.4f, kShown = 5.0f;
constexpr float kRewardHolderScale = 1.2f, kRewardIconScale = 0.6f;
constexpr const char* kGroupPanel = "or6";
constexpr const char* kClaimButton = "bt3";
constexpr const char* kBundlePanel = "or8";
constexpr const char* kBundleButton = "bt4";

// Gives null when the item table or row is missing, or the row has no usable animation pair, so
// callers must test the result before placing it.
zq::AniPlayer* itemAnimation(int kind) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(kind) : nullptr;
    if (!row || row->flyAnim.size() < 2 || row->flyAnim[0] < 0)
        return nullptr;
    return zq::AniPlayer::create(zq::AnimationID(row->flyAnim[0], row->flyAnim[1]));
}

// Coins taken from a mission reward are counted one event per coin entry.
void trackCoins(const std::vector<RewardInfo>& rewards) {
    for (const RewardInfo& r : rewards)
        if (r.item == ItemType_Gold && r.num > 0)
            bridge::host().trackEvent("coins_get", fmt::format("action,dailytask_{}", r.num));
}

int takenGroups() {
    int taken = 0;
    for (int g = 0; g < MissionSystem::kGroups; ++g)
        taken += MissionSystem::getInstance().getMissionByGroupIndes(g).rewardTaken ? 1 : 0;
    return taken;
}

} // namespace

// Rebuilds the page from the missions' present state and may be called repeatedly on the same
// page.
void EventListViewNode::dailyTaskNode(zq::UIBase* page) {
    if (!page)
        return;
    auto& missions = MissionSystem::getInstance();
    const bool doneToday = missions.isCompleteTaskToday();
    const int unlock = LevelManager::getInstance().getUnlockLevelId();
    // The running timer holds a copy of an earlier list of open groups, so it must go before a new
    // choice is made, or it would bring back groups finished since.
    page->unschedule(kRotation);
    if (takenGroups() == MissionSystem::kGroups || doneToday || unlock < kTaskLevel) {
        showUI(page, kGroupPanel, false, false);
        setTask(page, doneToday);
    } else {
        showUI(page, kBundlePanel, false, false);
        int claim = -1;
        std::vector<int> open;
        for (int g = 0; g < MissionSystem::kGroups; ++g) {
            const auto m = missions.getMissionByGroupIndes(g);
            // The lowest finished group wins. With group 0 taken, 1 unfinished and 2 waiting,
            // claim becomes 2 and no rotation starts, so the reward stays on screen until it is
            // taken.
            if (m.done && !m.rewardTaken && claim < 0)
                claim = g;
            if (!m.done)
                open.push_back(g);
        }
        if (claim >= 0) {
            refreshTaskItemGroup(page, claim, false);
        } else if (open.size() >= 2) {
            // A cursor left past the open groups by an earlier list starts again from the first.
            if (taskCursor >= static_cast<int>(open.size()))
                taskCursor = 0;
            refreshTaskItemGroup(page, open[static_cast<std::size_t>(taskCursor)], true);
            page->schedule(
                [this, page, open](float) {
                    // The cursor is a position in the open list, not a group number. With groups 0
                    // and 2 open, position 1 shows group 2, and the next tick gives (1 + 1) % 2 =
                    // 0, which shows group 0.
                    taskCursor = (taskCursor + 1) % static_cast<int>(open.size());
                    refreshTaskItemGroup(page, open[static_cast<std::size_t>(taskCursor)], true);
                },
                kRotationSeconds, kRotation);
        } else if (open.size() == 1) {
            // A single unfinished group has nothing to alternate with, so it stays up without
            // fading.
            refreshTaskItemGroup(page, open.front(), false);
        }
    }
    onTap(page, "bt2", [this] { toStandby(); });
    onTap(page, "bt1", [this] { toStandby(); });
}

// Draws one group into controls that every group shares, so what the previous group left there
// must be overwritten or removed. The fade is asked for only by the rotation.
void EventListViewNode::refreshTaskItemGroup(zq::UIBase* page, int group, bool fade) {
    auto& missions = MissionSystem::getInstance();
    zq::UIBase* panel = child(page, kGroupPanel);
    if (!panel)
        return;
    panel->setVisible(true);
    const std::vector<RewardInfo> rewards = missions.getMissionRewardByIndex(group);
    if (zq::UIBase* holder = child(page, "or5")) {
        // Without this the icon of each group shown in turn would pile up on the one before.
        holder->removeAllChildren();
        holder->setScale(kRewardHolderScale);
        if (!rewards.empty()) {
            const RewardInfo& first = rewards.front();
            // Only the first reward is shown. Free power is an amount of minutes and is written as
            // a time; other items read like x5.
            setLabel(page, "tb6",
                     first.item == ItemType_FreePowerMinutes ? formatLifeTime(first.num, false)
                                                             : fmt::format("x{}", first.num));
            if (zq::AniPlayer* icon = itemAnimation(first.item)) {
                icon->setScale(kRewardIconScale);
                icon->setPosition({0, 0}); // an element's children are placed from its centre
                holder->addChild(icon);
            }
        }
    }
    const auto mission = missions.getMissionByGroupIndes(group);
    if (!mission.rewardTaken) {
        setLabel(page, "tb4", mission.definition.description);
        if (zq::UIBase* iconHolder = child(page, "or4")) {
            iconHolder->removeAllChildren();
            const zq::AnimationID& key = mission.definition.icon;
            if (zq::AniPlayer* icon = key.animation >= 0 ? zq::AniPlayer::create(key) : nullptr) {
                icon->setPosition({0, 0});
                iconHolder->addChild(icon);
            }
        }
        if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(page, "tb5"))) {
            setLabel(page, "tb8", fmt::format("{}/{}", mission.progress, mission.definition.target));
            // The floor of 1 keeps the bar's maximum above zero for a mission with no target.
            bar->setPercent(static_cast<float>(mission.progress),
                            static_cast<float>(std::max(1, mission.definition.target)), true);
        }
        showUI(page, "or7", !mission.done, false);
        if (zq::UIBase* claim = child(page, kClaimButton)) {
            claim->setVisible(mission.done);
            // Touch is set again each time because claimTaskGroup turns it off on this same
            // button.
            claim->setEnableUserTouch(mission.done);
            // The callback is replaced on every draw, so a press claims the group now shown.
            claim->setTouchEndCallback([this, page, group](zq::UIBase*) { claimTaskGroup(page, group); });
        }
    }
    if (!mission.done && fade) {
        // The last fade is stopped before a new one starts, so that two sequences never drive the
        // opacity together. Cascading makes the panel's children fade with it.
        panel->stopAllActions();
        panel->setCascadeOpacityEnabled(true);
        panel->setOpacity(0);
        panel->runAction(eng::Sequence::create(
            {eng::FadeIn::create(kFade), eng::DelayTime::create(kShown), eng::FadeOut::create(kFade)}));
    }
}

// Shows exactly one of three things: the bundle when unlocked and not done, the done text when
// unlocked and done, or the locked text below the task level.
void EventListViewNode::setTask(zq::UIBase* page, bool doneToday) {
    const int unlock = LevelManager::getInstance().getUnlockLevelId();
    showUI(page, kBundlePanel, unlock >= kTaskLevel && !doneToday, false);
    if (zq::UIBase* bundle = child(page, kBundleButton)) {
        bundle->setEnableUserTouch(!doneToday);
        bundle->setTouchEndCallback([this, page](zq::UIBase*) { claimTaskBundle(page); });
    }
    showUI(page, "tb12", unlock >= kTaskLevel && doneToday, true);
    showUI(page, "tb73", unlock < kTaskLevel, true);
}

void EventListViewNode::claimTaskGroup(zq::UIBase* page, int group) {
    // The rotation stops first, so it cannot swap another group into the panel while the claimed
    // one fades out.
    page->unschedule(kRotation);
    bridge::host().trackEvent("daily_task", fmt::format("action,got_{}", group + 1));
    TitleNode::setAllMoneyNodeRefresh(false);
    if (zq::UIBase* claim = child(page, kClaimButton))
        claim->setEnableUserTouch(false);
    auto& missions = MissionSystem::getInstance();
    // Rewards are read before the claim and used after it, so the coin report describes what the
    // group offered when the button was pressed.
    const std::vector<RewardInfo> rewards = missions.getMissionRewardByIndex(group);
    if (!missions.claimMission(group).granted)
        return;
    trackCoins(rewards);
    auto& data = GameData::getInstance();
    // One finished group fewer is waiting. When the last group has been taken and the count comes
    // to 0, it is stored as -1, which keeps that state apart from a plain 0.
    data.sethasCompleteTaskNum(data.gethasCompleteTaskNum() - 1);
    if (takenGroups() == MissionSystem::kGroups && data.gethasCompleteTaskNum() == 0)
        data.sethasCompleteTaskNum(-1);
    if (zq::UIBase* panel = child(page, kGroupPanel)) {
        // The refresh waits for the fade to end, so the panel is not redrawn while it is still
        // disappearing. With no panel there is nothing to wait for.
        panel->runAction(eng::Sequence::create({eng::FadeOut::create(kFade), eng::CallFunc::create([this, panel] {
                                                    panel->setVisible(false);
                                                    postRefresh();
                                                })}));
    } else {
        postRefresh();
    }
}

void EventListViewNode::claimTaskBundle(zq::UIBase* page) {
    // A press that reaches the page while another tab is shown must not pay.
    if (!tabActive)
        return;
    bridge::host().trackEvent("daily_task", "action,got_all");
    TitleNode::setAllMoneyNodeRefresh(false);
    auto& missions = MissionSystem::getInstance();
    const std::vector<RewardInfo> rewards = missions.getMissionRewardByIndex(MissionSystem::kFinalChestRow);
    if (!missions.claimFinalChest().granted)
        return;
    trackCoins(rewards);
    // Rebuilds the page directly, after the claim, so setTask sees the day as the missions now
    // report it. The broadcast then lets the red marks follow.
    dailyTaskNode(page);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RefreshEventRed", true);
}

} // namespace zorm
