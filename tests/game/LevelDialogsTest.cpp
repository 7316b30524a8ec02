// The dialogs around a level, built from the shipped layouts after the real preload: the pre-level dialog and what
// a start costs, the win form and what it stores, and the privacy notice. A level's own scene is not run: the
// dialogs' scene changes are caught in their slots.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/play/UIFormPrivacy.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

namespace qbgame {
namespace {

using Start = StandbyMainUINode::Start;
using LevelType = LevelManager::Type;

// Runs the dialogs on the real preload and layouts but replaces what would leave them: state
// changes are collected in states_, and the way to the next scene is kept in leave_ until a test
// calls it.
class LevelDialogsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before the preload steps, which need the built assets. Whatever is written goes to
        // the test's scratch folder.
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        eng::files::setWritablePath(dir_);
        // These slots outlive a test. They are emptied before connectServices, since emptying them
        // later would undo anything it connects.
        seam::ui::hooks() = {};
        seam::dcUtil() = {};
        connectServices();
        // Set after connectServices, so that it replaces whatever was connected there. The request
        // is swallowed and its callback never called.
        seam::network().resquestActConfig = [](const std::string&, auto) {};
        // Stops short of kLastStep, so the last step itself is not run.
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_.get());
        zq::UIManager::getInstance().initUISystem(scene_.get());
        play::scenes().setGameState = [this](play::State state) { states_.push_back(state); };
        // The target scene is ignored; only the continuation is kept, so a test can check what is
        // set before the loading scene and what is set after it.
        play::scenes().enterToNextScene = [this](std::function<void()> then, play::NextScene) { leave_ = then; };
        // Comes last, so that the tests see only elements missed by the dialogs they open
        // themselves.
        eng::missing::clear();
    }
    // Goes from the inside out: the pop-ups close while their scene and slots still exist, the UI
    // manager lets go of the scene, then the slots are emptied and the fixture drops its own
    // reference.
    void TearDown() override {
        zq::UIManager::getInstance().removeAllPopUpForm();
        zq::UIManager::getInstance().forgetScene();
        play::scenes() = {};
        StandbyMainUINode::services() = {};
        zorm::UIFormWinCoin_B::services() = {};
        stats::resetStatsHooks();
        // A static that the price test changes; left alone, it would decide the prices in later
        // tests.
        LevelManager::_nowBattleType = static_cast<int>(LevelType::Main);
        eng::missing::clear();
        scene_ = nullptr;
        // The win's statistics read the play record, which writes itself into the scratch folder as it goes.
        game::OperateBookManager::destroyInstance();
        // Only after the play record is gone, since it writes into this folder.
        eng::files::setWritablePath("");
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    // What the tick queue and the director do between two frames.
    void settle(int frames = 2) {
        // The queue is drained before the frame, so work queued during one tick runs in the next
        // round. That is why the default is two rounds and not one.
        for (int i = 0; i < frames; ++i) {
            eng::mainQueue::drain();
            ticks(1);
        }
    }
    // Opens a form and gives it time to finish building before the test looks at it. The tests
    // check the result for null first.
    template <class T>
    T* popUp(const std::string& name) {
        auto* form = zq::UIManager::getInstance().popUpFormByNameTo<T>(name, false);
        settle();
        return form;
    }
    // The elements of a layout that its code looked for and did not find.
    static std::vector<std::string> missingIn(const std::string& layout) {
        std::vector<std::string> found;
        for (const auto& name : eng::missing::all())
            if (name.rfind(layout + "/", 0) == 0)
                found.push_back(name);
        return found;
    }
    static LevelManager& levels() { return LevelManager::getInstance(); }

    eng::Ptr<eng::Scene> scene_;
    std::vector<play::State> states_;
    // Empty until a dialog asks to leave for the next scene.
    std::function<void()> leave_;
};

