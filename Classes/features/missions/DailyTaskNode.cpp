/*
 * Draws the daily task page and passes its claims to MissionSystem, which holds the state. initUI
 * builds the page and the chest's icons, then defers refreshTaskUI, which creates a row per group
 * and counts the rewards taken. A claim button leads through a deferred call to claimMission,
 * which rebuilds the rows after a grant. Deferred work holds the node weakly, as the page may
 * close before it runs.
 */
#include "Classes/features/missions/DailyTaskNode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/features/missions/MissionIcons.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace {

constexpr const char* kRefreshVideoTask = "RefreshADTaskUI";
constexpr float kHintIn = 0.1f, kHintShown = 3.0f, kHintOut = 0.3f;
constexpr float kRewardScale = 1.2f, kRewardIconScale = 0.7f;

// Accepts a null row and may return null, which showElement and setText both accept, so the row
// code can chain them without tests.
zq::UIBase* rowChild(zq::UIBase* row, const char* name) {
    return row ? row->findChildByName(DailyTaskNode::kRowForm, name) : nullptr;
}

void showElement(zq::UIBase* element, bool on) {
    if (element)
        element->setVisible(on);
}

void setText(zq::UIBase* element, const std::string& text) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(element))
        label->setString(text);
}

// Sends one event per gold reward: 50 gold gives "action,dailytask_50". Other items and counts of
// zero or less are passed over.
void trackCoins(const std::vector<RewardInfo>& rewards) {
    for (const RewardInfo& reward : rewards)
        if (reward.item == ItemType_Gold && reward.num > 0)
            bridge::host().trackEvent("coins_get", fmt::format("action,dailytask_{}", reward.num));
}

} // namespace

// The node is handed to autorelease once init has succeeded; a failed one is deleted here and the
// caller gets null.
DailyTaskNode* DailyTaskNode::create() {
    auto* node = new DailyTaskNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DailyTaskNode::init() {
    if (!eng::Node::init())
        return false;
    initUI();
    // Without its page template the node is useless, so init fails and create returns null.
    return page_ != nullptr;
}

zq::UIBase* DailyTaskNode::child(const char* name) const {
    return page_ ? page_->findChildByName(kSidebar, name) : nullptr;
}

void DailyTaskNode::initUI() {
    page_ = zq::UIManager::getInstance().createUIControlByName(kSidebar, kPageTemplate);
    if (!page_)
        return;
    page_->setVisible(true);
    page_->setPosition(eng::Vec2(0, 0));
    addChild(page_);
    setContentSize(page_->getContentSize());
    setCascadeOpacityEnabled(true);
    // Sets the open or closed look at once, while the rows follow in the deferred refresh below.
    showByCondition();

    if (zq::UIBase* holder = child(kChestRewards)) {
        const auto rewards = MissionSystem::getInstance().getMissionRewardByIndex(MissionSystem::kFinalChestRow);
        const float n = static_cast<float>(rewards.size());
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            zq::UIBase* icon = zq::UIManager::getInstance().createUIControlByName(kChestIconForm, kChestIconTemplate);
            if (!icon)
                break;
            icon->setVisible(true);
            if (auto* player =
                    zorm::missions::itemAnimation(rewards[i].item, zorm::missions::ItemLook::List, kChestIconScale))
                icon->addChild(player);
            // Spreads the icons evenly around the holder's origin: three icons land at -50, 0 and
            // 50, two at -25 and 25.
            icon->setPosition(
                eng::Vec2(kChestIconSpacing * static_cast<float>(i) - kChestIconSpacing / 2 * (n - 1), 0));
            holder->addChild(icon);
        }
    }
    // One button, two uses: it claims when MissionSystem has flagged the chest as open, and
    // otherwise shows the hint.
    if (zq::UIBase* chest = child(kChest))
        chest->setTouchEndCallback([this](zq::UIBase*) {
            if (MissionSystem::getInstance().isBigMissionGiftCanOpen())
                claimFinalChest();
            else
                showCurrentCompleteGain();
        });
    eng::Weak<DailyTaskNode> self(this);
    zq::Tools::pushFunctionToPlimoThread([self] {
        if (DailyTaskNode* node = self.get())
            node->refreshTaskUI();
    });
}

