// The tutorial file: the compiler's own output as the game reads it, and a small hand-written file for the reader's
// rules (pools per kind, neutral values out of range, a cut file).

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zq::TeachDataManager;

// The cover's tutorial in content/teach/cover.yaml.
constexpr int kCoverTutorial = 40;

class TeachDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        TeachDataManager::getInstance().clear();
        zq::UIManager::getInstance().resetLayoutData();
        eng::files::setSearchPaths({});
    }
    TeachDataManager& data = TeachDataManager::getInstance();
};

TEST_F(TeachDataTest, CompiledTutorialsAgreeWithTheLayouts) {
    eng::files::setSearchPaths({QB_BUILT_ASSETS});
    auto& ui = zq::UIManager::getInstance();
    ui.initUIDataWithFile("UI/uiform.bin");
    ui.initUIControlDataWithFile("UI/uicontrol.bin");
    data.initWithFile("teachData.bin");

    // Step kinds 0 to 8, each with the number of values its step scripts read; 5 is the placeholder.
    const std::vector<std::size_t> valueCounts = {24, 31, 2, 1, 3, 0, 30, 30, 31};
    ASSERT_EQ(data.sourceTypes().size(), valueCounts.size());
    for (std::size_t t = 0; t < valueCounts.size(); ++t)
        EXPECT_EQ(data.sourceTypes()[t].kinds.size(), valueCounts[t]) << "step kind " << t;
    ASSERT_GT(data.getTeachDataCount(), kCoverTutorial);
    EXPECT_EQ(data.getTeachDataCountByIndex(20), 0); // a gap before it: an empty tutorial

    // The tap step names the start button by its layout: the same rectangle, the same action ids, and a hand
    // animation whose UI animation id the layouts list under the same file.
    const int t = kCoverTutorial;
    ASSERT_EQ(data.getTeachDataCountByIndex(t), 1);
    EXPECT_EQ(data.getTeachDataSourceTypeByIndex(t, 0), 0);
    EXPECT_EQ(data.getTeachRectDataBy(t, 0, 0), ui.getBlockRect("cover", "bt1"));
    const int popIn = ui.getControlInt(ui.getUISourceControlData("cover", "bt1"), zq::ui_schema::UIButton::kEnter);
    EXPECT_EQ(data.getTeachActionDataBy(t, 0, 9), popIn);
    const std::vector<int> hand = data.getTeachAniDataBy(t, 0, 7);
    ASSERT_EQ(hand.size(), 2u);
    EXPECT_EQ(ui.getAniFileNameByUIAniID(hand[0]), "teach_hand");
    EXPECT_EQ(hand[1], 0);
    EXPECT_EQ(data.getTeachIntDataBy(t, 0, 2), 165);          // mask opacity
    EXPECT_FLOAT_EQ(data.getTeachFloatDataBy(t, 0, 4), 0.5f); // alpha threshold, stored in hundredths
    EXPECT_EQ(data.getTeachIntDataBy(t, 0, 23), 1);           // the tap goes through to the button
    EXPECT_EQ(data.getTeachActionDataBy(t, 0, 6), -1);        // no going action for the hole
}

// Two step kinds and two tutorials, big-endian as the editor writes them.
const std::vector<uint8_t> kFixture = {
    0x00, 0x02,                                                       // 2 step kinds
    0x00, 0x01, 'a',                                                  // "a"
    0x00, 0x09, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, // kinds 1-8, then 9, which reads nothing
    0x00, 0x01, 'b',                                                  // "b"
    0x00, 0x02, 0, 5, 0, 7,                                           // a two-int list, a vector
    0x00, 0x02,                                                       // 2 tutorials
    0x00, 0x02,                                                       // tutorial 0: 2 steps
    0x00, 0x00, 0x00, 0x09,                                           // step 0: kind a, 9 values
    0x00, 0x00, 0x00, 0x07,                                           //   int32 7
    0x00, 0x02, 'h', 'i',                                             //   "hi"
    0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4,                   //   rectangle 1, 2, 3, 4
    0x00, 0x00, 0x00, 0xFA,                                           //   250 hundredths
    0x00, 0x03, 0x00, 0x04,                                           //   list 3, 4
    0x00, 0x07,                                                       //   int16 7: the int pool's entry of value 0
    0x00, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x01, 0x90,                   //   vector 300, 400 hundredths
    0x00, 0x0C,                                                       //   action 12
                                                                      //   kind 9: no bytes
    0x00, 0x01, 0x00, 0x02,                                           // step 1: kind b, 2 values
    0x00, 0x03, 0x00, 0x04,                                           //   list 3, 4 again
    0x00, 0x00, 0x01, 0x2C, 0x00, 0x00, 0x01, 0x90,                   //   vector 3, 4 again
    0x00, 0x01,                                                       // tutorial 1: 1 step
    0x00, 0x01, 0x00, 0x02,                                           // kind b, 2 values
    0x00, 0x01, 0x00, 0x02,                                           //   list 1, 2
    0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0xC8,                   //   vector 1, 2
};

