/*
 * Banks a level's dice points before the pop-up opens, and runs `next` at once when there is
 * nothing to show. An empty `next` is allowed, so both paths test it.
 */
#include "Classes/events/dice/DiceCol.h"

#include "Classes/common/PopUpChain.h"
#include "Classes/events/dice/Activity2Manager.h"

namespace zorm::dice {

void popDiceCol(std::function<void()> next) {
    auto& dice = Activity2Manager::getInstance();
    const int points = dice.getLevelAddTarget(ActivityType_Dice);
    if (!dice.AvtivityIsOpen(ActivityType_Dice) || points <= 0) {
        if (next)
            next();
        return;
    }
    dice.AddActivityTarget(ActivityType_Dice, points);
    popUpThen(kDiceColForm, false, [next = std::move(next)] {
        if (next)
            next();
    });
}

} // namespace zorm::dice
