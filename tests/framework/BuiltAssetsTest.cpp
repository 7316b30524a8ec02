// The content compiler's output, read by the game's own readers: writer and reader must agree on every format.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr int kElementType = 0;
constexpr int kHardLevelType = 7;
constexpr int kLanguageType = 35;

class BuiltAssetsTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        // The readers are given relative names such as "gamedata.bin", which resolve through these
        // search paths. Setting them here makes the tests read the compiler's output and not
        // whatever an earlier test left in place.
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
    }
    void TearDown() override {
        // The search paths outlive a test, so they are emptied again before the base fixture tears
        // down its own state.
        eng::files::setSearchPaths({});
        ScratchTest::TearDown();
    }
};

} // namespace

TEST_F(BuiltAssetsTest, EditorFilesReadWholeAndAsWritten) {
    auto& data = zq::EditorDataManager::getInstance();
    data.initGameDataWithFile("gamedata.bin");
    data.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
    zq::ParticleDataManager::getInstance().initWithFile("Scene/flyer.bin");
    zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
    // Checked once after the four reads, so a complaint from any of them fails here. The streamed
    // front() is evaluated only when the check fails, that is, when there is an entry to show.
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    EXPECT_GT(data.getTypeCount(), kLanguageType);
    ASSERT_NE(data.getType(kHardLevelType), nullptr);
    EXPECT_EQ(data.getType(kHardLevelType)->name, "hardlevel");
    EXPECT_EQ(data.getDataCountByType(kHardLevelType), 1);
    // The element table leads with the strawberry: its picture's name and its kind.
    ASSERT_GT(data.getDataCountByType(kElementType), 0);
    EXPECT_EQ(data.getString(kElementType, 0, 0), "strawberry");
    EXPECT_EQ(data.getValue<int>(kElementType, 0, 3), 1);
    // Kind 2 marks columns 0 and 1, of which column 0 is read below as an int vector; kind 0 marks
    // columns 2 and 3, which are read as strings.
    EXPECT_EQ(data.getType(kLanguageType)->kinds, (std::vector<int32_t>{2, 2, 0, 0}));
    EXPECT_EQ(data.getString(kLanguageType, 0, 2), "English");
    EXPECT_EQ(data.getString(kLanguageType, 0, 3), "en");
    EXPECT_EQ(data.getVector<int>(kLanguageType, 0, 0).size(), 2u);
    EXPECT_EQ(data.getLinkDataCount(kLanguageType, 0), 0);
}

TEST_F(BuiltAssetsTest, LanguageFilesReadWhole) {
    auto& lang = zq::MultiLanguageManager::getInstance();
    lang.initWithFile("i18n/i18n.bin");
    ASSERT_GE(lang.getLanguageCount(), 1);
    EXPECT_EQ(lang.getLanguageTag(0), "en");
    // Every listed language has its texts, the first one included.
    for (int i = 0; i < lang.getLanguageCount(); ++i)
        lang.changeLanguageByTag(lang.getLanguageTag(i));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The loop leaves the last listed language active, so English is chosen again before its text
    // is compared.
    lang.changeLanguageByTag("en");
    EXPECT_EQ(lang.getString("Play"), "Play");
}
