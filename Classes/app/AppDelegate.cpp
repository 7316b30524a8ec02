#include "Classes/app/AppDelegate.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/StartupConfig.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/Director.h"

bool AppDelegate::applicationDidFinishLaunching() {
    auto& startup = StartupConfig::getInstance();
    startup.initStartupConfig();
    eng::Size design = startup.getDesignSize();
    // The platform made the view before launching and set its frame from the command line; the settings file
    // names the frame only where there is no view yet, which on this platform never happens.
    auto& director = eng::Director::getInstance();
    startup.initResolutionType();
    director.getView().setDesignResolutionSize(design.width, design.height, startup.getResolutionPolicy());
    // The director ticks at a fixed 1/60 s, which is the animation interval the game asks for.

    auto& config = zq::GlobleConfig::getInstance();
    // Resources are read directly: this build has no enciphered companions to switch on.
    config.setDesignResolutionSize(design);
    config.setStartedUp(true);

    connectServices();
    auto* preload = zorm::PreloadScene::create();
    if (!preload)
        return false;
    director.runWithScene(preload);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
    if (EveryManagerIsInited) {
        ADs::getInstance().enterBackground();
        eng::log::debug("entered the background");
        ActConfig::getInstance().setBackgroundTime(eng::clock::nowSeconds());
    }
    // Whatever the other services have done, the level's play record goes to its file: the player may never return.
    game::OperateBookManager::sharedInstance().write();
}

void AppDelegate::applicationWillEnterForeground() {
    game::OperateBookManager::sharedInstance();
    if (EveryManagerIsInited) {
        auto& energy = EnergyTimerManager::getInstance();
        energy.runCheckEnergyBoundlessReduce();
        energy.runCheckEnergyRecover();
        // Before the time of leaving is forgotten.
        FirstVictoryManager::getInstance().checkTimeCutdownEnterForeground();
        NewBattlePassManager::getInstance().checkTimeCutdownEnterForeground();
        auto& activities = ActConfig::getInstance();
        activities.setBackgroundTime(0);
        activities.checkUseSaveConfigs();
    }
    eng::Director::getInstance().startAnimation();
    eng::mainQueue::post([] {
        ADs::getInstance().enterForeground();
        eng::log::debug("entered the foreground");
    });
}

void AppDelegate::applicationWillTerminate() {
    // Everything the player did is already on disk: every tick's writes are committed as one transaction. The play
    // record writes itself as it goes.
    game::OperateBookManager::destroyInstance();
}
