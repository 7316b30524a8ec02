// The level map and the main menu: where a level stands on the path and on which page, what each button shows for
// the player's stars and progress, the unlock sequence going on when its animations are missing, the tabs, and the
// node count staying put while the map scrolls from one end to the other.

#include "MapFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapIconNodes.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/MapScrollViewNode.h"
#include "Classes/map/MapSlots.h"
#include "Classes/map/ScrollMap.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/widget/ScrollView.h"

#include <gtest/gtest.h>

namespace qbgame {
namespace {

using zorm::map::isFlowerBed;
using zorm::map::levelOfSlot;
using zorm::map::slotOfLevel;

TEST(MapSlots, ChaptersOf25LevelsEachEndInAFlowerBed) {
    struct Case {
        int level, slot;
    };
    for (const Case& c : {Case{1, 1}, Case{25, 25}, Case{26, 27}, Case{50, 51}, Case{51, 53}, Case{300, 311}}) {
        EXPECT_EQ(slotOfLevel(c.level), c.slot) << c.level;
        EXPECT_EQ(levelOfSlot(c.slot), c.level) << c.slot;
        EXPECT_FALSE(isFlowerBed(c.slot)) << c.slot;
    }
    for (int bed : {26, 52, 78, 312}) {
        EXPECT_TRUE(isFlowerBed(bed));
        // A bed's slot reads as the level it follows.
        EXPECT_EQ(levelOfSlot(bed), bed / 26 * 25);
    }
}

TEST(MapPages, SlotsAndHeightsFollowTheFourEntriesOfThePageListInTurn) {
    // Uneven entries, so a page numbered past the list's end shows whether it wraps to the right entry.
    const zorm::map::MapPages pages(800.9f, {{{20, 1000.5f}, {30, 2000}, {25, 1500}, {26, 3200}}});
    struct Case {
        int slot, page;
    };
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{50, 2}, Case{51, 3},
                          Case{101, 4}, Case{102, 5}, Case{121, 5}, Case{122, 6}}) {
        EXPECT_EQ(pages.pageOfSlot(c.slot), c.page) << c.slot;
    }
    EXPECT_EQ(pages.slotsBefore(0), 0);
    EXPECT_EQ(pages.slotsBefore(5), 121);
    // Heights are truncated one by one: 800 + 1000 + 2000.
    EXPECT_EQ(pages.heightUpTo(0), 800);
    EXPECT_EQ(pages.heightUpTo(2), 3800);
    EXPECT_EQ(pages.heightUpTo(5), 800 + 1000 + 2000 + 1500 + 3200 + 1000);
    struct Height {
        int y, page;
    };
    for (const Height& h :
         {Height{0, 0}, Height{800, 0}, Height{801, 1}, Height{1800, 1}, Height{1801, 2}, Height{8501, 5}}) {
        EXPECT_EQ(pages.pageOfHeight(h.y), h.page) << h.y;
    }
}

TEST_F(MapTest, ButtonsShowTheStarsLocksAndLightOfThePlayersProgress) {
    progress(10);
    zorm::UIFormMainMenu_B* menu = openMap();
    ASSERT_NE(menu, nullptr);
    zorm::ScrollMap* map = menu->scrollMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->slotCount(), slotOfLevel(LevelManager::getInstance().levelCount()));

    struct Case {
        int level;
        std::vector<const char*> visible, hidden;
    };
    const Case cases[] = {
        // Three stars: the three-star layout, no empty places.
        {1, {"bt1", "or5", "or10", "or11", "tb2"}, {"or2", "or17", "or18", "or19", "or21"}},
        // One star: the star on place 0, the other places empty.
        {3, {"bt1", "or3", "or18", "or19"}, {"or17", "or4", "or5", "or21"}},
        // The newest level: open, with its light, and no empty places before it has a score.
        {10, {"bt1", "or21", "tb2"}, {"or2", "or17", "or18", "or19", "or3"}},
        // Beyond it: the lock, no button, no number, no stars.
        {11, {"or2", "or20"}, {"bt1", "tb2", "or17", "or3", "or21"}},
    };
    for (const Case& c : cases) {
        zorm::UIFormLvButton* button = map->getButton(c.level, true, false);
        ASSERT_NE(button, nullptr) << c.level;
        EXPECT_EQ(button->level(), c.level);
        for (const char* name : c.visible)
            EXPECT_TRUE(shown(button, name)) << c.level << " " << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(shown(button, name)) << c.level << " " << name;
    }
    // The slot after level 25 is the first chapter's bed, and the last level has its button.
    zorm::UIFormLvButton* bed = map->getButton(25, true, true);
    ASSERT_NE(bed, nullptr);
    EXPECT_TRUE(bed->isFlowerBed());
    EXPECT_FALSE(shown(bed, "bt1"));
    ASSERT_NE(map->getButton(300, true, false), nullptr);
    EXPECT_EQ(map->getButton(300, true, false)->level(), 300);
}

