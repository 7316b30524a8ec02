/*
 * Announces the tower with a running countdown and leads into its scene. Time decides how long the
 * form lives: init closes it when less than one second is left, and the countdown's end callback
 * closes it later. The close button starts flyAway, which needs the main menu for its target,
 * while the play button goes through play, which sets state on the menu and on LevelManager before
 * entering the tower.
 */
#include "Classes/events/tower/UIFormEventOp.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"

namespace zorm {

namespace {

constexpr float kFlight = 0.3f;
// Behaviour statistics: an event entered.
constexpr int kStatEnterEvent = 45;

} // namespace

// With five days of the server week left, 432000 - 259200 gives 172800, two days of tower. During
// the week's last three days the result is zero or negative, which is why the countdown clamps it.
int64_t UIFormEventOp::secondsLeft() {
    const int32_t server = ActivityTimeSystem::getInstance().getServerTime();
    return TimeSystem::getWeekTimeRemaining(eng::clock::utcTime(server)) - kEndsBeforeWeek;
}

bool UIFormEventOp::init() {
    if (!UICustomBase::init())
        return false;
    countdown(
        kTimeLeft, [] { return std::max<int64_t>(0, secondsLeft()); },
        [](int64_t s) { return TimeSystem::formatTime(static_cast<int>(s), true, false, false, false, true); },
        [this] { close(); });
    if (secondsLeft() < 1)
        close();
    // The layout's click action closes the pop-up; the handler only sends the picture on its way.
    if (zq::UIBase* closing = element(kCloseButton))
        closing->setTouchEndCallback([this, closing](zq::UIBase*) {
            // Stops further taps on the button, so the flight is not started a second time.
            closing->setEnableUserTouch(false);
            flyAway();
        });
    onTap(kPlayButton, [this] { play(); });
    return true;
}

void UIFormEventOp::flyAway() {
    zq::UIBase* icon = element(kIcon);
    auto* menu = zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
    if (!icon || !menu || !icon->getParent())
        return;
    // MoveTo works in the space of the icon's parent, so the menu's point is converted into that
    // space first.
    const eng::Vec2 target = icon->getParent()->convertToNodeSpace(menu->getBottomNoticePosition());
    icon->runAction(eng::EaseSineInOut::create(eng::MoveTo::create(kFlight, target)));
}

void UIFormEventOp::play() {
    setTouchEnable(false);
    bridge::host().trackEvent("event_level", "action,event_open_click");
    if (auto* menu = zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm))
        menu->waitingForm = true;
    // The battle type is set before enterTower, so that code run by the entry already finds
    // WeekEvent.
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::WeekEvent);
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatEnterEvent);
    EventManager::getInstance().enterTower(true);
}

} // namespace zorm
