/*
 * Books a lost tower stage while the form opens, then fills the form with the retry panel and the
 * title bar. The booking runs in init through initUI, so creating the form is what counts the
 * loss, and creating it twice would count two. The hooks of loss::services and of the mission
 * system are optional and are called only when set. Mission progress is reported first, and
 * taskCollect asks for the tips after it, so that this loss can be part of them.
 */
#include "Classes/events/tower/UIFormEventLose.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/events/tower/EventLoseMainUINode.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/LossList.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/io/Store.h"

namespace zorm {

namespace {

constexpr auto kTaskTimer = "updateTaskPopUpForm";
constexpr float kTaskEvery = 0.1f;
// The second launch of the day counts its losses.
constexpr int kSecondLaunch = 2;

} // namespace

bool UIFormEventLose::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormEventLose::initUI() {
    // Runs ahead of setWinStreak(0) below, while the win streak from before this loss is still in
    // place.
    auto& s = loss::services();
    if (s.checkStreakForBreak)
        s.checkStreakForBreak();
    if (auto& missions = seam::missionSystem(); missions.changeMissionTypeFinish)
        missions.changeMissionTypeFinish(kLoseMission, kLoseMissionTarget, 1);
    taskCollect();
    auto& kv = eng::KeyValueStore::getInstance();
    kv.setIntegerForKey(kLoseTimesKey, kv.getIntegerForKey(kLoseTimesKey) + 1);
    auto& levels = LevelManager::getInstance();
    levels.setWinStreak(0);
    levels.setLossStreak(levels.lossStreak() + 1);
    auto& data = GameData::getInstance();
    if (data.getEnterGameTimes() == kSecondLaunch) {
        data.setTodaySecondEnterFailTimes(data.getTodaySecondEnterFailTimes() + 1);
        data.save(GameDataSaveType::TodayFailTimes);
    }
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    // Without a behaviour record neither the fail count nor the per-level entry is written; the
    // rest of the booking does not depend on it.
    if (auto* record = behaviour.getData()) {
        ++record->at(RDGameTrait::levelFails);
        const int code = loss::levelCode();
        behaviour.saveLevelBehavior<RDGameTrait::levelFails>(code, EveryLevelInfo::LevelFails);
    }
    if (zq::UIBase* holder = element(kBodyHolder)) {
        body_ = EventLoseMainUINode::create();
        if (body_) {
            body_->setCascadeOpacityEnabled(true);
            holder->addChild(body_);
            body_->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
            if (body_->panel())
                loss::listLater(holder, body_->panel());
        }
    }
    // The title bar is added one tick later, after the body, and is left out when the layout has
    // no holder for it.
    nextTick(this, [this] {
        zq::UIBase* bar = element(kTitleHolder);
        TitleNode::TitleSetting setting;
        setting.showEnergy = false;
        setting.showEnergyBuy = false;
        if (TitleNode* title = bar ? TitleNode::create(setting) : nullptr) {
            title->setPosition({0, 0});
            bar->addChild(title);
        }
    });
}

void UIFormEventLose::taskCollect() {
    auto& s = loss::services();
    // A hook that is not set counts as 0, so no tip is queued and no timer starts.
    const int amount = s.takeMissionTips ? s.takeMissionTips() : 0;
    if (amount < 1)
        return;
    taskTips_.emplace_back(kLoseMission, amount);
    // Polls every 0.1 seconds. While isPopUpFormExit reports the tips form, the entry stays
    // queued; otherwise one entry is taken off and the form opened. The tick that finds the list
    // empty stops the timer, so it ends one step after the last tip.
    schedule(
        [this](float) {
            auto& ui = zq::UIManager::getInstance();
            if (taskTips_.empty()) {
                unschedule(kTaskTimer);
                return;
            }
            if (ui.isPopUpFormExit(kTaskTipsForm))
                return;
            taskTips_.pop_back();
            ui.popUpFormByName(kTaskTipsForm, true);
        },
        kTaskEvery, kTaskTimer);
}

} // namespace zorm
