/*
 * Picks one of the two lines once at init from the seconds left, then lets the timer refresh renew
 * the time and end the tip.
 */
#include "Classes/features/pass/UIFormBattlePassTips.h"

#include "Classes/data/ActConfig.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/pass/PassTipFlight.h"
#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm {

int UIFormBattlePassTips::secondsLeft() const {
    return ActConfig::getInstance().getActSurplusTime(newer() ? NewBattlePassManager::kNewTag
                                                              : NewBattlePassManager::kOldTag);
}

bool UIFormBattlePassTips::init() {
    if (!UICustomBase::init())
        return false;
    NewBattlePassManager::getInstance().changeUIs(this);
    const int left = secondsLeft();
    show(kLastDay, left <= kLastDaySeconds);
    // Both limits belong to the shorter span: 86400 seconds shows the last-day line, 86401 to
    // 259200 the few-days line, and anything above shows neither.
    show(kFewDays, left > kLastDaySeconds && left <= kFewDaysSeconds);
    refresh();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this, [this] { refresh(); });
    if (newer())
        onTap(kButton, [this] { passflight::closeByFlight(this, kButton); });
    return true;
}

void UIFormBattlePassTips::refresh() {
    setText(kTimeLeft, TimeSystem::formatTime(secondsLeft(), true, false, false, false, true));
    // The refresh may run again while the form is closing, so close() is not called twice.
    if (!isClosing() && !NewBattlePassManager::getInstance().isBattlePassEnable())
        close();
}

} // namespace zorm
