#include "Classes/events/dice/DiceEntry.h"

#include "Classes/data/GameData.h"
#include "Classes/net/Analytics.h"
#include "Classes/play/PlayScenes.h"

namespace zorm::dice {
namespace {

// The daily first-reach flag of the events tab's dice page, and the once-only flag of the same page.
constexpr int kDicePageToday = 8;
constexpr int kDicePageOnce = 4;

} // namespace

void enterBoard() {
    play::enterToNextScene([] { play::setGameState(play::State::Activity); }, play::NextScene::None);
}

void halloweenPlay() {
    auto& data = GameData::getInstance();
    if (!data.isDailyFirstReach(kDicePageToday)) {
        data.setDailyFirstReach(kDicePageToday, true);
        trackEventToJava("dice_playclick", "default,default");
    }
    if (!data.isFirstPopForm(kDicePageOnce))
        data.setFirstPopForm(kDicePageOnce, true);
    enterBoard();
}

} // namespace zorm::dice
