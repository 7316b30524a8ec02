// The events tab's small entries, one builder per slot. Each decides whether its feature is open and not already the
// big page, fills a control of "eventpage" and returns it, or returns null to leave the slot out.

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/starchest/StarAwardModule.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

// Builds the small entries from the same services the big pages use, and shares their tap actions
// and countdown helpers. Whether a slot is filled depends on the feature's own state and, for many
// entries, on bigPage, which must therefore be settled before these builders run. Some compare it
// by order rather than equality, so the sequence of its values is part of the logic. Building can
// also change state: the star chest uses up the stars of the last win, and the pass builders
// record their entry in passEntries.
constexpr int kBlindBoxLevel = 56;
constexpr int kSecondsPerDay = 86400;
constexpr int kFirstVictoryMaxWins = 5;
// Applies to the small entry alone; the missions' page has its own level from MissionSystem.
constexpr int kTaskEntryLevel = 20;
// The chest's actions: filling, filling to full, idle, idle full.
constexpr int kChestFill = 0, kChestFillToFull = 1, kChestIdle = 2, kChestIdleFull = 3;
// The star bar waits this many seconds before it moves, then covers the distance in about
// kBarFrames steps.
constexpr float kBarDelay = 1.0f;
constexpr int kBarFrames = 30;
constexpr const char* kBarMove = "barmove";

zq::UIManager& ui() {
    return zq::UIManager::getInstance();
}
int64_t now() {
    return eng::clock::nowSeconds();
}
bool blindBoxOpen() {
    return LevelManager::getInstance().getUnlockLevelId() >= kBlindBoxLevel &&
           ActConfig::getInstance().getActSurplusTime("blind_box") > 0;
}
// The same test by which the missions' page picks a group to claim, so the entry's mark and that
// page agree.
bool anyTaskClaimable() {
    auto& missions = MissionSystem::getInstance();
    for (int g = 0; g < MissionSystem::kGroups; ++g) {
        const auto m = missions.getMissionByGroupIndes(g);
        if (m.done && !m.rewardTaken)
            return true;
    }
    return false;
}

} // namespace

