// The events tab and the race's forms, built from the shipped layouts after the real preload: which big page and
// entries each state of the events brings, the rows of two, what the buttons ask for by name, the free video's draw,
// the missions' page, and the race's result, paid once and stored with its grant.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/LevelProgressStore.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/race/UIFormEpiEnd.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/widget/ListView.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace qbgame {
namespace {

using zorm::EventListViewNode;
using Entries = std::vector<std::string>;

constexpr const char* kAdEntry = "or53";
constexpr const char* kStarEntry = "or114";
constexpr const char* kTaskEntry = "or60";
constexpr const char* kRaceEntry = "or109";
// The race opens above level 59 of the shipped record; its first team forms at 61.
constexpr int kRaceTeamLevel = 61;
constexpr int kLevels = 300;

class RecordingHost : public TestHost {
public:
    RecordingHost(std::map<int, std::string>* config, std::vector<std::string>* calls)
        : TestHost(config), calls_(calls) {}
    void trackEvent(const std::string& name, const std::string& params) override {
        calls_->push_back(name + " " + params);
    }

private:
    std::vector<std::string>* calls_;
};

class EventsTabFormsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<RecordingHost>(&hostConfig_, &calls_));
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        eng::files::setWritablePath(dir_);
        connectServices();
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
        // A catalogue long enough for the race's levels.
        LevelManager::getInstance().setLevelCountSource([] { return kLevels; });
        LevelManager::getInstance().load();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_.get());
        zq::UIManager::getInstance().initUISystem(scene_.get());
        play::scenes() = {};
        zorm::events_tab::openers().enterScene = [this](zorm::events_tab::Scene s, int) {
            scenes_.push_back(static_cast<int>(s));
        };
        eng::missing::clear();
    }
    void TearDown() override {
        zorm::events_tab::openers() = {};
        LevelManager::getInstance().setLevelCountSource({});
        zq::UIManager::getInstance().removeAllPopUpForm();
        zq::UIManager::getInstance().forgetScene();
        tab_ = nullptr;
        scene_ = nullptr;
        eng::files::setWritablePath("");
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    void settle(int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            eng::mainQueue::drain();
            ticks(1);
        }
    }
    static void setUnlocked(int level) {
        kv().setIntegerForKey(level_progress::kCurrentLevel, level);
        LevelManager::getInstance().setCurrentLevel(level);
    }
    static void liveTag(const std::string& tag, int seconds) {
        ActConfig::getInstance().onReply(tag, 200,
                                         R"({"status":1,"msg":"ok","data":[{"tag":")" + tag + R"(","ttl":)" +
                                             std::to_string(seconds) + R"(,"season":1}]})");
    }
    static void openTeam() {
        liveTag(TeamPointSystem::kTag, 86400);
        TeamPointSystem::getInstance().init();
        TeamPointSystem::getInstance().join();
    }
    // A race set up at its team level, with the player moved on to `level`.
    static void startRace(int level) {
        auto& race = ChapterSystem::getInstance();
        setUnlocked(kRaceTeamLevel);
        ASSERT_TRUE(race.ChapterTeamFormShow());
        race.join();
        setUnlocked(level);
    }
    EventListViewNode* openTab() {
        tab_ = EventListViewNode::create();
        scene_->addChild(tab_.get());
        settle();
        return tab_.get();
    }
    // The tab's list items in order: the header, the big page, the rows of entries and the footer.
    int listItems() const { return static_cast<int>(tab_->list()->getListView()->getItems().size()); }
    zq::UIBase* entryNamed(const std::string& name) { return findElement(tab_->list(), name); }
    static zq::UIBase* findElement(eng::Node* node, const std::string& name) {
        if (auto* element = dynamic_cast<zq::UIBase*>(node); element && element->getElementName() == name)
            return element;
        for (eng::Node* child : node->getChildren())
            if (zq::UIBase* found = findElement(child, name))
                return found;
        return nullptr;
    }
    // The elements of a layout that its code looked for and did not find.
    static Entries missingIn(const std::string& layout) {
        Entries found;
        for (const auto& name : eng::missing::all())
            if (name.rfind(layout + "/", 0) == 0)
                found.push_back(name);
        return found;
    }
    static void press(zq::UIBase* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->touchEndCallback());
        button->touchEndCallback()(button);
    }
    static void tapOn(zq::UIBase* element) {
        ASSERT_NE(element, nullptr);
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
    }

    eng::Ptr<eng::Scene> scene_;
    eng::Ptr<EventListViewNode> tab_;
    std::vector<int> scenes_;
    std::vector<std::string> calls_;
};