// The page is open when the level is reached and today's chest has not been taken. The two texts
// follow the level alone, so a finished day shows the closed panel with kOpenText, and too low a
// level shows it with kLowText.
void DailyTaskNode::showByCondition() {
    auto& missions = MissionSystem::getInstance();
    const bool reached = LevelManager::getInstance().getUnlockLevelId() >= MissionSystem::kUnlockLevel;
    const bool open = reached && !missions.isCompleteTaskToday();
    showElement(child(kOpen), open);
    showElement(child(kClosed), !open);
    showElement(child(kLowText), !reached);
    showElement(child(kOpenText), reached);
    if (zq::UIBase* list = child(kList))
        list->setEnableUserTouch(open);
    if (zq::UIBase* chest = child(kChest))
        chest->setEnableUserTouch(open);
}

zq::UIBase* DailyTaskNode::createTaskItem(int group) {
    zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kRowForm, kRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    refreshItemGroup(row, group);
    return row;
}

// Fills a new row and also refreshes an existing one, so it first undoes what an earlier pass may
// have left: the two panels are reset and the old reward icon is removed.
void DailyTaskNode::refreshItemGroup(zq::UIBase* row, int group) {
    auto& missions = MissionSystem::getInstance();
    const auto mission = missions.getMissionByGroupIndes(group);
    const auto rewards = missions.getMissionRewardByIndex(group);
    showElement(rowChild(row, "or2"), true);
    showElement(rowChild(row, "or9"), false);
    if (zq::UIBase* well = rowChild(row, "or6")) {
        well->setScale(kRewardScale);
        well->removeChildByName("itemAni");
        // The row has room for a single reward, so the first of the list stands for the group.
        if (!rewards.empty()) {
            setText(rowChild(row, "tb7"), zorm::missions::rewardCount(rewards.front(), false));
            if (auto* icon = zorm::missions::itemAnimation(rewards.front().item, zorm::missions::ItemLook::Fly,
                                                           kRewardIconScale)) {
                icon->setName("itemAni");
                well->addChild(icon);
            }
        }
    }
    // A taken reward swaps the panels and ends here; the text, bar and claim button below are not
    // set.
    if (mission.rewardTaken) {
        showElement(rowChild(row, "or9"), true);
        showElement(rowChild(row, "or2"), false);
        return;
    }
    // A video mission's row registers itself to be filled again when this refresh name is called.
    // The row is held weakly because refreshTaskUI replaces the rows.
    if (mission.definition.type == MissionSystem::WatchVideo) {
        eng::Weak<zq::UIBase> weakRow(row);
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kRefreshVideoTask, row, [this, weakRow, group] {
            if (zq::UIBase* r = weakRow.get())
                refreshItemGroup(r, group);
        });
    }
    setText(rowChild(row, "tb5"), mission.definition.description);
    if (zq::UIBase* icon = rowChild(row, "or7")) {
        icon->removeAllChildren();
        if (auto* player = zq::AniPlayer::create(mission.definition.icon))
            icon->addChild(player);
    }
    // A floor of 1 keeps the bar from dividing by zero: target 0 shows as 0/1. Progress is capped
    // for display, so 7 of 5 reads 5/5.
    const int target = std::max(1, mission.definition.target);
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(rowChild(row, "or4")))
        bar->setPercent(static_cast<float>(std::min(mission.progress, target)), static_cast<float>(target), true);
    setText(rowChild(row, "tb6"), fmt::format("{}/{}", std::min(mission.progress, target), target));
    showElement(rowChild(row, "bt3"), false);
    showElement(rowChild(row, "or5"), !mission.done);
    if (zq::UIBase* claim = rowChild(row, "bt1")) {
        claim->setVisible(mission.done);
        claim->setEnableUserTouch(mission.done);
        claim->setTouchEndCallback([this, claim, group](zq::UIBase*) {
            // The button goes off at the first touch, before the deferred claim runs. The claim is
            // deferred because its refresh removes the very row that holds this button.
            claim->setEnableUserTouch(false);
            eng::Weak<DailyTaskNode> self(this);
            zq::Tools::pushFunctionToPlimoThread([self, group] {
                if (DailyTaskNode* node = self.get())
                    node->claimMission(group);
            });
        });
    }
}