TEST_F(TeachDataTest, ValuesLandInThePoolOfTheirKind) {
    zq::InputStream in(kFixture.data(), uint32_t(kFixture.size()));
    data.initWithStream(in);
    ASSERT_EQ(data.getTeachDataCount(), 2);
    ASSERT_EQ(data.sourceTypes().size(), 2u);
    EXPECT_EQ(data.sourceTypes()[1].name, "b");

    EXPECT_EQ(data.getTeachIntDataBy(0, 0, 0), 7);
    EXPECT_EQ(data.getTeachStringDataBy(0, 0, 1), "hi");
    EXPECT_EQ(data.getTeachRectDataBy(0, 0, 2), eng::Rect(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(data.getTeachFloatDataBy(0, 0, 3), 2.5f);
    EXPECT_EQ(data.getTeachListDataBy(0, 0, 4), (std::vector<int>{3, 4}));
    EXPECT_EQ(data.getTeachIntDataBy(0, 0, 5), 7);
    EXPECT_EQ(data.getTeachVec2DataBy(0, 0, 6), eng::Vec2(3, 4));
    EXPECT_EQ(data.getTeachActionDataBy(0, 0, 7), 12);
    // Equal values share their pool's entry, within a step and across steps; a list and a vector of the same
    // numbers are kept apart by kind.
    const auto& step0 = data.getTeachDataByIndex(0, 0).values;
    const auto& step1 = data.getTeachDataByIndex(0, 1).values;
    EXPECT_EQ(step0[0], step0[5]);
    EXPECT_EQ(step1[0], step0[4]);
    EXPECT_EQ(step1[1], step0[6]);
    EXPECT_EQ(data.getTeachListDataBy(1, 0, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(data.getTeachVec2DataBy(1, 0, 1), eng::Vec2(1, 2));
    EXPECT_EQ(data.getTeachVec2DataBy(0, 1, 1), eng::Vec2(3, 4));
}

TEST_F(TeachDataTest, PositionsThatDoNotExistGiveNeutralValues) {
    zq::InputStream in(kFixture.data(), uint32_t(kFixture.size()));
    data.initWithStream(in);
    EXPECT_EQ(data.getTeachDataCountByIndex(2), -1);
    EXPECT_EQ(data.getTeachDataSourceTypeByIndex(0, 2), -1);
    EXPECT_EQ(data.getTeachDataByIndex(-1, 0).sourceType, -1);
    EXPECT_TRUE(data.getTeachDataByIndex(5, 5).values.empty());
    EXPECT_TRUE(data.checkIndexVaild(0, 0, 8));
    EXPECT_FALSE(data.checkIndexVaild(0, 0, 9));
    EXPECT_FALSE(data.checkIndexVaild(0, -1, 0));
    // Position 8 exists but its kind read nothing; position 30 does not exist at all.
    for (int position : {8, 30}) {
        EXPECT_EQ(data.getTeachIntDataBy(0, 0, position), 0);
        EXPECT_EQ(data.getTeachActionDataBy(0, 0, position), -1);
        EXPECT_EQ(data.getTeachStringDataBy(0, 0, position), "");
        EXPECT_EQ(data.getTeachRectDataBy(0, 0, position), eng::Rect());
        EXPECT_EQ(data.getTeachVec2DataBy(0, 0, position), eng::Vec2());
        EXPECT_TRUE(data.getTeachAniDataBy(0, 0, position).empty());
    }
}

TEST_F(TeachDataTest, ACutFileKeepsTheTutorialsReadWhole) {
    const std::vector<uint8_t> cut(kFixture.begin(), kFixture.end() - 6);
    zq::InputStream in(cut.data(), uint32_t(cut.size()));
    data.initWithStream(in);
    EXPECT_EQ(data.getTeachDataCount(), 1);
    EXPECT_EQ(data.getTeachDataCountByIndex(0), 2);

    data.initWithFile("no/such/teachData.bin");
    EXPECT_EQ(data.getTeachDataCount(), 0);
}

} // namespace
