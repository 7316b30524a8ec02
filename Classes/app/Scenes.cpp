/*
 * Builds each scene around one main form and decides what a released key does there. initWithForm
 * is the common path: it sets up the UI system on the scene, runs the form and attaches the
 * listeners, and key releases then arrive at the concrete scene's onKey. The cover and the map
 * also pass their keys to SunflowerBible and can be sent into a level by the replay event.
 * LoadingScene bridges two states: onEnter starts a timer, and the stored continuation decides
 * what comes next.
 */
#include "Classes/app/Scenes.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/SunflowerBible.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <array>

namespace zorm {

namespace {

// initWithForm opens the main form on this layer and LoadingScene::initUI looks it up there, so
// both have to use the same value.
constexpr int kMainFormLayer = 0;
// The loading form's tips, one shown at a time, and the pictures of where the player goes.
constexpr std::array<const char*, 9> kLoadingTips = {"or3", "or4", "or5", "or7", "or8", "or9", "or10", "or11", "or12"};
// The note that holds the tips stays hidden until a tip is chosen.
constexpr auto kTipNote = "or30";
constexpr auto kMapPicture = "or13";
constexpr auto kLevelPicture = "or24";
// The values that LoadingScene::initUI accepts as its next scene; with any other value both
// pictures are hidden.
constexpr int kNextSceneMap = 1;
constexpr int kNextSceneLevel = 2;
// Players who launched on more than one day see the exit interstitial.
constexpr int kExitAdFromDays = 2;

} // namespace

bool FormScene::initWithForm(const std::string& form, bool keyboard, bool touchSparkle) {
    if (!eng::Scene::init())
        return false;
    mainForm_ = form;
    auto& ui = zq::UIManager::getInstance();
    ui.initUISystem(this);
    ui.runWithFormByName(form, kMainFormLayer);
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    if (keyboard) {
        auto* keys = eng::EventListenerKeyboard::create();
        // The lambda holds a bare pointer to the scene, so the listener must not outlive it; it is
        // registered with the scene as its node. onKey is virtual, so the concrete scene's version
        // runs, and a scene that listens without overriding it ignores the key.
        keys->onKeyReleased = [this](eng::KeyCode code, eng::Event*) { onKey(code); };
        dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
    }
    if (touchSparkle)
        CommonTools::getInstance().addScreenTouchParticle(this, dispatcher);
    return true;
}

void FormScene::listenForRecordReplay() {
    play::SunflowerBible::registCustomEvent(this, [](const std::string& name, int) {
        if (name != play::SunflowerBible::EVENT_RECOVER)
            return;
        auto& record = game::OperateBookManager::sharedInstance();
        // Level 0 marks a record with nothing to replay; the event then changes neither the mode
        // nor the scene.
        if (record.book().level == 0)
            return;
        // The mode and the level are set before the state switch, because GameScene::init asks
        // LevelManager which form to open.
        record.setMode(game::OperateBookManager::Mode::Replaying);
        LevelManager::getInstance().setSelectedLevel(record.book().level);
        zq::GameStateManager::getInstance().setGameState(zq::GameState::Game, false, {});
    });
}

bool CoverScene::init() {
    if (!initWithForm("cover", true))
        return false;
    listenForRecordReplay();
    play::SunflowerBible::registJumpLevel(this,
                                          [](int level) { LevelManager::getInstance().jumpToLevel(level, false); });
    return true;
}

// The back key gets no handling of its own here: unlike the other onKey overrides, this one never
// calls runFuncForBack.
void CoverScene::onKey(eng::KeyCode code) {
    play::SunflowerBible::use(static_cast<int>(code), this);
}

bool MainScene::init() {
    if (!initWithForm("map", true))
        return false;
    listenForRecordReplay();
    return true;
}

bool GameScene::init() {
    // The form is asked for at this moment, so whatever LevelManager bases its answer on must be
    // chosen before the scene is made.
    return initWithForm(LevelManager::getBattleUI(), true);
}

// The result is dropped, so a back press that closes nothing ends here; the map is where it turns
// into the quit question.
void GameScene::onKey(eng::KeyCode code) {
    if (code == eng::KeyCode::Back)
        runFuncForBack();
}

void EventScene::onKey(eng::KeyCode code) {
    if (code == eng::KeyCode::Back)
        runFuncForBack();
}

void ActivityScene::onKey(eng::KeyCode code) {
    if (code == eng::KeyCode::Back)
        runFuncForBack();
}

void MainScene::onKey(eng::KeyCode code) {
    play::SunflowerBible::use(static_cast<int>(code), this);
    if (code != eng::KeyCode::Back)
        return;
    auto& ui = zq::UIManager::getInstance();
    // The topmost pop-up alone is tested; one of the named forms lying beneath another does not
    // hold the key.
    if (auto* top = ui.getTopPopUpForm()) {
        const std::string& name = top->getFormName();
        // The prize wheels and the team's home keep the key while they are up.
        if (name == "zhuanpan" || name == "zhuanpan_2" || name == "teamhome")
            return;
    }
    // With no handler installed runFuncForBack is false as well, so the quit question still
    // appears.
    if (!runFuncForBack())
        quit();
}

void MainScene::quit() {
    auto* form = zq::UIManager::getInstance().popUpFormByName(kQuitForm, false);
    if (form) {
        if (auto* quitButton = form->findChildByName(kQuitForm, kQuitButton))
            quitButton->setTouchEndCallback([](zq::UIBase*) { eng::Director::getInstance().end(); });
    }
    // Runs as the question opens, not when its button is tapped, and even if the form could not be
    // opened. One launch day shows nothing, two or more show the ad.
    if (GameData::getInstance().getAllEnterGameDay() >= kExitAdFromDays)
        ADs::getInstance().showExitInter();
}

void LoadingScene::onEnter() {
    FormScene::onEnter();
    eng::mainQueue::post([] { bridge::host().closeBanner(); });
    // The continuation is read when the delay ends, so it may still be set after the scene
    // entered. If it is empty by then, nothing moves on from the loading scene.
    runAction(eng::Sequence::create({eng::DelayTime::create(kContinueDelay), eng::CallFunc::create([this] {
                                         if (continuation_)
                                             continuation_();
                                     })}));
}

void LoadingScene::initUI(int nextScene) {
    auto* form = zq::UIManager::getInstance().getFormByName(kForm, kMainFormLayer);
    if (!form)
        return;
    if (auto* note = form->findChildByName(kForm, kTipNote))
        note->setVisible(true);
    // lrand48 never returns a negative number, so the remainder is a valid index from 0 to 8; a
    // draw of 20 gives 2, which is "or5".
    long pick = eng::random::lrand48() % static_cast<long>(kLoadingTips.size());
    // Goes through all the tips, hiding as well as showing, so a second call leaves no earlier tip
    // on screen.
    for (std::size_t i = 0; i < kLoadingTips.size(); ++i) {
        if (auto* tip = form->findChildByName(kForm, kLoadingTips[i]))
            tip->setVisible(static_cast<long>(i) == pick);
    }
    if (auto* map = form->findChildByName(kForm, kMapPicture))
        map->setVisible(nextScene == kNextSceneMap);
    if (auto* level = form->findChildByName(kForm, kLevelPicture))
        level->setVisible(nextScene == kNextSceneLevel);
}

} // namespace zorm
