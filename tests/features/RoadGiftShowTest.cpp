// The road gift's chest presentation on the real map: the chests drop onto their levels one after another, each
// level button then shows its chest, and the map comes back to the player's level.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/features/roadgift/RoadGiftManager.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/ScrollMap.h"
#include "Classes/map/UIFormLvButton.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"

namespace qbgame {
namespace {

// Runs the chest presentation against the real map, with built assets, preloading and services in
// place, instead of testing the manager alone. SetUp puts the player on a level from which a cycle
// can start, and the test then builds the cycle, enters the map and steps it tick by tick while
// callbacks record the stages reached. Much of the state lives in process-wide singletons and
// hooks, so TearDown empties them before the next test.
class RoadGiftShowTest : public GameTest {
protected:
    static constexpr int kLevels = 300;
    void SetUp() override {
        GameTest::SetUp();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({720, 1280});
        view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        // Hooks left by an earlier test are emptied first, then connectServices fills in the real
        // ones.
        seam::ui::hooks() = {};
        seam::dcUtil() = {};
        connectServices();
        // Replaced after connectServices, so that connecting cannot put its own request back; the
        // configuration request then does nothing and no answer arrives.
        seam::network().resquestActConfig = [](const std::string&, auto) {};
        // Runs the loading steps at once instead of over frames; kLastStep itself is not run.
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
        auto& levels = LevelManager::getInstance();
        // The level count has to be known before load().
        levels.setLevelCountSource([] { return kLevels; });
        levels.load();
        // Levels 1 to 10 get three stars, which leaves 11 as the player's current, unfinished
        // level.
        for (int id = 1; id < kReached; ++id)
            levels.setLevelStarCount(id, 3);
        levels.setCurrentLevel(kReached);
        levels.save();
    }
    void TearDown() override {
        // The UI manager lets go of its forms before the director drops the scene that holds them.
        zq::UIManager::getInstance().forgetScene();
        eng::Director::getInstance().reset();
        zorm::FormScene::funcForBack = {};
        LevelManager::getInstance().setNewDayHook({});
        LevelManager::getInstance().setLevelCountSource({});
        stats::resetStatsHooks();
        net::playerData() = {};
        zorm::map::features() = {};
        zorm::UIFormWinCoin_B::services() = {};
        ADs::getInstance().reset();
        eng::missing::clear();
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    // A cycle can start from level 11; level 10 is refused even with 300 levels.
    static constexpr int kReached = 11;
};

TEST_F(RoadGiftShowTest, ChestsLandOnTheirLevelsInTurnAndTheMapComesBack) {
    auto& gifts = RoadGiftManager::getInstance();
    gifts.load();
    // The cycle is built before the map is entered, so the chest levels are already set when the
    // presentation asks for them.
    ASSERT_TRUE(gifts.refreshEveryCycle());
    zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
    ticks(2);
    auto* menu = zq::UIManager::getInstance().getFormByNameTo<zorm::UIFormMainMenu_B>("map");
    ASSERT_NE(menu, nullptr);
    zorm::ScrollMap* map = menu->scrollMap();
    ASSERT_NE(map, nullptr);

    std::vector<std::string> steps;
    // The callbacks write to steps by reference, so it must outlive the presentation. The first
    // one runs inside this call, before any tick.
    gifts.showRoadGift(
        map, [&] { steps.push_back("shown"); }, [&] { steps.push_back("got"); }, [&] { steps.push_back("ended"); });
    EXPECT_EQ(steps, std::vector<std::string>{"shown"});
    // Four scrolls of a second each and three drops of a little more.
    bool chestSeen = false;
    // At most 720 ticks, twelve seconds at 60 a second, which leaves room beyond the expected
    // seven or so; the loop ends early once all three stages are in.
    for (int i = 0; i < 12 * 60 && steps.size() < 3; ++i) {
        ticks(1);
        // Remembered across ticks, because a falling chest need not still be a child of the map
        // when the loop ends.
        for (eng::Node* child : map->getChildren())
            chestSeen = chestSeen || dynamic_cast<zq::AniPlayer*>(child) != nullptr;
    }
    EXPECT_TRUE(chestSeen);
    EXPECT_EQ(steps, (std::vector<std::string>{"shown", "got", "ended"}));
    for (int kind = 0; kind < RoadGiftManager::kGifts; ++kind) {
        zorm::UIFormLvButton* button = map->getButton(gifts.gifts()[kind].level, true, false);
        ASSERT_NE(button, nullptr) << kind;
        EXPECT_EQ(button->roadGiftKind(), kind);
    }
    // The player's own level carries no chest, so the buttons above did not get theirs by marking
    // every level.
    EXPECT_EQ(map->getButton(kReached, true, false)->roadGiftKind(), zorm::UIFormLvButton::kNoRoadGift);
}

} // namespace
} // namespace qbgame
