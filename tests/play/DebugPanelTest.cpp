// The developer's panel: what its numbers do when it closes, how its number fields keep them, its search, and how
// the level's HUD answers its events.
#include "PlayFixture.h"

#include "Classes/play/PlayScenes.h"
#include "Classes/play/SunflowerBible.h"
#include "engine/core/MainQueue.h"
#include "engine/widget/EditBox.h"

#include <gtest/gtest.h>

namespace qbplay {
namespace {

using play::SunflowerBible;

// Numbers meant for the panel sit in the static map CONFIG under their tags and take effect when
// the panel is destroyed, landing in the player data, the level catalogue, the scheduler and
// GamePlayConfig. A level jump goes through the main queue and comes out as a custom event; the
// HUD test sends such events directly. Since all these targets outlive a test, SetUp clears CONFIG
// and notes the current level and loss streak, and TearDown puts them back. Scene changes are
// recorded in states and not carried out.
class DebugPanelTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // An entry left over from an earlier test would be applied when the next panel closes.
        SunflowerBible::CONFIG.clear();
        play::scenes().setGameState = [this](play::State state) { states.push_back(static_cast<int>(state)); };
        auto& levels = LevelManager::getInstance();
        keptCurrent_ = levels.currentLevel();
        keptLosses_ = levels.lossStreak();
        levels.setLevelCountSource([] { return kLevels; });
        levels.load();
    }
    static constexpr int kLevels = 30;
    void TearDown() override {
        SunflowerBible::CONFIG.clear();
        eng::Director::getInstance().getScheduler().setTimeScale(1.0f);
        // The recorder set in SetUp captures this fixture, so it has to go before the fixture is
        // destroyed.
        play::scenes() = {};
        // The panel's numbers land in the level catalogue, which outlives the test.
        auto& levels = LevelManager::getInstance();
        // Loading from a source of zero levels drops the 30 of this test, and then the source
        // itself is removed. The kept level and streak are written after the load, so nothing it
        // does can override them.
        levels.setLevelCountSource([] { return 0; });
        levels.load();
        levels.setLevelCountSource({});
        levels.setCurrentLevel(keptCurrent_);
        levels.setLossStreak(keptLosses_);
        levels.setSelectedLevel(1);
        PlayTest::TearDown();
    }
    // Listeners receive a pointer to this call's own copy of value, which is good until the call
    // returns, so they must read it during the dispatch.
    void dispatch(const std::string& name, int value) {
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name, &value);
    }
    std::vector<int> states;
    int keptCurrent_ = 0;
    int keptLosses_ = 0;
};

TEST_F(DebugPanelTest, ClosingThePanelAppliesItsNumbersInTagOrder) {
    auto& levels = LevelManager::getInstance();
    const int coins = data().getHaving(ItemType_Gold);
    const int hammers = data().getHaving(ItemType_Prop1);
    std::vector<int> jumps;
    SunflowerBible::registJumpLevel(scene_.get(), [&](int level) { jumps.push_back(level); });
    {
        // The inner block ends the test's own hold on the panel. The autorelease pool still has
        // one until the tick below, and that is when the destructor applies CONFIG and clears
        // BIBLE.
        eng::Ptr<SunflowerBible> panel(SunflowerBible::create({240, 220, 120}, 700, 900));
        ASSERT_NE(panel.get(), nullptr);
        EXPECT_EQ(SunflowerBible::BIBLE, panel.get());
        SunflowerBible::CONFIG = {{SunflowerBible::Coins, 250},
                                  {SunflowerBible::Boosters, 2},
                                  {SunflowerBible::JumpLevel, 3},
                                  {SunflowerBible::UnlockLevel, 4},
                                  {SunflowerBible::TimeScale, 3},
                                  {SunflowerBible::FailureTimes, 2},
                                  {4, 99},
                                  {SunflowerBible::Attack1, 7}};
    }
    tick(); // the pool lets the panel go
    EXPECT_EQ(SunflowerBible::BIBLE, nullptr);
    // Coins and boosters are added to what the player has, hence the baselines taken above, while
    // the unlocked level, the time scale and the streak are set outright.
    EXPECT_EQ(data().getHaving(ItemType_Gold), coins + 250);
    EXPECT_EQ(data().getHaving(ItemType_Prop1), hammers + 2);
    EXPECT_EQ(levels.getUnlockLevelId(), 4);
    EXPECT_EQ(eng::Director::getInstance().getScheduler().getTimeScale(), 3.0f);
    EXPECT_EQ(levels.lossStreak(), 2);
    EXPECT_EQ(play::GamePlayConfig::attack[1], 7);
    // The jump goes to the main thread and arrives as the panel's event.
    EXPECT_TRUE(jumps.empty());
    eng::mainQueue::drain();
    EXPECT_EQ(jumps, std::vector<int>{3});
    // TearDown does not touch this static array, so the test puts its entry back itself.
    play::GamePlayConfig::attack[1] = 0;
}

