// The guide state: the finished list in the key-value store, and which tutorial a level start runs.

#include "Classes/play/GuideManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "GameFixture.h"
#include "engine/io/Store.h"
#include "engine/scene/Scene.h"

#include <map>

namespace {

// Six tutorials of one step each, of a step kind nothing registers: a started one stays running until ended.
const std::vector<uint8_t> kSixTutorials = {
    0, 0, // no step kinds declared
    0, 6, // six tutorials
    0, 1, 0, 5, 0, 0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 5, 0, 0, 0, 1, 0, 5, 0, 0,
};

class GuideManagerTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        zq::InputStream in(kSixTutorials.data(), uint32_t(kSixTutorials.size()));
        zq::TeachDataManager::getInstance().initWithStream(in);
        scene_ = eng::Scene::create();
        zq::UIManager::getInstance().initUISystem(scene_.get());
        guide.reset();
        auto& s = guide.sources();
        s.levelTeachIndex = [this](int level) { return find(levelTeach_, level, -1); };
        s.itemTeachIndex = [this](int level) { return find(itemTeach_, level, -1); };
        s.itemTeachItem = [this](int level) { return find(itemKind_, level, int(GamePropsType_None)); };
        s.unlockedLevel = [this] { return unlocked_; };
    }
    void TearDown() override {
        runner.clear();
        zq::UIManager::getInstance().clear();
        zq::TeachDataManager::getInstance().clear();
        guide.sources() = {};
        guide.reset();
        GameTest::TearDown();
    }
    static int find(const std::map<int, int>& table, int key, int fallback) {
        auto it = table.find(key);
        return it == table.end() ? fallback : it->second;
    }

    GuideManager& guide = *GuideManager::getInstance();
    zq::TeachManager& runner = zq::TeachManager::getInstance();
    // Level 4 has both kinds, which content must never give a level; the level tutorial wins.
    std::map<int, int> levelTeach_ = {{1, 0}, {3, 1}, {4, 2}};
    std::map<int, int> itemTeach_ = {{4, 3}, {7, 4}};
    std::map<int, int> itemKind_ = {{4, GamePropsType_Hammer}, {7, GamePropsType_Hammer}};
    int unlocked_ = 1;
    eng::Ptr<eng::Scene> scene_;
};

TEST_F(GuideManagerTest, FinishedListRoundTripsThroughTheStore) {
    auto& store = eng::KeyValueStore::getInstance();
    store.setStringForKey(GuideManager::kTeachKey, "3,5,12,");
    guide.load();
    EXPECT_EQ(guide.getTeachList(), (std::vector<int>{3, 5, 12}));
    guide.setTeachList(5); // already there: not twice
    guide.setTeachList(7);
    EXPECT_EQ(store.getStringForKey(GuideManager::kTeachKey), "3,5,12,7,");

    guide.reset();
    store.setStringForKey(GuideManager::kTeachKey, "3,x,12,");
    guide.load();
    EXPECT_EQ(guide.getTeachList(), (std::vector<int>{3, 12})); // a damaged entry hides no tutorial
}

TEST_F(GuideManagerTest, LevelStartRunsTheRightTutorial) {
    unlocked_ = 10;
    guide.doGuide(3); // a replayed level: marked, not shown
    EXPECT_FALSE(runner.isTeachRunning());
    EXPECT_TRUE(guide.isTeached(1));

    unlocked_ = 4;
    guide.doGuide(4); // both kinds: only the level tutorial, marked as it starts
    EXPECT_EQ(runner.getCurrentTeachIndex(), 2);
    EXPECT_TRUE(guide.isTeached(2));
    EXPECT_FALSE(guide.isItemTeachRunning());

    unlocked_ = 1;
    guide.doGuide(1); // a tutorial already runs: nothing starts, nothing is marked
    EXPECT_EQ(runner.getCurrentTeachIndex(), 2);
    EXPECT_FALSE(guide.isTeached(0));
}

TEST_F(GuideManagerTest, BoosterTutorialIsFinishedOnlyByAWin) {
    unlocked_ = 7;
    EXPECT_FALSE(guide.isTeachOver(7));
    guide.doGuide(7);
    EXPECT_EQ(runner.getCurrentTeachIndex(), 4);
    EXPECT_TRUE(guide.isTeachingItem(GamePropsType_Hammer));
    EXPECT_FALSE(guide.isTeached(4));

    runner.setTeachEnd(); // the level is lost: the tutorial comes again next time
    guide.doGuide(7);
    EXPECT_EQ(runner.getCurrentTeachIndex(), 4);

    guide.setTeachOver(7); // won
    EXPECT_TRUE(guide.isTeached(4));
    EXPECT_TRUE(guide.isTeachOver(7));
}

TEST_F(GuideManagerTest, NextLevelBoosterTutorialIsAnnounced) {
    guide.setTeachList(3);
    guide.checkNextLevelIsItemTeach(3); // level 4's booster tutorial is over
    EXPECT_EQ(guide.getNextItemTeachLevel(), 0);
    guide.checkNextLevelIsItemTeach(6);
    EXPECT_EQ(guide.getNextItemTeachType(), GamePropsType_Hammer);
    EXPECT_EQ(guide.getNextItemTeachLevel(), 7);
}

TEST_F(GuideManagerTest, PrepareGuideStateFollowsTheUnlockedLevel) {
    const std::pair<int, int> cases[] = {{1, 0}, {2, 2}, {4, 2}, {5, 4}, {7, 4}, {8, 6}, {30, 6}};
    for (auto [level, state] : cases) {
        unlocked_ = level;
        guide.initCurrPrepareGuideState();
        EXPECT_EQ(guide.getCurrPrepareGuideState(), state) << level;
    }
}

} // namespace