TEST_F(MapTest, NoQueuedStarCallsBackAtOnce) {
    progress(10);
    // A tower win leaves the count of new stars set while the map's level has none to fly.
    LevelManager::getInstance().newStars = 2;
    zorm::UIFormMainMenu_B* menu = openMap();
    ASSERT_NE(menu, nullptr);
    zorm::UIFormLvButton* button = menu->scrollMap()->getButton(3, true, false);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->queuedStars(), 0u);
    bool called = false;
    button->runDisplayAction([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(MapTest, AfterANewestWinTheChainEndsWithTouchBackEvenWithoutTheLockAnimation) {
    progress(27);
    auto& levels = LevelManager::getInstance();
    // Level 26 was just won with two stars, the newest level is 27, and the lock's animation is missing.
    levels.setSelectedLevel(26);
    levels.setReturnMode(2);
    levels.newStars = 2;
    GameData::getInstance().newestLevelWon = true;
    zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
    ticks(1);
    auto* menu = zq::UIManager::getInstance().getFormByNameTo<zorm::UIFormMainMenu_B>("map");
    ASSERT_NE(menu, nullptr);
    zorm::ScrollMap* map = menu->scrollMap();
    ASSERT_NE(map, nullptr);
    zorm::UIFormLvButton* newest = map->getButton(27, false, false);
    ASSERT_NE(newest, nullptr);
    if (zq::UIBase* lock = newest->part("or2"))
        lock->removeAllChildren();
    EXPECT_FALSE(menu->isTouchEnable());
    ticks(60 * 6);
    // The queue shows the pre-level dialog of the new level; touch comes back when the player closes it.
    EXPECT_NE(zq::UIManager::getInstance().getPopUpForm("standby_b"), nullptr);
    zq::UIManager::getInstance().removeAllPopUpForm();
    ticks(60);
    EXPECT_TRUE(menu->isTouchEnable());
    EXPECT_FALSE(GameData::getInstance().newestLevelWon);
    EXPECT_EQ(levels.newStars, 0);
    EXPECT_TRUE(shown(newest, "bt1"));
    EXPECT_FALSE(shown(newest, "or2"));
    EXPECT_TRUE(shown(newest, "or21"));
    // The two new stars landed on level 26.
    zorm::UIFormLvButton* won = map->getButton(26, false, false);
    EXPECT_TRUE(shown(won, "or4"));
    EXPECT_TRUE(shown(won, "or9"));
    EXPECT_NE(map->playerIcon(), nullptr);
    EXPECT_TRUE(map->playerIcon()->isVisible());
}

TEST_F(MapTest, ScrollingTheWholeMapKeepsTheNodeCountAndNumbersEveryButtonRight) {
    progress(150);
    zorm::UIFormMainMenu_B* menu = openMap();
    ASSERT_NE(menu, nullptr);
    zorm::ScrollMap* map = menu->scrollMap();
    eng::ScrollView* view = map->scrollView();
    auto check = [&](float percent) {
        view->jumpToPercentVertical(percent);
        ticks(1);
        // Every page on screen is numbered for the height it stands at.
        for (int page = 1; page <= map->pageCount(); ++page) {
            zorm::TileMap* node = map->pageNode(page);
            if (node->getPosition().y != map->pages().heightUpTo(page - 1))
                continue;
            ASSERT_EQ(node->numberedAfter(), map->pages().slotsBefore(page - 1)) << page;
            for (int i = 0; i < node->slotCount(); ++i)
                EXPECT_EQ(node->buttons()[i]->slot(), node->numberedAfter() + i + 1);
        }
    };
    auto scene = [] { return countNodes(eng::Director::getInstance().getRunningScene()); };
    // The first trip to the top places each of the four page nodes once; from then on nothing is added.
    for (float p = 100; p >= 0; p -= 2.5f)
        check(p);
    for (float p = 0; p <= 100; p += 2.5f)
        check(p);
    const int afterOneTrip = scene();
    for (int trip = 0; trip < 2; ++trip) {
        for (float p = 100; p >= 0; p -= 1.0f)
            check(p);
        EXPECT_EQ(scene(), afterOneTrip);
        for (float p = 0; p <= 100; p += 1.0f)
            check(p);
        EXPECT_EQ(scene(), afterOneTrip);
    }
    // Pulled above its bottom, the map stops at level 1.
    view->setInnerContainerPosition({0, 300});
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(MapTest, TabsBuildTheirPageOnceAndTheCurrentTabIgnoresItsOwnButton) {
    progress(5);
    zorm::UIFormMainMenu_B* menu = openMap();
    ASSERT_NE(menu, nullptr);
    zorm::MapBottomNode* bar = menu->bottomBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(menu->tabPage(zorm::MapBottomNode::Shop), nullptr);
    int changes = 0;
    bar->setTabChangeCallback([&](int) { ++changes; });
    bar->selectBottom(zorm::MapBottomNode::Map);
    EXPECT_EQ(changes, 0);

    GameData::getInstance().eventIntroQueued = true;
    menu->changeTableState(zorm::MapBottomNode::Events, true);
    menu->changeTableState(zorm::MapBottomNode::Map, false);
    bar->selectBottom(zorm::MapBottomNode::Events);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(GameData::getInstance().eventIntroQueued);
    zorm::BottomParentNode* mapPage = menu->tabPage(zorm::MapBottomNode::Map);
    ASSERT_NE(mapPage, nullptr);
    EXPECT_FALSE(mapPage->isVisible());
    // A hidden tab's anchor is parked off screen; shown again, the same page comes back.
    EXPECT_EQ(menu->element("tb2")->getPosition().x, zorm::UIFormMainMenu_B::kParkedX);
    menu->changeTableState(zorm::MapBottomNode::Map, true);
    EXPECT_EQ(menu->tabPage(zorm::MapBottomNode::Map), mapPage);
    EXPECT_TRUE(mapPage->isVisible());
}

// The pop-up queue, with the feature questions answered by the test: every yes-or-no question says yes, the rest
// answer nothing due.
class MapQueueTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        auto& pop = zorm::map::popSources();
        pop = {};
        for (auto* question : {&pop.towerOpen, &pop.diceOpen, &pop.takeMissionIntro, &pop.streakAnnouncement,
                               &pop.firstVictoryForm, &pop.teamOpen, &pop.raceTeamForm})
            *question = [] { return true; };
        pop.signInOffered = [](int entries, int) { return entries >= 2; };
        pop.diceLevelTarget = [] { return 1; };
    }
    // Enters the map as the day's entry `entry` (0: back from an event) and answers the queue as filled.
    std::vector<std::string> enter(int entry) {
        auto& data = GameData::getInstance();
        data.backFromEvent = entry == 0;
        if (entry > 0)
            data.setEnterMainMapTimes(entry - 1);
        // The queue is read as the menu enters, before the map's page starts it.
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
        menu_ = zq::UIManager::getInstance().getFormByNameTo<zorm::UIFormMainMenu_B>("map");
        return menu_ ? std::vector<std::string>(menu_->popQueue.begin(), menu_->popQueue.end())
                     : std::vector<std::string>{};
    }
    // Runs the queue, closing each pop-up as the player would, and answers the forms in the order they showed.
    std::vector<std::string> runQueue() {
        std::vector<std::string> seen;
        auto& ui = zq::UIManager::getInstance();
        for (int frame = 0; frame < 60 * 20 && !menu_->isTouchEnable(); ++frame) {
            ticks(1);
            for (zq::UIBase* form : ui.getPopUpForms()) {
                seen.push_back(form->getFormName());
                ui.removePopUpFormByName(form->getFormName());
            }
        }
        return seen;
    }
    zorm::UIFormMainMenu_B* menu_ = nullptr;
};

TEST_F(MapQueueTest, ANewestWinAtTheRateLevelShowsTheRateRequestBeforeThePreLevelDialogThenGivesTouchBack) {
    progress(40);
    GameData::getInstance().newestLevelWon = true;
    zorm::map::popSources() = {};
    const std::vector<std::string> queued = enter(2);
    ASSERT_NE(menu_, nullptr);
    // The pre-level dialog was queued first (check 2), the rate request later (check 14).
    auto at = [&](const char* name) { return std::find(queued.begin(), queued.end(), name) - queued.begin(); };
    ASSERT_LT(at("standby_b"), static_cast<long>(queued.size()));
    ASSERT_LT(at("doyoulike"), static_cast<long>(queued.size()));
    EXPECT_LT(at("standby_b"), at("doyoulike"));
    EXPECT_FALSE(menu_->isTouchEnable());
    const std::vector<std::string> seen = runQueue();
    // Last in, first out: the forms that opened show in the reverse of their queueing.
    std::vector<std::string> expected(queued.rbegin(), queued.rend());
    std::erase_if(expected,
                  [&](const std::string& name) { return std::find(seen.begin(), seen.end(), name) == seen.end(); });
    EXPECT_EQ(seen, expected);
    // Forms whose layouts have not arrived are skipped; the pre-level dialog of level 40 opens last.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "standby_b");
    EXPECT_TRUE(menu_->isTouchEnable());
    EXPECT_EQ(LevelManager::getInstance().returnMode(), 0);
}

TEST_F(MapQueueTest, OnlyACountedSecondEntryQueuesTheFeatureForms) {
    progress(30);
    // Forms that need a counted entry after the day's first; the others may come on any entry.
    const std::vector<std::string> needSecond = {"event_op",  "task_op",  "streak_op",
                                                 "daily_win", "teamhome", "qiandao"};
    const std::vector<std::string> anyEntry = {"dice_col", "episode", "epi_team"};
    struct Case {
        int entry;
        bool featureForms;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.entry);
        const std::vector<std::string> queued = enter(c.entry);
        ASSERT_NE(menu_, nullptr);
        auto has = [&](const std::string& name) {
            return std::find(queued.begin(), queued.end(), name) != queued.end();
        };
        for (const std::string& name : needSecond)
            EXPECT_EQ(has(name), c.featureForms) << name;
        for (const std::string& name : anyEntry)
            EXPECT_TRUE(has(name)) << name;
        // The dice event's introduction comes once a day, with the events tab marked for it.
        EXPECT_EQ(has("f_intro"), c.featureForms);
        if (c.featureForms) {
            EXPECT_TRUE(GameData::getInstance().eventIntroQueued);
        }
        zq::UIManager::getInstance().forgetScene();
        eng::Director::getInstance().reset();
    }
}

