/*
 * Ties activity tags to handlers that `ActConfig` calls with whether the season is new; a handler
 * passes this on to its feature through function slots, skipping those left empty. Registering has
 * to happen before the server's reply is handled.
 */
#include "Classes/data/ActivityResets.h"

#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "engine/core/MainQueue.h"

namespace activity_resets {

namespace {

enum PassKind : int { OldPass = 0, NewPass = 1 };
// The once-only pop-up of first victory, shown again in a new season.
constexpr int kFormFirstVictory = 5;

void call(const std::function<void()>& fn) {
    if (fn)
        fn();
}

void passReset(int kind, bool newSeason) {
    auto& pass = seam::newBattlePassManager();
    // The kind is set first, because the calls after it go to the same manager for both tags.
    // `ActConfig` walks its live tags in sorted order, so when both run the new pass is handled
    // last and its kind stays.
    if (pass.setPassKind)
        pass.setPassKind(kind);
    if (newSeason) {
        call(pass.resetBattlePass);
        call(pass.checkNowBattlePassInfo);
        eng::mainQueue::post([] { seam::ui::refresh("RefreshNewBattlePassEnable"); });
    } else {
        call(pass.checkNowBattlePassInfo);
    }
}

} // namespace

void registerAll() {
    auto& act = ActConfig::getInstance();
    act.registerResetFunc("battlepass", [](bool newSeason) { passReset(OldPass, newSeason); });
    act.registerResetFunc("newbattlepass", [](bool newSeason) { passReset(NewPass, newSeason); });
    act.registerResetFunc("first_victory", [](bool newSeason) {
        if (!newSeason)
            return;
        GameData::getInstance().setFirstPopForm(kFormFirstVictory, false);
        call(seam::firstVictoryManager().reset);
    });
    act.registerResetFunc("fivesome_team", [](bool newSeason) {
        if (newSeason)
            call(seam::teamPointSystem().clear);
    });
    act.registerResetFunc("reel_pack", [](bool newSeason) {
        if (newSeason)
            call(seam::reelPackSystem().clear);
    });
}

} // namespace activity_resets