TEST_F(LevelDialogsTest, EveryFormIsBuiltFromItsLayoutWithNothingMissing) {
    ASSERT_NE(popUp<zorm::UIFormPrivacy>("privacy"), nullptr);
    auto* standby = popUp<zorm::UIFormStandby_B>("standby_b");
    ASSERT_NE(standby, nullptr);
    // The form opens without a level; its body is checked only after it was given one and two
    // frames have passed.
    standby->initWithLevelId(1, 0);
    settle();
    ASSERT_NE(standby->body(), nullptr);
    EXPECT_NE(standby->body()->panel(), nullptr);
    // The hard layouts' bodies, built alone.
    for (int kind : {1, 2}) {
        auto body = eng::Ptr<StandbyMainUINode>(StandbyMainUINode::create(1, kind, 0));
        ASSERT_NE(body.get(), nullptr);
        EXPECT_NE(body->panel(), nullptr) << kind;
    }
    ASSERT_NE(popUp<zorm::UIFormWinCoin_B>("win_b"), nullptr);
    // These two have no class to cast to, so they are opened by name alone.
    for (const char* plain : {"tips_3", "tips_4"})
        EXPECT_NE(zq::UIManager::getInstance().popUpFormByName(plain, false), nullptr) << plain;
    settle();
    // Looks at everything missed since the set-up, across all the forms above. Comparing with an
    // empty list, not testing for emptiness, makes a failure print the names of the missing
    // elements.
    for (const char* layout : {"privacy", "standby_b", "standby_b2", "standby_b3", "win_b", "tips_3", "tips_4"})
        EXPECT_EQ(missingIn(layout), std::vector<std::string>{}) << layout;
}

TEST_F(LevelDialogsTest, TheFirstStartShowsThePrivacyNoticeUntilThePlayerAgrees) {
    std::vector<std::string> opened;
    // A copy, not a reference: opener() hands out the shared function itself, which the next line
    // replaces and the end of the test puts back.
    auto keep = zorm::UIFormPrivacy::opener();
    zorm::UIFormPrivacy::opener() = [&](const std::string& url) { opened.push_back(url); };
    auto* privacy = popUp<zorm::UIFormPrivacy>("privacy");
    ASSERT_NE(privacy, nullptr);
    settle(30); // touches wait for the pop-up's entrance
    for (const char* link : {zorm::UIFormPrivacy::kPolicyButton, zorm::UIFormPrivacy::kTermsButton}) {
        // Taps the place where the button stands on screen, so the layout, the touch handling and
        // the link are tested together.
        eng::Director::getInstance().getEventDispatcher().injectTap(privacy->element(link)->getWorldPosition());
        settle();
    }
    EXPECT_EQ(opened, (std::vector<std::string>{std::string(zorm::UIFormPrivacy::kSite) + "/index.php/privacy-policy/",
                                                std::string(zorm::UIFormPrivacy::kSite) + "/index.php/terms-of-use/"}));
    EXPECT_FALSE(data().isFirstPopForm(zorm::UIFormPrivacy::kAgreedMark)) << "reading the pages is not agreeing";
    privacy->accept();
    // The pop-up needs some frames to close, so it may still be there right after accept().
    settle(40);
    EXPECT_FALSE(zq::UIManager::getInstance().isPopUpFormExit("privacy"));
    restart();
    // Read after a restart, so the mark must have been stored, not just kept in memory.
    EXPECT_TRUE(data().isFirstPopForm(zorm::UIFormPrivacy::kAgreedMark));
    zorm::UIFormPrivacy::opener() = keep;
}

