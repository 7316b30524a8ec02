// The level's own tutorial at its start: it runs once the opening is over, and the steps before the first move wait
// for it to end; a level driven by an outside program starts none, and places no start pieces.
#include "Classes/data/GameData.h"
#include "Classes/play/GuideManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "PlayFixture.h"

namespace qbplay {
namespace {

constexpr int kLevelTutorial = 0;

class PlayTeachTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        zq::TeachDataManager::getInstance().initWithFile("teachData.bin");
        GuideManager* guide = GuideManager::getInstance();
        guide->reset();
        auto& from = guide->sources();
        from.levelTeachIndex = [](int level) { return level == 1 ? kLevelTutorial : -1; };
        from.itemTeachIndex = [](int) { return -1; };
        from.itemTeachItem = [](int) { return int(GamePropsType_None); };
        from.unlockedLevel = [] { return 1; };
        // One move back for a returning player: the first step after the tutorial, easy to see on the counter.
        GameData::getInstance().setBackMoves(1);
    }
    void TearDown() override {
        zq::TeachManager::getInstance().setTeachEndCallback(nullptr);
        zq::TeachManager::getInstance().clear();
        GuideManager::getInstance()->sources() = {};
        GuideManager::getInstance()->reset();
        zq::TeachDataManager::getInstance().clear();
        LevelManager::getInstance().setAgentMode(false);
        PlayTest::TearDown();
    }
    int runningTeach() const { return zq::TeachManager::getInstance().getCurrentTeachIndex(); }
};

TEST_F(PlayTeachTest, TheStepsBeforeTheFirstMoveWaitForTheTutorialAndASettledBoard) {
    openHud();
    EXPECT_EQ(runningTeach(), -1) << "not under the goal pop-up";
    open();
    ASSERT_EQ(runningTeach(), kLevelTutorial);
    EXPECT_TRUE(GuideManager::getInstance()->isTeached(kLevelTutorial)) << "a level's tutorial is learnt as it starts";
    seconds(1);
    EXPECT_EQ(level->controller().moves, moves) << "the returning player's move waits";

    level->controller().settled = false;
    zq::TeachManager::getInstance().setTeachEnd();
    seconds(0.5f);
    EXPECT_EQ(level->controller().moves, moves) << "and waits for the board to rest";
    level->controller().settled = true;
    seconds(0.2f);
    EXPECT_EQ(level->controller().moves, moves + 1);
    EXPECT_EQ(GameData::getInstance().getBackMoves(), 0);
}

TEST_F(PlayTeachTest, AnOutsideProgramsLevelStartsNoTutorialAndGoesStraightOn) {
    LevelManager::getInstance().setAgentMode(true);
    openHud();
    open();
    EXPECT_EQ(runningTeach(), -1);
    EXPECT_FALSE(GuideManager::getInstance()->isTeached(kLevelTutorial));
    // Nor does it place start pieces: the returning player's move is not added to an outside program's level.
    seconds(1);
    EXPECT_EQ(level->controller().moves, moves);
}

} // namespace
} // namespace qbplay
