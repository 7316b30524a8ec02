/*
 * Wires the pause form's buttons and tick boxes to the sound manager, the saved settings and the
 * level manager. The level's clock is a flag on the running level's controller, and an exit hook
 * clears it whichever way the form goes. The boxes are inverted, so ticked means off, and each
 * change is saved at once. Quit and retry do not act themselves: they pop up a warning form and
 * then run this one out.
 */
#include "Classes/play/UIFormPause.h"

#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"

namespace zorm {

namespace {

constexpr auto kCheckTowerRefresh = "CheckTower";

// Does nothing once the gameplay layer or its controller is gone, since the exit hook can also run
// while the level is being torn down.
void clearPaused() {
    if (GamePlayLayer::_instance && GamePlayLayer::_instance->controller())
        GamePlayLayer::_instance->controller()->countdownPaused = false;
}

bool isDaily() {
    return LevelManager::_nowBattleType == int(LevelManager::Type::Daily);
}

} // namespace

bool UIFormPause::init() {
    if (!UICustomBase::init())
        return false;
    // However the form goes (go on, the back key, a cancelled retry or quit), the level's clock runs again.
    onExitDelegate += [](zq::UIBase*) { clearPaused(); };
    // The exit hook sets the same flag again when the form goes, which changes nothing.
    onTap(kContinueButton, [] { clearPaused(); });

    auto& sound = zq::SoundManager::getInstance();
    // A ticked box means off.
    if (auto* box = element<zq::UICheckBox>(kSoundBox)) {
        // The first state is set without the change callback, otherwise merely opening the form
        // would write the setting back and save it.
        box->setCheckedWithoutChangeCallFunc(!sound.isSoundCanPlay());
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            zq::SoundManager::getInstance().setSoundCanPlay(!ticked);
            GameData::getInstance().saveMusic();
        };
    }
    if (auto* box = element<zq::UICheckBox>(kMusicBox)) {
        box->setCheckedWithoutChangeCallFunc(!sound.isMusicCanPlay());
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            auto& s = zq::SoundManager::getInstance();
            // The track is paused or resumed as well as the flag being set, so the switch is heard
            // at once and is also remembered.
            if (ticked)
                s.setMusicPause();
            else
                s.setMusicResume();
            s.setMusicCanPlay(!ticked);
            GameData::getInstance().saveMusic();
        };
    }
    if (auto* box = element<zq::UICheckBox>(kHintBox)) {
        auto& levels = LevelManager::getInstance();
        box->setCheckedWithoutChangeCallFunc(!levels.getBoolVar(LevelManager::VarBool::ShowHint));
        box->checkedChangedDelegate += [](zq::UICheckBox*, bool ticked) {
            auto& l = LevelManager::getInstance();
            l.setBoolVar(LevelManager::VarBool::ShowHint, !ticked);
            l.saveBoolVar();
        };
    }
    // A daily level has no retry, and its own quit button replaces the usual one; both quit
    // buttons lead to goMenu.
    const bool daily = isDaily();
    show(kQuitButton, !daily);
    show(kRetryButton, !daily);
    show(kDailyQuitButton, daily);
    onTap(kQuitButton, [this] { goMenu(); });
    onTap(kDailyQuitButton, [this] { goMenu(); });
    onTap(kRetryButton, [this] { retry(); });
    return true;
}

void UIFormPause::goMenu() {
    // Touch goes off first, so a second tap during the run-out cannot open another warning.
    setTouchEnable(false);
    zq::UIManager::getInstance().popUpFormByName(battle::kQuitWarningForm, true);
    runOutAction();
}

void UIFormPause::retry() {
    switch (static_cast<LevelManager::Type>(LevelManager::_nowBattleType)) {
    case LevelManager::Type::Main:
        LevelManager::getInstance().setReturnMode(kMapAtCurrentLevel);
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kCheckTowerRefresh, true);
        zq::UIManager::getInstance().popUpFormByName(battle::kRetryWarningForm, true);
        break;
    case LevelManager::Type::WeekEvent:
        zq::UIManager::getInstance().popUpFormByName(battle::kRetryWarningForm, true);
        break;
    // Returns before the run-out, so the form would stay open; init hides the retry button on a
    // daily level anyway.
    case LevelManager::Type::Daily: return;
    }
    runOutAction();
}

} // namespace zorm
