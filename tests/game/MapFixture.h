#pragma once
// The fixture of the map's tests: the preload's steps run, a catalogue of 300 levels, a 720x1280 screen; the map opens
// as the game state opens it. `progress` wins the levels below a newest one.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/UIFormLvButton.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

#include <string>
#include <vector>

namespace qbgame {

class MapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        eng::missing::clear();
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({720, 1280});
        view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        seam::ui::hooks() = {};
        seam::dcUtil() = {};
        connectServices();
        seam::network().resquestActConfig = [](const std::string&, auto) {};
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
        // A catalogue of 300 levels, more than the shipped ones, so the map has pages of every kind.
        LevelManager::getInstance().setLevelCountSource([] { return kLevels; });
        LevelManager::getInstance().load();
        // The player was greeted on an earlier entry to the map; the greeting's own tests are the account's.
        GameData::getInstance().setIsFirstEnterMap(false);
    }
    static constexpr int kLevels = 300;
    void TearDown() override {
        zq::UIManager::getInstance().forgetScene();
        eng::Director::getInstance().reset();
        zorm::FormScene::funcForBack = {};
        auto& levels = LevelManager::getInstance();
        levels.setNewDayHook({});
        levels.setLevelCountSource({});
        levels.newStars = 0;
        levels.lastLevelWon = false;
        levels.setReturnMode(0);
        GameData::getInstance().newestLevelWon = false;
        zorm::map::popSources() = {};
        stats::resetStatsHooks();
        net::playerData() = {};
        ADs::getInstance().reset();
        eng::missing::clear();
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    // Levels below `reached` are won with these stars in turn; `reached` is the newest level.
    void progress(int reached, std::vector<int> stars = {3, 2, 1}) {
        auto& levels = LevelManager::getInstance();
        for (int id = 1; id < reached; ++id) {
            levels.setLevelStarCount(id, stars[(id - 1) % stars.size()]);
            levels.setLevelScore(id, 1000);
        }
        levels.setCurrentLevel(reached);
        levels.save();
    }
    zorm::UIFormMainMenu_B* openMap() {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
        ticks(2);
        return zq::UIManager::getInstance().getFormByNameTo<zorm::UIFormMainMenu_B>("map");
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    static bool shown(zorm::UIFormLvButton* button, const char* name) {
        zq::UIBase* part = button->part(name);
        return part && part->isVisible();
    }
    static int countNodes(const eng::Node* node) {
        int n = 1;
        for (const eng::Node* child : node->getChildren())
            n += countNodes(child);
        return n;
    }
};

} // namespace qbgame
