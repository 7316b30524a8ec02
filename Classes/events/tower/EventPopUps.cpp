#include "Classes/events/tower/EventPopUps.h"

#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"

namespace zorm::event_popups {

namespace {

// The track has six days: a player who has seen the sixth, or won a seventh, has nothing new to see.
constexpr int kLastShownDay = 6, kPastLastWin = 7;

} // namespace

void popDailyWin(std::function<void()> next) {
    auto& victory = FirstVictoryManager::getInstance();
    const int wins = victory.getStreakTimes();
    const int seen = victory.getLastStreakTimes();
    if (seen == wins || !victory.isStreakOpen() || !(seen < kLastShownDay || wins < kPastLastWin)) {
        next();
        return;
    }
    popUpThen(kFirstVictory, true, std::move(next));
}

} // namespace zorm::event_popups
