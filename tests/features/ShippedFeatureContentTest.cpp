// The shipped tables and remote defaults of the race, the challenge, outfits and the league make working features.

#include "FeatureTables.h"
#include "GameFixture.h"

#include "Classes/data/UserProperties.h"
#include "Classes/events/outfits/ClothesManager.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "engine/io/FileUtils.h"

#include <string>

namespace {

// Both tests read the game data built into the assets, not rows made up by a test, so a missing or
// malformed shipped row fails here.
class ShippedFeatureContentTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The binary goes to the editor data manager first, then initDatas() sets up the run
        // tables that the tests fetch with getRunData().
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        zorm::RunDataManager::getInstance().initDatas();
    }
    void TearDown() override {
        // Tables and search paths live outside the fixture and would carry over to the next test,
        // so both are emptied before the base class tears down.
        featuretest::loadTables({});
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
};

TEST_F(ShippedFeatureContentTest, ChipsOutfitLeagueTiersAndRaceProfilesAreWhole) {
    auto& challenge = ChallengeEventManager::getInstance();
    challenge.load();
    ASSERT_EQ(challenge.clips().size(), 5u);
    // The counter makes the clip keys run without a gap from ItemType_Chip1 upwards; after a
    // missing kind, the following ones fail too.
    int kind = ItemType_Chip1;
    for (const auto& [chip, clip] : challenge.clips()) {
        EXPECT_EQ(chip, kind++);
        EXPECT_GT(clip.weight, 0) << chip;
        EXPECT_EQ(clip.reward.num, 1) << chip;
        EXPECT_NE(clip.reward.item, ItemType_Gold) << "every chip kind exchanges into an item";
    }

    auto& clothes = ClothesManager::getInstance();
    clothes.load();
    ASSERT_EQ(clothes.clothes().size(), 1u);
    const auto* revive = clothes.sceneAnimation(-1, ClothesManager::ApplyClothSceneID::Revive);
    ASSERT_NE(revive, nullptr);
    EXPECT_GE(revive->animation, 0);

    const auto* tiers = zorm::RunDataManager::getInstance().getRunData<zorm::RDRankData>(zorm::RunDataManager::RANK);
    ASSERT_NE(tiers, nullptr);
    ASSERT_EQ(tiers->getSize(), 4);
    // Types count from 1 and rows from 0, so type 4 reads row 3. The name of row 2 is not checked.
    for (int type : {1, 2, 4})
        EXPECT_FALSE(tiers->get(type - 1)->name.empty()) << type;

    const auto* race =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDChapterAIData>(zorm::RunDataManager::CHAPTER_AI);
    ASSERT_NE(race, nullptr);
    ASSERT_GE(race->getSize(), 1);
    for (int stage = 0; stage <= ChapterSystem::kTopStage; ++stage) {
        int sum = 0;
        // A row whose weight list is too short for the stage counts as 0. With weights {3} and {2,
        // 0}, stage 0 sums to 5 and passes, while stage 1 sums to 0 and fails.
        for (const auto& profile : race->rows()) {
            EXPECT_GE(profile.interval, 1);
            sum += stage < static_cast<int>(profile.weights.size()) ? profile.weights[std::size_t(stage)] : 0;
        }
        EXPECT_GT(sum, 0) << stage;
    }
}

TEST_F(ShippedFeatureContentTest, TheDefaultRaceFitsItsBarsAndPaysFivePlaces) {
    eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
    const auto text = eng::files::getStringFromFile("data/race.json");
    ASSERT_FALSE(text.empty());
    user_properties::ChapterStruct race;
    rapidjson::Utils::read(text, race);
    EXPECT_TRUE(race.show);
    EXPECT_GT(race.startSeconds, 0);
    // Widened before the addition, because a sum past the largest 32-bit value would overflow in
    // int and could not be compared.
    EXPECT_LE(static_cast<long long>(race.startSeconds) + race.duration, 2147483647LL);
    const int target = ChapterSystem::kMilestones * race.eventLevel;
    EXPECT_LE(target, 25);
    // A target of 20 moves a bar by 5 a step and ends at 100; a target of 15 leaves a remainder of
    // 10.
    EXPECT_EQ(100 % target, 0) << "the progress bars fill only when the target divides 100";
    // Four commas separate five entries, one for each paid place.
    for (const std::string* award : {&race.award1, &race.award2, &race.award3})
        EXPECT_EQ(std::count(award->begin(), award->end(), ','), 4) << *award;
}

} // namespace