// The big page follows the fixed priority and no feature shows twice; rows hold two entries, and an even count
// leaves one empty row before the footer.
TEST_F(EventsTabFormsTest, EachStateOfTheEventsBringsItsBigPageAndEntries) {
    struct Case {
        const char* state;
        int unlocked;
        bool race, team;
        int bigPage;
        Entries entries;
    };
    const std::vector<Case> cases = {
        {"nothing runs", 10, false, false, EventListViewNode::DailyTasks, {kAdEntry, kStarEntry}},
        {"the race runs", 62, true, false, EventListViewNode::Race, {kAdEntry, kStarEntry, kTaskEntry}},
        {"team points and the race",
         62,
         true,
         true,
         EventListViewNode::Team,
         {kAdEntry, kStarEntry, kTaskEntry, kRaceEntry}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ChapterSystem::getInstance().clearData(true);
        ChapterSystem::getInstance().setIsReward(true);
        ActConfig::getInstance().reset();
        if (c.race)
            startRace(c.unlocked);
        setUnlocked(c.unlocked);
        TeamPointSystem::getInstance().clear();
        if (c.team)
            openTeam();
        EventListViewNode* tab = openTab();
        EXPECT_EQ(tab->shownBigPage(), c.bigPage);
        EXPECT_EQ(tab->shownEntries(), c.entries);
        const int rows = (static_cast<int>(c.entries.size()) + 2) / 2;
        EXPECT_EQ(listItems(), 2 + rows + 1) << "header, page, rows, footer";
        EXPECT_NE(entryNamed(c.entries.back()), nullptr);
        tab->removeFromParent();
    }
}

// Every button that leads to another feature asks for that feature's form by name; the race opens its own.
TEST_F(EventsTabFormsTest, EntriesAskForTheirFeaturesFormsByName) {
    std::vector<std::string> asked;
    zorm::events_tab::openers().popUp = [&](const std::string& form) -> zq::UIBase* {
        asked.push_back(form);
        return form == "episode" ? zq::UIManager::getInstance().popUpFormByName(form, false) : nullptr;
    };
    startRace(62);
    openTeam();
    openTab();
    press(entryNamed("or33")->getChildByName("bt12"));
    press(entryNamed(kTaskEntry)->getChildByName("bt16"));
    press(entryNamed(kRaceEntry)->getChildByName("bt28"));
    settle();
    EXPECT_EQ(asked, (Entries{"teamhome", "daily_task", "episode"}));
    EXPECT_TRUE(zq::UIManager::getInstance().isPopUpFormExit("episode"));
}

// The free video's draw takes an entry when the draw left over is at most its weight: 50 and 50 split 51 to 49.
// A button pressed while another tab shows starts nothing.
TEST_F(EventsTabFormsTest, TheFreeVideoDrawsByWeightAndOnlyFromTheShownTab) {
    int first = 0;
    for (long draw = 0; draw < 100; ++draw)
        first += EventListViewNode::drawAdReward({50, 50}, draw) == 0 ? 1 : 0;
    EXPECT_EQ(first, 51);
    EXPECT_EQ(EventListViewNode::drawAdReward({0, 0}, 0), 0);
    EXPECT_EQ(EventListViewNode::drawAdReward({}, 0), -1);

    setUnlocked(10);
    EventListViewNode* tab = openTab();
    calls_.clear();
    tab->resetState(false);
    press(entryNamed(kAdEntry)->getChildByName("bt14"));
    EXPECT_TRUE(calls_.empty()) << "nothing is sent from a hidden tab";

    // A watched video counts for the day and shows its one drawn reward.
    tab->resetState(true);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RewardAD_WatchAD_Event", false);
    settle();
    EXPECT_EQ(data().getFreeAdWatchTimes(), 1);
    EXPECT_EQ(data().getLastClickFreeBtnTime(), static_cast<int>(eng::clock::nowSeconds()));
    EXPECT_TRUE(zq::UIManager::getInstance().isPopUpFormExit("mail_get"));
    EXPECT_NE(std::find(calls_.begin(), calls_.end(), "freerewards_video action,success"), calls_.end());
}

// Below level 20 the missions' page shows its lock, and its bundle button (inside the hidden bundle panel) takes
// no touch; a cursor past the open groups starts the rotation again from the first.
TEST_F(EventsTabFormsTest, TheMissionsPageLocksBelowItsLevelAndRestartsAStaleCursor) {
    setUnlocked(10);
    EventListViewNode* tab = openTab();
    zq::UIBase* panel = entryNamed("or1");
    ASSERT_NE(panel, nullptr);
    zq::UIBase* bundle = panel->getChildByName("bt4");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->getParent(), panel->getChildByName("or8"));
    EXPECT_FALSE(bundle->isVisibleOnScreen());
    EXPECT_TRUE(panel->getChildByName("tb73")->isVisible());
    const int gold = data().getGold();
    tapOn(bundle);
    settle();
    EXPECT_EQ(data().getGold(), gold);

    setUnlocked(30);
    MissionSystem::getInstance().load();
    tab->taskCursor = 7;
    tab->refreshListView();
    EXPECT_EQ(tab->taskCursor, 0);
}

