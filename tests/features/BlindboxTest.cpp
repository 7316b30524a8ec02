// The blind box: its rules of picks, the cat and the paid keep, and the game as the player plays it, whose
// winnings are granted once when collected however fast the button is pressed.

#include "MetaFeatureFixture.h"

#include "Classes/features/blindbox/BlindboxAwardBlock.h"
#include "Classes/features/blindbox/BlindboxGame.h"
#include "Classes/features/blindbox/UIFormBlindbox.h"
#include "Classes/features/blindbox/UIFormBlindboxSides.h"
#include "engine/core/Random.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::BlindboxChances;
using zorm::BlindboxGame;
using zorm::Jackpot;

// Amounts run from 10 to 60 and each prize is worth 100. Gold stands in both the first and the
// last place.
std::vector<Jackpot> table() {
    std::vector<Jackpot> out;
    const ItemType kinds[] = {ItemType_Gold,  ItemType_Prop1, ItemType_Prop2,
                              ItemType_Prop3, ItemType_Prop5, ItemType_Gold};
    for (int i = 0; i < 6; ++i)
        out.push_back({{kinds[i], 10 * (i + 1)}, 0, 100});
    return out;
}

TEST(BlindboxRules, TheFirstPickWinsWithNoCatAndLaterCatsAvoidThePickedHat) {
    for (uint32_t seed = 1; seed < 30; ++seed) {
        // Both the shared generator and the game are seeded from the loop value, so a failing seed
        // gives the same picks again.
        eng::random::srand48(seed);
        // The leading chance of 0 does not touch the first pick, which wins regardless. The second
        // pick uses the next entry, 1.
        BlindboxGame game(table(), {0, 1, 1, 1, 1, 5}, seed);
        const auto first = game.pick(int(seed % 5), seed * 7);
        EXPECT_TRUE(first.win);
        EXPECT_EQ(first.catHat, -1);
        const auto second = game.pick(int(seed % 5), seed * 11);
        ASSERT_TRUE(second.win) << "a chance of 1 always wins";
        // Both picks take the same hat, so a cat placed there would contradict the win. The check
        // below also rules out -1, meaning that a cat is shown from the second pick on.
        EXPECT_NE(second.catHat, int(seed % 5));
        EXPECT_GE(second.catHat, 0);
    }
}

TEST(BlindboxRules, ChancesFallPickByPickAndKeepsGiveThreeSurePicks) {
    BlindboxGame never(table(), {0, 0, 0, 0, 0, 5}, 3);
    // The first pick is a sure win and has to be used up before a chance of 0 can show.
    never.pick(0, 1);
    EXPECT_FALSE(never.pick(0, 2).win) << "a chance of 0 always loses";

    BlindboxGame falling(table(), {0, 1, 1, 0.5f, 0.5f, 5}, 3);
    for (int i = 0; i < 4; ++i)
        falling.pick(0, 10 + i);
    // The chances multiply: 1 x 1 x 0.5 x 0.5 gives 0.25 for the fifth pick. The sixth is
    // multiplied by 0.5 once more, which gives 0.125.
    EXPECT_FLOAT_EQ(falling.runningChance(), 0.25f) << "the fifth pick's chance";
    falling.pick(0, 20);
    EXPECT_FLOAT_EQ(falling.runningChance(), 0.125f) << "the sixth pick's chance";

    BlindboxGame kept(table(), {0, 0, 0, 0, 0, 5}, 3);
    kept.pick(0, 1);
    // All chances are 0, so a win can come only from a keep. Keeps 1 to 3 each give a pass that
    // the next pick uses up; the fourth gives none, so no pick follows it.
    for (int keep = 1; keep <= 4; ++keep) {
        kept.keep();
        EXPECT_EQ(kept.hasFreePass(), keep < 4) << "keep " << keep;
        if (keep < 4) {
            EXPECT_TRUE(kept.pick(1, 40 + keep).win);
        }
    }
}

TEST(BlindboxRules, WinningsOfOneKindAddUpAndTheKeepPriceHalvesAfterAKeep) {
    // Identical prizes make the result independent of the draw. Two wins give 50 + 50 = 100 coins
    // worth 150 + 150 = 300; the keep price is 150, and 75 after one keep.
    std::vector<Jackpot> coins(5, Jackpot{{ItemType_Gold, 50}, 0, 150});
    BlindboxGame game(coins, {0, 1, 1, 1, 1, 5}, 9);
    game.pick(0, 1);
    game.pick(2, 2);
    ASSERT_EQ(game.winnings().size(), 1u);
    EXPECT_EQ(game.winnings()[0].reward.num, 100);
    EXPECT_EQ(game.winningsWorth(), 300);
    EXPECT_EQ(game.keepPrice(), 150);
    game.keep();
    EXPECT_EQ(game.keepPrice(), 75);
}

class BlindboxFormTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        form<zorm::UIFormBlindbox>(zorm::UIFormBlindbox::kForm);
        form<zorm::UIFormBlindboxFail>(zorm::UIFormBlindboxFail::kForm);
        // The help counts as already shown, so it does not come up over the hats the test is about
        // to press.
        data().setFirstPopForm(zorm::UIFormBlindbox::kHelpFlag, true);
    }
    zorm::UIFormBlindbox* open() {
        auto* box =
            zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormBlindbox>(zorm::UIFormBlindbox::kForm, false);
        seconds(3);
        return box;
    }
    // The tap goes through the event dispatcher at the button's place on screen, as a finger
    // would. ASSERT_TRUE returns only from this function, so after a failure the calling test
    // still runs on.
    static void press(zq::UIBase* button) {
        ASSERT_TRUE(button && button->isVisible());
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
    }
};

TEST_F(BlindboxFormTest, AWonPrizeIsCollectedOnceAndKeptAfterARestart) {
    zorm::UIFormBlindbox* box = open();
    ASSERT_TRUE(box);
    zq::UIBase* hat = box->getChildByName("or15");
    ASSERT_TRUE(hat);
    press(hat);
    EXPECT_GT(data().getBlindboxStartTime(), 0) << "the first pick starts the day's game";
    seconds(5);
    ASSERT_EQ(box->game()->winnings().size(), 1u) << "the first pick always wins";
    // The prize is copied because collecting may empty the winnings it is read from.
    const RewardInfo won = box->game()->winnings()[0].reward;
    EXPECT_EQ(box->block()->icons().size(), 1u);
    const int before = data().getHaving(won.item, won.limited);
    zq::UIBase* collect = box->getChildByName(zorm::UIFormBlindbox::kCollect);
    press(collect);
    const int after = data().getHaving(won.item, won.limited);
    EXPECT_GT(after, before);
    // This tap skips press(), whose visibility check would fail if collecting has already hidden
    // the button.
    eng::Director::getInstance().getEventDispatcher().injectTap(collect->getWorldPosition());
    EXPECT_EQ(data().getHaving(won.item, won.limited), after) << "a second press collects nothing more";
    EXPECT_TRUE(popup("mail_get"));
    restartGame();
    EXPECT_EQ(data().getHaving(won.item, won.limited), after);
}

} // namespace