// What starting a level costs, by battle type, energy, unlimited energy and the event's and daily's own counters.
TEST_F(LevelDialogsTest, StartingALevelPaysItsPriceOrOpensTheShopAndSpendsNothing) {
    // A row gives what the player has before the start, the answer expected from it, and what must
    // be left afterwards.
    struct Case {
        const char* what;
        LevelType type;
        int energy;
        bool unlimited;
        int dailyAttempts, eventEnergy;
        Start result;
        int energyAfter, attemptsAfter, eventEnergyAfter;
        // Whether ordinary energy paid for the start. It stays false when the start was free or
        // paid with an attempt or event energy.
        bool spentMark;
    };
    // A daily level takes an attempt first and falls back on energy: with 1 attempt the 2 energy
    // stay, with none they drop to 1. An event level has no such fallback, so 5 energy do not help
    // when the event energy is 0.
    const Case cases[] = {
        {"main level", LevelType::Main, 5, false, 0, 0, Start::Started, 4, 0, 0, true},
        {"unlimited energy", LevelType::Main, 0, true, 0, 0, Start::Started, 0, 0, 0, false},
        {"no energy", LevelType::Main, 0, false, 0, 0, Start::NoEnergy, 0, 0, 0, false},
        {"daily attempt", LevelType::Daily, 2, false, 1, 0, Start::Started, 2, 0, 0, false},
        {"daily, no attempt", LevelType::Daily, 2, false, 0, 0, Start::Started, 1, 0, 0, true},
        {"daily, nothing left", LevelType::Daily, 0, false, 0, 0, Start::NoEnergy, 0, 0, 0, false},
        {"event energy", LevelType::WeekEvent, 5, false, 0, 2, Start::Started, 5, 0, 1, false},
        {"no event energy", LevelType::WeekEvent, 5, false, 0, 0, Start::NoEventEnergy, 5, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelManager::_nowBattleType = static_cast<int>(c.type);
        data().setTowerPower(c.energy);
        data().setBoundlessPower(c.unlimited);
        // Begins with the opposite of the expected value, so that a start has to write the mark in
        // both directions and cannot pass by leaving it alone.
        data().energySpent = !c.spentMark;
        int attempts = c.dailyAttempts, eventEnergy = c.eventEnergy;
        auto& slots = StandbyMainUINode::services();
        // The slots refer to the counters of this round. The next round replaces them before it
        // starts a level, so they are never called with counters that are gone.
        slots.dailyAttempts = [&] { return attempts; };
        slots.useDailyAttempt = [&] { --attempts; };
        seam::eventManager().getEventEnergy = [&] { return eventEnergy; };
        seam::eventManager().setEventEnergy = [&](int n) { eventEnergy = n; };
        states_.clear();

        auto body = eng::Ptr<StandbyMainUINode>(StandbyMainUINode::create(4, 0, 1));
        ASSERT_NE(body.get(), nullptr);
        scene_->addChild(body.get());
        // The price is paid inside the call, and the result tells why a start was refused.
        EXPECT_EQ(body->enterGame(), c.result);
        settle();
        EXPECT_EQ(data().getTowerPower(), c.energyAfter);
        EXPECT_EQ(attempts, c.attemptsAfter);
        EXPECT_EQ(eventEnergy, c.eventEnergyAfter);
        const bool started = c.result == Start::Started;
        // A start asks for the game state exactly once; a refusal asks for no state at all.
        EXPECT_EQ(states_, started ? std::vector<play::State>{play::State::Game} : std::vector<play::State>{});
        // After a refusal the mark is not compared, as no level was started that it could
        // describe.
        if (started) {
            EXPECT_EQ(data().energySpent, c.spentMark);
        }
        if (c.spentMark) {
            // Energy that was paid must already be in the file, so closing the game right after
            // the start does not give it back.
            EXPECT_EQ(onDisk("TowerPower"), std::to_string(c.energyAfter));
        }
        body->removeFromParent();
    }
    // These slots still refer to counters of the last round, which ended with the loop.
    seam::eventManager() = {};
}

// Adds a fixed level count and a way to win. Opening the win form is what stores a win, so win()
// returns with the progress already changed, while goOn() plays the part of leaving it.
class WinFormTest : public LevelDialogsTest {
protected:
    void SetUp() override {
        LevelDialogsTest::SetUp();
        // More levels than the shipped ones, so that a win always has a next level.
        levels().setLevelCountSource([] { return kLevels; });
        // Loaded a second time, now with the larger count in place.
        levels().load();
    }
    void TearDown() override {
        levels().setLevelCountSource({});
        LevelDialogsTest::TearDown();
    }
    static constexpr int kLevels = 30;
    // Wins `level` while `newest` is the newest reached one, with these stars and score.
    zorm::UIFormWinCoin_B* win(int level, int newest, int stars, int score) {
        // The progress and the result must be in place before the form opens, because the form
        // works with them while it is built.
        levels().setCurrentLevel(newest);
        levels().setSelectedLevel(level);
        zorm::UIFormWinCoin_B::services().result = [stars, score] { return zorm::WinResult{stars, score, 0}; };
        return popUp<zorm::UIFormWinCoin_B>("win_b");
    }
    // Presses on from the win form and runs the loading scene's continuation.
    void goOn(zorm::UIFormWinCoin_B* form) {
        form->enterToNextScene();
        // Stops here if the form never asked to leave, since calling an empty function would
        // throw.
        ASSERT_TRUE(leave_);
        leave_();
    }
};

TEST_F(WinFormTest, WinningTheNewestLevelStoresItsStarsAndScoreAndUnlocksTheNext) {
    // The win must have a next level to unlock, here level 8.
    ASSERT_GE(levels().levelCount(), 8);
    // Read before the form opens, because opening it already adds the reward.
    const int gems = data().getNewSaveData(GameNewSaveData_SecondaryGold);
    auto* form = win(7, 7, 2, 4321);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->newLevelUnlocked());
    EXPECT_EQ(levels().getUnlockLevelId(), 8);
    EXPECT_EQ(levels().getLevelStarCount(7), 2);
    EXPECT_EQ(levels().getLevelScore(7), 4321);
    EXPECT_TRUE(form->newBestScore());
    EXPECT_TRUE(data().newestLevelWon);
    // An ordinary level counts as 0 and so has a factor of 1; a harder one multiplies the coins.
    // With no stars on level 7 before, both stars are new and both are paid.
    const int hardness = levels().isHardMode(7) + 1;
    EXPECT_EQ(form->secondCoins(), 2 * zorm::UIFormWinCoin_B::kCoinsPerStar * hardness);
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_SecondaryGold), gems + form->secondCoins());
    EXPECT_EQ(data().getNewSaveData(GameNewSaveData_LastWinStars), 2);
    // On disk, as the next run reads it.
    EXPECT_EQ(onDisk("CurrentLevel"), "8");
    EXPECT_EQ(onDisk("PassLvTimes"), "1");
    restart();
    // Set up again after the restart, so the values below come from what was stored and not from
    // the manager's memory.
    levels().setLevelCountSource([] { return kLevels; });
    levels().load();
    EXPECT_EQ(levels().getUnlockLevelId(), 8);
    EXPECT_EQ(levels().getLevelStarCount(7), 2);
    EXPECT_EQ(levels().getLevelScore(7), 4321);
}