TEST_F(MapQueueTest, ARoadGiftFormThatCannotOpenHoldsNothing) {
    progress(30);
    auto& pop = zorm::map::popSources();
    pop = {};
    pop.roadGiftOpen = [] { return true; };
    pop.roadGiftNewCycle = [] { return true; };
    int opened = 0;
    pop.openRoadGiftPresent = [&opened](int) -> zq::UIBase* {
        ++opened;
        return nullptr;
    };
    const std::vector<std::string> queued = enter(2);
    ASSERT_NE(menu_, nullptr);
    EXPECT_NE(std::find(queued.begin(), queued.end(), "roadgift"), queued.end());
    runQueue();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(menu_->waitingForm);
    EXPECT_TRUE(menu_->isTouchEnable());
}

TEST_F(MapQueueTest, TheDiscountPackRunsInWindowsOfTimeThenIntervalHours) {
    progress(30);
    zorm::map::popSources() = {};
    enter(2);
    ASSERT_NE(menu_, nullptr);
    auto& props = UserProperties::getInstance();
    props.valueOffer.show = true;
    props.valueOffer.time = 2;
    props.valueOffer.interval = 3;
    const int now = static_cast<int>(eng::clock::nowSeconds());
    struct Case {
        int hoursAgo;
        bool bought, shown;
        bool restarted;
    };
    for (const Case& c : {Case{1, false, true, false}, Case{1, true, false, false}, Case{3, false, false, false},
                          Case{6, false, true, true}, Case{6, true, false, true}}) {
        SCOPED_TRACE(c.hoursAgo);
        props.giftPayStartTime = now - c.hoursAgo * 3600;
        GameData::getInstance().setBuySpecialoff(c.bought);
        EXPECT_EQ(menu_->checkBtnEnable(zorm::MapSaleProductType::DiscountPack), c.shown);
        EXPECT_EQ(props.giftPayStartTime >= now, c.restarted);
    }
    GameData::getInstance().setBuySpecialoff(false);
    props.valueOffer = {};
    props.giftPayStartTime = 0;
}

