#include "Classes/events/tower/EventPopUps.h"

#include "Classes/common/NextTick.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"

namespace zorm::event_popups {

namespace {

// The track has six days: a player who has seen the sixth, or won a seventh, has nothing new to see.
constexpr int kLastShownDay = 6, kPastLastWin = 7;

} // namespace

void popDiceCol(std::function<void()> next) {
    auto& dice = Activity2Manager::getInstance();
    const int points = dice.AvtivityIsOpen(ActivityType_Dice) ? dice.getLevelAddTarget(ActivityType_Dice) : 0;
    if (points <= 0) {
        next();
        return;
    }
    dice.AddActivityTarget(ActivityType_Dice, points);
    popUpThen(kDiceCollected, true, std::move(next));
}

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
