/*
 * Chooses one of the form's two faces in initUI, from whether the level's HUD form is open, and
 * hides the other face's text and buttons. Start and play again both go through spendEntry, so
 * neither moves the game on unless an entry was left. Closing and leaving spend nothing.
 */
#include "Classes/events/timed/UIFormChallengeStandby.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PopFormBackKeyManager.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

namespace zorm {
namespace {

constexpr int kMainMap = 0;

void backToMainMapLevels() {
    LevelManager::_nowBattleType = kMainMap;
}

} // namespace

bool UIFormChallengeStandby::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormChallengeStandby::initUI() {
    auto& ui = zq::UIManager::getInstance();
    // The back key gets the same reset as the close button, so both ways out leave the battle type
    // on the main map.
    ui.registerUIRefreshFunctionWithName(PopFormBackKeyManager::getUpdateFuncForBackName(kForm), this,
                                         [] { backToMainMapLevels(); });
    inLevel_ = ui.getFormByName(LevelManager::getBattleUI()) != nullptr;
    show(kMapText, !inLevel_);
    show(kCloseButton, !inLevel_);
    show(kStartButton, !inLevel_);
    show(kLevelText, inLevel_);
    show(kAgainButton, inLevel_);
    show(kLeaveButton, inLevel_);
    // The number is appended to the text the label already has, so a second call to initUI would
    // add a second number.
    if (auto* entries = element<zq::UILabelBase>(kEntriesText))
        entries->setString(entries->getString() +
                           std::to_string(ChallengeEventManager::getInstance().surplusEnterTimes()));

    onTap(kCloseButton, [] { backToMainMapLevels(); });
    onTap(kStartButton, [this] {
        // The entry is spent at once, while the scene change waits for nextTick instead of running
        // inside the tap handler.
        if (spendEntry())
            nextTick(this, [] {
                play::enterToNextScene([] { play::setGameState(play::State::Game); }, play::NextScene::Level);
            });
    });
    onTap(kAgainButton, [this] {
        if (spendEntry())
            play::setGameState(play::State::Game);
    });
    onTap(kLeaveButton,
          [] { play::enterToNextScene([] { play::setGameState(play::State::Map); }, play::NextScene::Map); });
}

bool UIFormChallengeStandby::spendEntry() {
    auto& challenge = ChallengeEventManager::getInstance();
    if (challenge.surplusEnterTimes() <= 0)
        return false;
    DcUtil::onEvent("tt_mode_enter");
    challenge.expendTimes();
    return true;
}

} // namespace zorm