TEST_F(MapQueueTest, SideIconsPackToTheTopOfTheirColumn) {
    progress(40);
    auto& pop = zorm::map::popSources();
    pop = {};
    pop.extraGiftBuyable = [] { return true; };
    UserProperties::getInstance().valueOffer.show = false;
    auto& offer = UserProperties::getInstance().discountOffer;
    const int now = static_cast<int>(eng::clock::nowSeconds());
    offer.show = true;
    offer.unlockLevel = 10;
    offer.startTime = now - 60;
    offer.endTime = now + 3600;
    enter(2);
    ASSERT_NE(menu_, nullptr);
    menu_->loadMapSalesProduct();
    auto icon = [&](const char* anchor) {
        zq::UIBase* node = menu_->element(anchor);
        return node ? dynamic_cast<zorm::MapBtnNode*>(static_cast<eng::Node*>(node)->getChildByName("mapicon"))
                    : nullptr;
    };
    // The extra gift and the discount offer, without the discount pack between them.
    ASSERT_NE(icon("or21"), nullptr);
    EXPECT_EQ(icon("or21")->type(), zorm::MapSaleProductType::ExtraGift);
    ASSERT_NE(icon("or23"), nullptr);
    EXPECT_EQ(icon("or23")->type(), zorm::MapSaleProductType::DiscountOffer);
    EXPECT_EQ(icon("or32"), nullptr);
    EXPECT_EQ(menu_->flyIconAnchors.count(zorm::MapSaleProductType::ExtraGift), 1u);
    // Out of its time the discount offer shows no icon, "show" or not.
    offer.endTime = now - 1;
    menu_->loadMapSalesProduct();
    EXPECT_EQ(icon("or23"), nullptr);
    offer = {};
}