TEST_F(WinFormTest, ReplayingAnOldLevelWithoutNewStarsUnlocksNothingAndGoesBackAfterIt) {
    // The earlier result beats the coming one in both stars and score, so a win that simply
    // overwrote them would show up.
    levels().setLevelStarCount(4, 3);
    levels().setLevelScore(4, 9000);
    auto* form = win(4, 9, 2, 5000);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->newLevelUnlocked());
    EXPECT_EQ(levels().getUnlockLevelId(), 9);
    EXPECT_EQ(levels().getLevelStarCount(4), 3) << "the best stars stay";
    EXPECT_EQ(levels().getLevelScore(4), 9000);
    // Only new stars are paid. The reward row is still not empty: it holds one placeholder item.
    EXPECT_EQ(form->secondCoins(), 0);
    ASSERT_EQ(form->rewardRow().size(), 1u);
    EXPECT_EQ(form->rewardRow()[0]->getElementName(), zorm::UIFormWinCoin_B::kEmptyRowItem);
    goOn(form);
    EXPECT_EQ(levels().returnMode(), 3);
    EXPECT_EQ(states_, std::vector<play::State>{play::State::Map});
}

// Compares three wins: of the newest level with more to come, of the very last level, and of an
// older one. The last has nothing left to unlock, so it must not return as an ordinary newest win
// does.
TEST_F(WinFormTest, TheMapOpensAtTheUnlockAfterTheNewestLevelAndStaysAfterTheLastOne) {
    struct Case {
        int won, newest, mode;
    };
    // 2: the unlocked level at the previous slot; 0: the unlocked level; 3: the level after the current one.
    const Case cases[] = {{7, 7, 2}, {kLevels, kLevels, 0}, {5, 9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        auto* form = win(c.won, c.newest, 1, 100);
        ASSERT_NE(form, nullptr);
        // The continuation is not run, as the return mode has to be decided before the loading
        // scene.
        form->enterToNextScene();
        EXPECT_EQ(levels().returnMode(), c.mode);
        // Closes this win form, so that the next row opens a new one with its own result.
        zq::UIManager::getInstance().removeAllPopUpForm();
        settle();
    }
}

// The first levels follow each other with no dialog and no price; from the newest level 4 on, the map comes back.
TEST_F(WinFormTest, LevelsTwoAndThreeStartFreeStraightAfterTheWin) {
    struct Case {
        int won;
        play::State next;
        int selectedAfter;
    };
    // Winning 1 or 2 selects the following level and goes straight into the game. Winning 3 leads
    // to the map, and the selection stays on 3.
    const Case cases[] = {{1, play::State::Game, 2}, {2, play::State::Game, 3}, {3, play::State::Map, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        data().setTowerPower(4);
        // Set as if the last start had been paid, so the free start has to clear it.
        data().energySpent = true;
        states_.clear();
        auto* form = win(c.won, c.won, 3, 1000);
        ASSERT_NE(form, nullptr);
        goOn(form);
        EXPECT_EQ(states_, std::vector<play::State>{c.next});
        EXPECT_EQ(levels().selectedLevel(), c.selectedAfter);
        EXPECT_EQ(data().getTowerPower(), 4) << "no energy is spent on the way";
        // The way to the map starts no level, so these marks are checked only for the rows that go
        // on playing.
        if (c.next == play::State::Game) {
            EXPECT_FALSE(data().energySpent) << "nothing was paid for the next level, so nothing comes back";
            EXPECT_FALSE(data().newestLevelWon);
            EXPECT_EQ(data().getNewSaveData(GameNewSaveData_LastWinStars), 0);
        }
        zq::UIManager::getInstance().removeAllPopUpForm();
        settle();
    }
}

} // namespace
} // namespace qbgame