// Shows the chest as it stood before the last win, then fills it up to the present count. With a
// need of 20, 12 stars saved and 3 of them new, the label starts at 9/20 with the bar at 45, and
// ends at 12/20 with the bar at 60.
zq::UIBase* EventListViewNode::starBoxNode() {
    zq::UIBase* entry = entryControl("or114");
    if (!entry)
        return nullptr;
    auto& data = GameData::getInstance();
    const int pending = data.getNewSaveData(GameNewSaveData_LastWinStars);
    // Read once and cleared at once, so the next build of the tab shows the stars as already
    // counted and does not play the filling again.
    data.setNewSaveData(GameNewSaveData_LastWinStars, 0);
    // The need divides below, so it is held at 1 or more.
    const int need = std::max(1, StarAwardModule::needStars());
    const int stars = data.getNewSaveData(GameNewSaveData_SaveStarNum);
    // The saved count already includes the new stars, so they are taken off here. The cap keeps
    // the label from reading more than the need.
    const int before = std::min(stars - pending, need);
    if (stars >= need)
        trackEventToJava("star_box", "action,full");
    setLabel(entry, "tb60", fmt::format("{}/{}", before, need));
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(entry, "tb59"))) {
        bar->setPercent(static_cast<float>(before) * 100.f / static_cast<float>(need), true);
        auto& tools = CommonTools::getInstance();
        zq::UIBase* chest = child(entry, "or118");
        // The chest was full even without the new stars: it goes straight to its looping action
        // and the bar has nowhere to move.
        if (stars - pending >= need) {
            tools.changeAniAction(chest, 1, true);
        } else if (pending >= 1) {
            // With 18 stars before, 4 new and a need of 20, the chest fills up on this win, so it
            // plays the filling to full and later rests in the full idle.
            const bool fills = before + pending >= need;
            if (zq::AniPlayer* player = tools.changeAniAction(chest, fills ? kChestFillToFull : kChestFill, false)) {
                // The filling plays once; the callback then switches to the looping idle and
                // removes itself, so the end of a later loop does not run it again.
                player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
                player->setPlayOverFunction([player, fills](void*) {
                    player->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
                    player->getPlayer()->setActionID(fills ? kChestIdleFull : kChestIdle, true);
                    player->setPlayOverFunction({});
                });
            }
            const float target = std::min(100.f, static_cast<float>(before + pending) * 100.f / need);
            // A fixed share of the distance, worked out from where the bar stands now: from 45 to
            // 60 it is 0.5 a step.
            const float step = (target - bar->getPercent()) / kBarFrames;
            const int reached = std::min(before + pending, need);
            bar->schedule(
                [bar, entry, target, step, need, reached](float) {
                    // The cap makes the last step land on the target exactly, whatever rounding
                    // has built up, so the end test below is sure to be met.
                    const float next = std::min(target, bar->getPercent() + step);
                    bar->setPercent(next, true);
                    setLabel(entry, "tb60", fmt::format("{}/{}", static_cast<int>(next * need / 100.f), need));
                    if (next >= target) {
                        bar->unschedule(kBarMove);
                        // The running label cuts the star count down to a whole number and could
                        // stop one short, so the exact count is written at the end.
                        setLabel(entry, "tb60", fmt::format("{}/{}", reached, need));
                    }
                },
                0.f, eng::Scheduler::kRepeatForever, kBarDelay, kBarMove);
        }
    }
    showUI(entry, "or117", stars >= need, false);
    if (zq::UIBase* open = child(entry, "bt29")) {
        open->setEnableUserTouch(stars >= need);
        open->setTouchEndCallback([this, stars, need](zq::UIBase*) {
            // Hands on the stars beyond the need: 23 with a need of 20 passes 3. Both numbers are
            // those of this build, the same that opened the button.
            StarAwardModule::rewardCallback(std::max(stars - need, 0));
            postRefresh();
        });
    }
    return entry;
}

// Appears only beside the dice page; with any other big page the slot is left out, even while the
// box is open.
zq::UIBase* EventListViewNode::blindboxEntry() {
    if (!blindBoxOpen() || bigPage != Dice)
        return nullptr;
    zq::UIBase* entry = entryControl("or21");
    if (!entry)
        return nullptr;
    // Same boundary as the big page, and kept right in the same way: blindboxCountdown asks for a
    // refresh when the day is over.
    const bool free = now() - GameData::getInstance().getBlindboxStartTime() > kSecondsPerDay;
    blindboxCountdown(entry, "tb9");
    showUI(entry, "or24", free, false);
    if (!free)
        CommonTools::getInstance().changeAniAction(child(entry, "or28"), 1, true);
    onTap(entry, "bt5", [this, free] { blindboxPlay(free); });
    onTap(entry, "bt6", [this, free] { blindboxPlay(free); });
    return entry;
}

// The small form of the team page. It has no progress bar, so unlike the big page it needs no
// redraw when the team form closes.
zq::UIBase* EventListViewNode::teamEntry() {
    auto& team = TeamPointSystem::getInstance();
    if (bigPage == Team || !team.isOpen() || team.isCompleted())
        return nullptr;
    zq::UIBase* entry = entryControl("or86");
    if (!entry)
        return nullptr;
    countdown(entry, "tb44", [] { return ActConfig::getInstance().getActSurplusTime("fivesome_team"); });
    auto open = [] {
        trackEventToJava("fivesome_team", "action,play_click");
        events_tab::openForm("teamhome");
    };
    onTap(entry, "bt22", open);
    onTap(entry, "bt21", open);
    return entry;
}