TEST(MapIcons, TheExtraGiftReadsItsDaysLeft) {
    EXPECT_EQ(zorm::ExtraGiftBtnNode::daysText(0), "0 Day");
    EXPECT_EQ(zorm::ExtraGiftBtnNode::daysText(1), "1 Day");
    EXPECT_EQ(zorm::ExtraGiftBtnNode::daysText(2), "2 Days");
}

// A finished race whose result was never collected is offered on every entry until it is, also in a season's first
// race and after the player has won past the flag; a running or collected race offers nothing.
TEST_F(MapQueueTest, AnUncollectedFinishedRaceOffersItsResultUntilItIsTaken) {
    progress(30);
    auto& pop = zorm::map::popSources();
    pop.raceTeamForm = [] { return false; };
    pop.raceProgressForm = [] { return false; };
    pop.raceUnlockLevel = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    struct Case {
        int flagLevel;
        bool taken;
        int playTimes;
        bool offered;
    };
    const int unlocked = LevelManager::getInstance().getUnlockLevelId();
    for (const Case& c :
         {Case{unlocked + 1, false, 0, true}, Case{unlocked, false, 1, true}, Case{unlocked + 2, false, 1, false},
          Case{unlocked + 1, true, 1, false}, Case{0, false, 1, false}}) {
        SCOPED_TRACE(c.flagLevel - unlocked);
        auto& race = GameData::getInstance().features();
        race.raceFlagLevel = c.flagLevel;
        race.raceRewardTaken = c.taken;
        race.racePlayTimes = c.playTimes;
        const std::vector<std::string> queued = enter(2);
        ASSERT_NE(menu_, nullptr);
        EXPECT_EQ(std::find(queued.begin(), queued.end(), "epi_end") != queued.end(), c.offered);
        zq::UIManager::getInstance().forgetScene();
        eng::Director::getInstance().reset();
    }
}

} // namespace
} // namespace qbgame