TEST_F(DebugPanelTest, NumberFieldsKeepTheirNumberAndSearchesAnswerAsTheBoxShowsThem) {
    eng::Ptr<SunflowerBible> panel(SunflowerBible::create({240, 220, 120}, 300, 400));
    auto* field = dynamic_cast<eng::EditBox*>(panel->addTextField(SunflowerBible::Coins, "coins", 200));
    ASSERT_NE(field, nullptr);
    // The three inputs run on one field in order: 40 is stored, x is no number and leaves 40 in
    // place, and an empty text removes the entry, which the check reads as -1.
    for (auto [typed, kept] : {std::pair{"40", 40}, std::pair{"x", 40}, std::pair{"", -1}}) {
        field->setText(typed);
        field->getDelegate()->editBoxEditingDidEnd(field);
        auto it = SunflowerBible::CONFIG.find(SunflowerBible::Coins);
        EXPECT_EQ(it == SunflowerBible::CONFIG.end() ? -1 : it->second, kept) << typed;
    }
    // A second child that does not fit beside the first starts a new line.
    panel->addLabel("Level");
    eng::Node* wide = panel->addButton("A long caption for a button", {});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getPosition().x, 0);

    const std::set<int> goals = {1, 4, 9}, boards = {4, 9, 12};
    // With two sets the answer is what both hold: 1 is only a goal and 12 only a board, so 4 and 9
    // remain. A null set means no filter, whereas an empty set matches nothing.
    EXPECT_EQ(SunflowerBible::findResult(&goals, &boards), "[4,9]");
    EXPECT_EQ(SunflowerBible::findResult(&goals, nullptr), "[1,4,9]");
    const std::set<int> none;
    EXPECT_EQ(SunflowerBible::findResult(&none, &boards), "not find");
}

TEST_F(DebugPanelTest, TheHudAnswersThePanelsLevelEvents) {
    zorm::UIFormGame* hud = openHud();
    ASSERT_NE(hud, nullptr);
    open();
    LevelController& level = this->level->controller();
    dispatch(SunflowerBible::EVENT_ADD_STEP, 5);
    // The level had 10 moves, and the 5 sent are added to them. The next two events are sent with
    // 0, so their results of 1 and 11 do not come from the number sent.
    EXPECT_EQ(level.moves, 15);
    dispatch(SunflowerBible::EVENT_LEVEL_ONE_STEP, 0);
    EXPECT_EQ(level.moves, 1);
    dispatch(SunflowerBible::EVENT_LEVEL_ONE_TARGET, 0);
    EXPECT_EQ(level.getTargets().front().collected, 11);
    // Moving between levels stays within the catalogue and restarts the level's scene.
    auto& levels = LevelManager::getInstance();
    dispatch(SunflowerBible::EVENT_LAST_LEVEL, 0);
    // The first level has none before it, so the selection stays at 1. The scene is still asked to
    // restart, which is why three moves between levels give three states.
    EXPECT_EQ(levels.selectedLevel(), 1);
    dispatch(SunflowerBible::EVENT_NEXT_LEVEL, 0);
    EXPECT_EQ(levels.selectedLevel(), 2);
    dispatch(SunflowerBible::EVENT_JUMP_LEVEL, 1);
    EXPECT_EQ(levels.selectedLevel(), 1);
    EXPECT_EQ(states.size(), 3u);
    // The other events leave the level as it is.
    for (const std::string& name : {SunflowerBible::EVENT_RETREAT, SunflowerBible::EVENT_AUTO_ATTACK})
        dispatch(name, 3);
    EXPECT_EQ(level.moves, 1);
    EXPECT_EQ(states.size(), 3u);
}

} // namespace
} // namespace qbplay
