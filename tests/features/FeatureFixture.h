#pragma once
// The fixture of the feature services: the game's database and fixed clock (GameTest), the shipped editor tables
// and remote defaults, a level catalogue of 300 levels, the behaviour record, and the services' slots connected as
// the game connects them (with the season resets). Pop-ups opened by name are recorded in `popups_`.
//
// `setUnlocked` moves the player on the map; `liveTag` answers the activity request for one tag; `newRun` ends the
// run (the tick is written) and starts a new one on the same database, below the services: each test loads its
// service again after it, as the preload would.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/LevelProgressStore.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityResets.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "engine/io/FileUtils.h"

#include <string>
#include <vector>

namespace qbgame {

class FeatureTest : public GameTest {
protected:
    static constexpr int kLevels = 300;

    void SetUp() override {
        GameTest::SetUp();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        zq::EditorDataManager::getInstance().initGameDataWithFile("gamedata.bin");
        zorm::RunDataManager::getInstance().initDatas();
        UserProperties::getInstance().loadSDK();
        connectServices();
        levels().setLevelCountSource([] { return kLevels; });
        // The fixture's recorders over the UI's: refreshes, pop-ups by name.
        seam::ui::hooks().refresh = [this](const std::string& name, bool) { refreshes_.push_back(name); };
        seam::ui::hooks().openPopup = [this](const std::string& form) { popups_.push_back(form); };
        startServices();
    }
    void TearDown() override {
        zorm::FormScene::funcForBack = {};
        levels().setNewDayHook({});
        levels().setLevelCountSource({});
        stats::resetStatsHooks();
        net::playerData() = {};
        GuideManager::getInstance()->sources() = {};
        zorm::map::features() = {};
        zorm::UIFormWinCoin_B::services() = {};
        ADs::getInstance().reset();
        zorm::UserBehaviorAnalyze::getInstance().reset();
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    // What every start does below the services: the catalogue (with the day roll-over on a new day, after which
    // the day is stored), the behaviour record and the season resets.
    void startServices() {
        levels().load();
        data().setDay(std::to_string(level_progress::today()));
        zorm::UserBehaviorAnalyze::getInstance().reset();
        zorm::UserBehaviorAnalyze::getInstance().init();
        activity_resets::registerAll();
    }
    void newRun() {
        restart();
        ActConfig::getInstance().reset();
        startServices();
    }
    static LevelManager& levels() { return LevelManager::getInstance(); }
    static void setUnlocked(int level) {
        kv().setIntegerForKey(level_progress::kCurrentLevel, level);
        levels().setCurrentLevel(level);
    }
    static void liveTag(const std::string& tag, int seconds, int season) {
        ActConfig::getInstance().onReply(tag, 200,
                                         R"({"status":1,"msg":"ok","data":[{"tag":")" + tag + R"(","ttl":)" +
                                             std::to_string(seconds) + R"(,"season":)" + std::to_string(season) +
                                             "}]}");
    }
    static void nextDay() { advanceSeconds(86400); }
    int gold() const { return data().getGold(); }

    std::vector<std::string> popups_;
};

} // namespace qbgame
