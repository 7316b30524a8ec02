// Outfits: the one row read from the outfit table, the animation each scene takes, and what is saved and (not) read
// back across a restart.

#include "FeatureTables.h"
#include "GameFixture.h"

#include "Classes/events/outfits/ClothesManager.h"

#include <algorithm>

namespace {

using featuretest::Cell;
using featuretest::Row;
using featuretest::Table;
using Scene = ClothesManager::ApplyClothSceneID;

constexpr int kClothTable = 15;

// Outfit row `id`: animation column c holds the pair (100 + c, id), but column 9 (animation 7) holds none.
Row clothRow(int id) {
    // The row has 16 cells, and a pair's first number tells its column: 104 sits in column 4, 114
    // in column 14 and 115 in column 15. A wrong column read by the loader thus shows up as a
    // wrong number in the checks.
    std::vector<Cell> cells{id, std::string("coat"), std::string("second")};
    for (int column = 3; column <= 12; ++column)
        cells.emplace_back(column == 9 ? std::pair{-1, -1} : std::pair{100 + column, id});
    cells.emplace_back(std::string("text"));
    cells.emplace_back(std::pair{114, id});
    cells.emplace_back(std::pair{115, id});
    return Row{cells};
}

class OutfitsTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tables must be in place before load(), which builds the outfit list from them. Two
        // rows are given so that a test can tell that only the first is kept.
        featuretest::loadTables({{kClothTable, Table{{clothRow(0), clothRow(1)}}}});
        clothes().load();
    }
    void TearDown() override {
        // Empties the tables so that these outfit rows don't reach the next test.
        featuretest::loadTables({});
        GameTest::TearDown();
    }
    static ClothesManager& clothes() { return ClothesManager::getInstance(); }
};

TEST_F(OutfitsTest, OneRowIsReadAndEachSceneTakesItsAnimation) {
    ASSERT_EQ(clothes().clothes().size(), 1u) << "only the first row is read";
    const auto& coat = clothes().clothes()[0];
    EXPECT_EQ(coat.animations.size(), std::size_t(ClothesManager::kAnimations));
    // Animation 0 comes from column 14, not from the first pair column, and animation 7 from
    // column 9, which holds the empty pair.
    EXPECT_EQ(coat.animations[0].animation, 114);
    EXPECT_EQ(coat.animations[7].animation, -1);
    struct Case {
        Scene scene;
        int animation;
    };
    for (auto c :
         {Case{Scene::Map, 104}, Case{Scene::Scene1, 106}, Case{Scene::Scene2, 107}, Case{Scene::Revive, 115}}) {
        const auto* picked = clothes().sceneAnimation(-1, c.scene);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->animation, c.animation);
        // The pair's second number is the outfit id, so 0 shows that the pick came from row 0.
        EXPECT_EQ(picked->action, 0);
    }
    EXPECT_EQ(clothes().sceneAnimation(-1, Scene(4)), nullptr);
    EXPECT_EQ(clothes().sceneAnimation(1, Scene::Revive), nullptr) << "an outfit outside the table";
    // Neither a missing element nor an unknown scene changes anything.
    clothes().changeClothAnimation(Scene::Revive, nullptr);
    clothes().changeClothAnimation(Scene(4), nullptr);

    // Loading from empty tables must drop the coat read before, not keep it.
    featuretest::loadTables({});
    clothes().load();
    EXPECT_TRUE(clothes().clothes().empty());
    EXPECT_EQ(clothes().sceneAnimation(-1, Scene::Revive), nullptr);
}

TEST_F(OutfitsTest, ChoicesAreSavedButAStartWearsTheFirstOutfitAgain) {
    auto before = snapshot();
    clothes().changeCloth(1);
    EXPECT_TRUE(changedKeys(before).empty()) << "no second outfit, nothing saved";

    clothes().unlockCloth(0);
    EXPECT_TRUE(clothes().isUnlocked(0));
    auto written = changedKeys(before);
    // Sorted so that the check doesn't depend on the order in which changedKeys() lists the keys.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"UserClothDiscountCoupon", "UserClothesUnlock", "UserCurrClothID"}));
    EXPECT_EQ(onDisk("UserClothesUnlock"), "true,");
    // A new snapshot is needed, as the three keys of the first unlock would otherwise still count
    // as changed.
    before = snapshot();
    clothes().unlockCloth(0);
    EXPECT_TRUE(changedKeys(before).empty()) << "an outfit unlocked twice is saved once";

    restart();
    clothes().load();
    EXPECT_EQ(clothes().worn(), 0);
    EXPECT_FALSE(clothes().isUnlocked(0)) << "the stored unlocks are not read back";
}

} // namespace