// The result pays the coins of the player's place once, and the race is collected in the same tick as the grant,
// before the reward pop-up closes.
TEST_F(EventsTabFormsTest, TheRaceResultPaysOnceAndIsCollectedWithItsGrant) {
    startRace(kRaceTeamLevel);
    auto& race = ChapterSystem::getInstance();
    setUnlocked(race.flagLevelId() - 1);
    race.addScore(race.flagLevelId() - 1);
    auto* end = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormEpiEnd>(zorm::UIFormEpiEnd::kForm, true);
    ASSERT_NE(end, nullptr);
    settle(40);
    const int coins = race.awardCoins(race.stage(), end->place());
    ASSERT_GT(coins, 0);
    const int gold = data().getGold();
    tapOn(end->element(zorm::UIFormEpiEnd::kCollectButton));
    settle();
    EXPECT_EQ(data().getGold(), gold + coins);
    EXPECT_TRUE(race.isReward()) << "collected before the reward pop-up closes";
    EXPECT_EQ(race.stage(), end->newStage());
    EXPECT_TRUE(zq::UIManager::getInstance().isPopUpFormExit("mail_get"));
    restart();
    EXPECT_EQ(data().getGold(), gold + coins);
    EXPECT_TRUE(kv().getBoolForKey("UserDefault_EpiIsGetReward", false));
    EXPECT_FALSE(race.collectResult({}).granted);
    EXPECT_EQ(missingIn("epi_end"), Entries{});
}

// The race stores its members as one text, fields split by "," and members by ";", and tells the player by the
// name "You": no shipped name may hold either mark or be that name.
TEST_F(EventsTabFormsTest, TheShippedNamesFitTheRacesStoredTeam) {
    rapidjson::Document names;
    names.Parse(eng::files::getStringFromFile("rank/name.json").c_str());
    ASSERT_TRUE(names.IsArray());
    ASSERT_GT(names.Size(), 0u);
    for (const auto& entry : names.GetArray()) {
        const std::string name = entry.GetString();
        EXPECT_EQ(name.find_first_of(",;"), std::string::npos) << name;
        EXPECT_NE(name, ChapterSystem::kPlayerName);
        EXPECT_FALSE(name.empty());
    }
}

} // namespace
} // namespace qbgame