zq::UIBase* EventListViewNode::firstVictoryNode() {
    // The limit itself still passes: a count of 5 shows the entry and 6 hides it.
    if (!FirstVictoryManager::getInstance().isStreakOpen() ||
        GameData::getInstance().getFirstVictoryTimes() > kFirstVictoryMaxWins)
        return nullptr;
    zq::UIBase* entry = entryControl("or37");
    if (!entry)
        return nullptr;
    showUI(entry, "tb17", true, false);
    countdown(entry, "tb17", [] { return ActConfig::getInstance().getActSurplusTime("first_victory"); });
    onTap(entry, "bt10", [] { events_tab::openForm("daily_win"); });
    onTap(entry, "bt9", [] { events_tab::openForm("daily_win"); });
    return entry;
}

// The comparison with Race goes by the order of the big page values: the entry is kept for Race
// and the values before it, and dropped for later ones.
zq::UIBase* EventListViewNode::dailyTaskEntry() {
    if (LevelManager::getInstance().getUnlockLevelId() < kTaskEntryLevel || bigPage > Race)
        return nullptr;
    zq::UIBase* entry = entryControl("or60");
    if (!entry)
        return nullptr;
    auto& missions = MissionSystem::getInstance();
    showUI(entry, "or63", missions.introPending || anyTaskClaimable(), false);
    const bool doneToday = missions.isCompleteTaskToday();
    // Once the day is done the entry counts down to the end of the current date, and both buttons
    // below stop taking touches.
    if (doneToday) {
        showUI(entry, "or84", true, false);
        showUI(entry, "tb43", true, false);
        if (zq::UIBase* label = child(entry, "tb43")) {
            auto write = [entry] {
                const int left = TimeSystem::getTimeRemaining(TimeSystem::getInstance()->getCurrentDate());
                setLabel(entry, "tb43", TimeSystem::formatTime(left, true, false, false, false, true));
            };
            write();
            ui().registerUIRefreshFunctionWithName(kTimerRefresh, label, write);
        }
    }
    if (zq::UIBase* button = child(entry, "bt15")) {
        button->setEnableUserTouch(!doneToday);
        button->setTouchEndCallback([this](zq::UIBase*) { toDailyTask(); });
    }
    // Unlike the button above, which stays in view but dead, this one is also hidden for the rest
    // of the day.
    if (zq::UIBase* button = child(entry, "bt16")) {
        button->setEnableUserTouch(!doneToday);
        button->setVisible(!doneToday);
        button->setTouchEndCallback([this](zq::UIBase*) { toDailyTask(); });
    }
    return entry;
}

// Needs the new variant, where battlePassEntry needs the opposite, so at most one of the two pass
// slots is filled. It also gives way when all rewards are taken or the big page value lies beyond
// OlderBattlePass.
zq::UIBase* EventListViewNode::newBattlePassEntry() {
    auto& pass = NewBattlePassManager::getInstance();
    if (!pass.isBattlePassEnable() || !pass.isNewVariant() || pass.isPickupAllRewards() || bigPage > OlderBattlePass)
        return nullptr;
    zq::UIBase* entry = entryControl("or100");
    if (!entry)
        return nullptr;
    passEntries[NewerPass] = entry;
    onTap(entry, "bt26", [this] { openThenRefresh("newpass"); });
    onTap(entry, "bt25", [this] { openThenRefresh("newpass"); });
    const NewBattlePassInfo info = pass.getBattlePassInfo(false);
    const int shown = std::min(info.currentPoints, info.currentNeed);
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(entry, "tb53"))) {
        setLabel(entry, "tb54", info.currentTier);
        // A tier that needs nothing counts as full, which also avoids dividing by zero. Otherwise
        // whole percents are shown: 3 of 7 gives 42.
        bar->setPercent(info.currentNeed == 0 ? 100.f : static_cast<float>(shown * 100 / info.currentNeed));
        setLabel(entry, "tb55", fmt::format("{}/{}", shown, info.currentNeed));
    }
    // The helper keeps text and mark together, so it is started only when both controls exist.
    if (child(entry, "tb50") && child(entry, "or103")) {
        child(entry, "or103")->runEnterAction();
        passCountdown(entry, "tb50", "or103");
    }
    return entry;
}

