#include "Classes/app/RuntimeConfigManager.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"

namespace zorm {

namespace {

template <class SceneClass>
zq::GameStateManager::Factory factory() {
    return [] { return SceneClass::create(); };
}

} // namespace

void RuntimeConfigManager::registerTeachType() {
    // The tutorial runner's step types 0 to 8 are registered here when the tutorial runner arrives.
}

void RuntimeConfigManager::registerUI() {
    zq::registerUIWidgets();

    registerForm<UIFormCover>("cover");
    registerForm<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
    // The forms of the later features follow in the registry's order: "battleui_b", "itemshop_1", "gift_3", ...,
    // "register", and "bag"; each joins this list with its class.
}

void RuntimeConfigManager::registerScenes() {
    auto& states = zq::GameStateManager::getInstance();
    using zq::GameState;
    states.regiterGameState(GameState::Cover, factory<CoverScene>());
    states.regiterGameState(GameState::Game, factory<GameScene>());
    states.regiterGameState(GameState::MainMap, factory<MainScene>());
    states.regiterGameState(GameState::Loading, factory<LoadingScene>());
    states.regiterGameState(GameState::Event, factory<EventScene>());
    states.regiterGameState(GameState::DailyEvent, factory<DailyEventScene>());
    states.regiterGameState(GameState::Activity, factory<ActivityScene>());
    states.regiterGameState(GameState::BlindBox, factory<BlindBoxScene>());
}

void RuntimeConfigManager::enterToNextScene(std::function<void()> continuation, int nextScene) {
    zq::GameStateManager::getInstance().setGameState(
        zq::GameState::Loading, false, [continuation = std::move(continuation), nextScene](eng::Scene* scene) {
            if (auto* loading = dynamic_cast<LoadingScene*>(scene)) {
                loading->setContinuation(continuation);
                loading->initUI(nextScene);
            }
            return scene;
        });
}

} // namespace zorm