// The chest cannot be tapped while a mission's reward is on show. It is enabled again by the
// claim's close callback, or right here when nothing was granted and there is nothing to close.
void DailyTaskNode::claimMission(int group) {
    auto& missions = MissionSystem::getInstance();
    if (zq::UIBase* chest = child(kChest))
        chest->setEnableUserTouch(false);
    eng::Weak<DailyTaskNode> self(this);
    const auto result = missions.claimMission(group, [self] {
        if (DailyTaskNode* node = self.get())
            if (zq::UIBase* chest = node->child(kChest))
                chest->setEnableUserTouch(true);
    });
    if (!result.granted) {
        if (zq::UIBase* chest = child(kChest))
            chest->setEnableUserTouch(true);
        return;
    }
    // Groups count from 0 but the event counts from 1, so group 0 reports "action,got_1".
    bridge::host().trackEvent("daily_task", fmt::format("action,got_{}", group + 1));
    trackCoins(missions.getMissionRewardByIndex(group));
    refreshTaskUI();
    auto& data = GameData::getInstance();
    const int left = data.gethasCompleteTaskNum() - 1;
    bool allDone = true;
    for (const auto& mission : missions.getTodayMissionsToVector())
        allDone = allDone && mission.done;
    // Each claim lowers the stored number by one: 3 becomes 2. When it reaches 0 with all missions
    // of the day done, -1 is stored instead; with one still unfinished, 0 stays.
    data.sethasCompleteTaskNum(allDone && left == 0 ? -1 : left);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RefreshTaskUI", true);
}

// MissionSystem decides whether the chest may be taken; without a grant nothing is reported and
// the page stays as it is.
void DailyTaskNode::claimFinalChest() {
    auto& missions = MissionSystem::getInstance();
    const auto result = missions.claimFinalChest();
    if (!result.granted)
        return;
    bridge::host().trackEvent("daily_task", "action,got_all");
    trackCoins(missions.getMissionRewardByIndex(MissionSystem::kFinalChestRow));
    auto& ui = zq::UIManager::getInstance();
    // The page also lives in the side bar, so the pop-up may not be open; if it is, it plays its
    // way out.
    if (ui.isPopUpFormExit(kTaskForm))
        if (zq::UIBase* form = ui.getPopUpForm(kTaskForm))
            form->runOutAction();
    // The grant marks the day complete, so this now turns the page to its closed look.
    showByCondition();
}

// Rebuilds the list from nothing, header first, and then updates the bar and the chest. The second
// half runs even when the list is missing.
void DailyTaskNode::refreshTaskUI() {
    auto* list = dynamic_cast<zq::UIListView*>(child(kList));
    if (list) {
        list->removeAllItems();
        // These are plain pointers to rows in the list, so they must be dropped whenever the list
        // is emptied.
        rows_.clear();
        if (zq::UIBase* header = zq::UIManager::getInstance().createUIControlByName(kSidebar, kHeaderTemplate)) {
            header->setVisible(true);
            list->pushBackCustomItem(header);
        }
        for (int group = 0; group < MissionSystem::kGroups; ++group)
            if (zq::UIBase* row = createTaskItem(group)) {
                rows_.push_back(row);
                list->pushBackCustomItem(row);
            }
    }
    auto& missions = MissionSystem::getInstance();
    int taken = 0;
    for (const auto& mission : missions.getTodayMissionsToVector())
        taken += mission.rewardTaken ? 1 : 0;
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(kTaken)))
        bar->setPercent(static_cast<float>(taken), static_cast<float>(MissionSystem::kGroups), true);
    // With all rewards taken and the chest still waiting, each refresh starts the ready action
    // again and sets the flag the chest button reads.
    if (taken == MissionSystem::kGroups && !missions.isCompleteTaskToday()) {
        // The action runs on the chest's first child, so an empty chest must be ruled out before
        // front() is called.
        if (zq::UIBase* chest = child(kChest); chest && !chest->getChildren().empty())
            if (eng::FiniteTimeAction* ready = zq::PlimoActionDataManager::getInstance().getGameActionBy(kReadyAction))
                chest->getChildren().front()->runAction(ready);
        missions.setBigMissionGiftCanOpen(true);
    }
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("UpdateMapSaleProducts", true);
}

void DailyTaskNode::showCurrentCompleteGain() {
    zq::UIBase* hint = child(kHint);
    // A hint that is still visible is left alone, so repeated taps do not stack sequences. Hide
    // ends the run after 3.4 seconds and makes the next tap work again.
    if (!hint || hint->isVisible())
        return;
    hint->setVisible(true);
    hint->setOpacity(0);
    hint->runAction(eng::Sequence::create(eng::FadeIn::create(kHintIn), eng::DelayTime::create(kHintShown),
                                          eng::FadeOut::create(kHintOut), eng::Hide::create()));
}