zq::UIBase* EventListViewNode::battlePassEntry() {
    auto& pass = NewBattlePassManager::getInstance();
    if (!pass.isBattlePassEnable() || pass.isNewVariant() || pass.isPickupAllRewards() || bigPage > ReelPack)
        return nullptr;
    zq::UIBase* entry = entryControl("or65");
    if (!entry)
        return nullptr;
    passEntries[OlderPass] = entry;
    onTap(entry, "bt18", [this] { openThenRefresh("battlepass"); });
    onTap(entry, "bt17", [this] { openThenRefresh("battlepass"); });
    const int tier = pass.getCurrentCollectionId();
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(child(entry, "tb33"))) {
        showUI(entry, "tb34", false, false);
        // Tier 0 is marked by a picture, as on the big page, but no tier number is shown here for
        // the others.
        showUI(entry, "or74", tier == 0, false);
        if (pass.isBpFinish()) {
            const int extra = pass.extraLevels();
            // Follows the same rule as extraLevelsOnBar on the big page, so the two must change
            // together: 95 gives 5 and a bar at 50, 100 gives 10 and a full bar.
            const int v = extra == 100 ? 10 : extra % 10;
            bar->setPercent(static_cast<float>(v * 10));
            setLabel(entry, "tb35", fmt::format("{}/10", v));
        } else {
            const NewBattlePassInfo info = pass.getBattlePassInfo(false);
            const int shown = std::min(info.currentPoints, info.currentNeed);
            bar->setPercent(info.currentNeed == 0 ? 100.f : static_cast<float>(shown * 100 / info.currentNeed));
            setLabel(entry, "tb35", fmt::format("{}/{}", shown, info.currentNeed));
        }
    }
    if (child(entry, "tb30") && child(entry, "or68")) {
        child(entry, "or68")->runEnterAction();
        passCountdown(entry, "tb30", "or68");
    }
    return entry;
}

zq::UIBase* EventListViewNode::reelPackEntry() {
    // The reel pack's open tests are false in this game: the slot always stays empty.
    return nullptr;
}

// Left out when the race is not listed or when the big page value comes after Tower. The entry has
// no live text, only its two buttons.
zq::UIBase* EventListViewNode::chapterEntry() {
    if (!ChapterSystem::getInstance().ChapterEventListShow() || bigPage > Tower)
        return nullptr;
    zq::UIBase* entry = entryControl("or109");
    if (!entry)
        return nullptr;
    onTap(entry, "bt27", [this] { chapterPlay(); });
    onTap(entry, "bt28", [this] { chapterPlay(); });
    return entry;
}

// The small form of the tower page, never shown beside it. Its buttons work even without the time
// label, but the energy, the marks and the countdown are filled in only when that label exists.
zq::UIBase* EventListViewNode::weekEvent() {
    auto& tower = EventManager::getInstance();
    if (bigPage == Tower || !tower.isEventOpen())
        return nullptr;
    zq::UIBase* entry = entryControl("or11");
    if (!entry)
        return nullptr;
    onTap(entry, "bt4", [this] { weekPlay(); });
    onTap(entry, "bt3", [this] { weekPlay(); });
    if (child(entry, "tb5")) {
        showUI(entry, "or19", true, true);
        setLabel(entry, "tb8", tower.eventEnergy);
        showUI(entry, "or14", tower.newBadge, true);
        showUI(entry, "or20", tower.newBadge, false);
        // The label gets its first text at the next second's broadcast.
        countdown(
            entry, "tb5", [] { return events_tab::towerSecondsLeft(); }, true);
    }
    return entry;
}

} // namespace zorm
