/*
 * Opening the form books the loss first and fills the visible parts around that. init runs initUI,
 * which updates counters, streaks and statistics, mounts the retry body and queues the title for
 * the next tick; init then adds the streak widget. Optional work goes through callbacks that may
 * be unset, so each is tested before it is called. Mission tips wait in taskTips_ and a polling
 * timer opens them one by one. Because the booking hangs on init, creating the form a second time
 * counts a second loss.
 */
#include "Classes/play/UIFormLose_B.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/DataServerManager.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/LoseMainUINode.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/io/Store.h"

namespace zorm {

namespace {

constexpr auto kTaskTimer = "updateTaskPopUpForm";
constexpr float kTaskEvery = 0.1f;
// The second launch of the day counts its losses, above this unlocked level.
constexpr int kSecondLaunch = 2;

} // namespace

bool UIFormLose_B::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    auto& s = loss::services();
    // An unset streakOpen callback counts as a closed streak, so the frame is hidden and no widget
    // is asked for.
    const bool streak = loss::isMain() && s.streakOpen && s.streakOpen();
    show(kStreakFrame, streak);
    if (auto* holder = element(kStreakHolder); holder && streak && s.streakShow)
        if (eng::Node* widget = s.streakShow(true)) {
            holder->addChild(widget);
            play::placeCentre(widget, holder);
        }
    nextTick(this, [] { bridge::host().closeBanner(); });
    return true;
}

void UIFormLose_B::initUI() {
    auto& s = loss::services();
    // Runs before the win streak is zeroed below and before init asks for the streak widget.
    if (s.checkStreakForBreak)
        s.checkStreakForBreak();
    if (auto& missions = seam::missionSystem(); missions.changeMissionTypeFinish)
        missions.changeMissionTypeFinish(kLoseMission, kLoseMissionTarget, 1);
    // Collected after the mission step is reported, so whatever that step adds is already in the
    // amount.
    taskCollect();

    auto& kv = eng::KeyValueStore::getInstance();
    kv.setIntegerForKey(kLoseTimesKey, kv.getIntegerForKey(kLoseTimesKey) + 1);
    auto& levels = LevelManager::getInstance();
    levels.levelStartMark = false;
    auto& data = GameData::getInstance();
    if (data.getEnterGameTimes() == kSecondLaunch) {
        data.setTodaySecondEnterFailTimes(data.getTodaySecondEnterFailTimes() + 1);
        data.save(GameDataSaveType::TodayFailTimes);
    }
    // There is no test of the level kind here: daily and event losses end the win streak too.
    levels.setLossStreak(levels.lossStreak() + 1);
    levels.setWinStreak(0);
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    // Without a behaviour record both the running totals and the per-level entries are skipped.
    if (auto* record = behaviour.getData()) {
        ++record->at(RDGameTrait::levelFails);
        ++record->at(RDGameTrait::levelFailsForOffer);
        const int code = loss::levelCode();
        behaviour.saveLevelBehavior<RDGameTrait::levelFails>(code, EveryLevelInfo::LevelFails);
        behaviour.saveLevelBehavior<RDGameTrait::levelFailsForOffer>(code, EveryLevelInfo::LevelFailsForOffer);
    }
    // The holder's child list keeps the body; body_ is a plain pointer and stays null if the
    // holder is absent or creation fails.
    if (auto* holder = element(kBodyHolder)) {
        body_ = LoseMainUINode::create();
        if (body_) {
            body_->setCascadeOpacityEnabled(true);
            holder->addChild(body_);
            body_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            // Listed with the holder, the body's panel is found by name and goes with the holder's out action.
            if (body_->panel())
                loss::listLater(holder, body_->panel());
        }
    }
    nextTick(this, [this] {
        if (auto* bar = element(loss::isEvent() ? kEventTitleHolder : kTitleHolder))
            if (auto* title = TitleNode::create({})) {
                bar->addChild(title);
                play::placeCentre(title, bar);
            }
    });
    // Comes after the counters above, so the copy is requested once they have changed.
    if (loss::isMain())
        if (auto& cloud = seam::dataServerManager(); cloud.synchronizeToCloud)
            cloud.synchronizeToCloud();
}

void UIFormLose_B::taskCollect() {
    auto& s = loss::services();
    const int amount = s.takeMissionTips ? s.takeMissionTips() : 0;
    if (amount < 1)
        return;
    // The whole amount makes one entry: an amount of 3 gives the pair (4, 3) and opens one form,
    // not three.
    taskTips_.emplace_back(kLoseMission, amount);
    schedule(
        [this](float) {
            auto& ui = zq::UIManager::getInstance();
            if (taskTips_.empty()) {
                unschedule(kTaskTimer);
                return;
            }
            // The entry stays in the list while a tips form is up, and the next tick tries again.
            if (ui.isPopUpFormExit(kTaskTipsForm))
                return;
            // Copied out before pop_back, which destroys the element. The newest entry goes first.
            const auto [type, amount] = taskTips_.back();
            taskTips_.pop_back();
            if (const auto& open = loss::services().openTaskTips)
                open(type, amount);
            else
                ui.popUpFormByName(kTaskTipsForm, true);
        },
        kTaskEvery, kTaskTimer);
}

} // namespace zorm
