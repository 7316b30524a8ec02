// The revival wheel: its ease lands where it should and calls back once, the draw guides a player's first spins
// to the revive and then follows the weights, and the form grants a prize exactly once, only after the wheel has
// stopped, with the decline button off while it turns.

#include "MetaFeatureFixture.h"

#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/wheel/ActionEaseTurnTable.h"
#include "Classes/features/wheel/UIFormTurntable.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

#include <set>

namespace {

using qbfeatures::FeatureTest;

constexpr int kSecondsPerMinute = 60;
using zorm::ActionEaseTurnTable;
using zorm::UIFormTurntable;

TEST(RevivalWheelEase, PassesThroughItsKnotsAndSettlesShortOfOne) {
    const std::pair<float, float> knots[] = {{0.0f, 0.0f},    {0.2f, 0.3f},     {0.845f, 1.0f},
                                             {0.88f, 0.996f}, {0.91f, 0.9935f}, {1.0f, 0.996f}};
    for (auto [t, e] : knots)
        EXPECT_NEAR(ActionEaseTurnTable::curve(t), e, 1e-5f) << "t = " << t;
    EXPECT_GT(ActionEaseTurnTable::curve(0.85f), 0.996f) << "it swings past the target";
}

TEST(RevivalWheelEase, CallsBackOnceWhenTheTimeIsUpAndRestsOnTheWantedAngle) {
    auto node = eng::Ptr<eng::Node>(eng::Node::create());
    int calls = 0;
    const float wanted = 90.0f + 2160.0f;
    auto* ease = ActionEaseTurnTable::create(eng::RotateBy::create(1.0f, wanted / ActionEaseTurnTable::kSettle),
                                             [&calls] { ++calls; });
    ease->startWithTarget(node.get());
    for (int i = 0; i < 200 && !ease->isDone(); ++i)
        ease->step(1.0f / 60.0f);
    for (int i = 0; i < 10; ++i)
        ease->step(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getRotation(), wanted, 0.05f);
    // No tick ran to empty the autorelease pool.
    eng::AutoreleasePool::drain();
}

TEST(RevivalWheelDraw, FirstSpinsLandOnARevive) {
    eng::random::srand48(11);
    std::set<int> seen;
    for (int spins = 0; spins < UIFormTurntable::kGuidedSpins; ++spins)
        for (int i = 0; i < 20; ++i)
            seen.insert(UIFormTurntable::drawSector(spins, {5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(seen, (std::set<int>{2, 6}));
}

TEST(RevivalWheelDraw, LaterSpinsTakeTheFirstRowWhoseWeightReachesTheDraw) {
    // r from 0 to 10 is sector 0 (weight 10 reached by eleven values), 11 to 19 sector 1.
    const std::vector<int> weights = {10, 10, 0, 0, 0, 0, 0, 0};
    for (long seed = 1; seed < 40; ++seed) {
        eng::random::srand48(seed);
        eng::random::Rand48 probe = eng::random::process();
        const long r = probe.next() % 20;
        EXPECT_EQ(UIFormTurntable::drawSector(UIFormTurntable::kGuidedSpins, weights), r <= 10 ? 0 : 1) << r;
    }
    EXPECT_FLOAT_EQ(UIFormTurntable::angleFor(0), 1800.0f);
    EXPECT_FLOAT_EQ(UIFormTurntable::angleFor(2), 1890.0f);
}

class RevivalWheelTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        form<UIFormTurntable>(UIFormTurntable::kForm);
        // Past the guided spins, so the weights decide.
        for (int i = 0; i < UIFormTurntable::kGuidedSpins; ++i)
            data().addSpinCount();
    }
    // Seeds the draw (after the form seeded it with the clock) so that the spin lands on a prize, not a revive.
    static void seedForAPrize() {
        auto* table =
            zorm::RunDataManager::getInstance().getRunData<zorm::RDTurntable>(zorm::RunDataManager::TURNTABLE);
        ASSERT_TRUE(table);
        std::vector<int> weights;
        for (const auto& row : table->rows())
            weights.push_back(row.value0);
        for (long seed = 1; seed < 100; ++seed) {
            eng::random::srand48(seed);
            const int sector = UIFormTurntable::drawSector(UIFormTurntable::kGuidedSpins, weights);
            if (table->get(sector)->rewards.front().item != UIFormTurntable::kReviveFive) {
                eng::random::srand48(seed);
                return;
            }
        }
        FAIL() << "every seed drew a revive";
    }
    UIFormTurntable* open() {
        return zq::UIManager::getInstance().popUpFormByNameTo<UIFormTurntable>(UIFormTurntable::kForm, false);
    }
    static void press(zq::UIBase* form, const char* name) {
        zq::UIBase* button = form->getChildByName(name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
    }
    // The total of the items of the wheel's prize, as the player holds them.
    int held(const std::vector<RewardInfo>& prizes) {
        int total = 0;
        // Unlimited energy is held as seconds left; count it in the minutes that prizes give.
        for (const auto& prize : prizes)
            total += data().getHaving(prize.item, prize.limited) /
                     (prize.item == ItemType_FreePowerMinutes ? kSecondsPerMinute : 1);
        return total;
    }
};

TEST_F(RevivalWheelTest, AFreeSpinGrantsItsPrizeOnceAfterTheWheelStops) {
    UIFormTurntable* wheel = open();
    ASSERT_TRUE(wheel);
    ticks(30);
    EXPECT_TRUE(shown(wheel, UIFormTurntable::kFreeButton));
    EXPECT_FALSE(shown(wheel, UIFormTurntable::kFreeTime));
    seedForAPrize();
    press(wheel, UIFormTurntable::kFreeButton);
    ticks(2);
    ASSERT_TRUE(wheel->isSpinning());
    EXPECT_FALSE(wheel->getChildByName(UIFormTurntable::kDeclineButton)->getEnableUserTouch())
        << "declining now would lose a spent spin";
    press(wheel, UIFormTurntable::kDeclineButton);
    ticks(2);
    EXPECT_TRUE(popup(UIFormTurntable::kForm)) << "the decline did nothing while the wheel turns";
    EXPECT_EQ(data().getFreeSpinTime(), int(eng::clock::nowSeconds()) + UIFormTurntable::kFreeEverySeconds);

    const std::vector<RewardInfo> prizes = wheel->prizes();
    const int before = held(prizes);
    seconds(UIFormTurntable::kSpinSeconds - 0.5f);
    EXPECT_EQ(held(prizes), before) << "nothing before the wheel stops";
    seconds(UIFormTurntable::kEndDelay + 1.0f);
    EXPECT_EQ(data().getSpinCount(), UIFormTurntable::kGuidedSpins + 1);
    EXPECT_TRUE(popup("mail_get")) << "the prize is shown";
    EXPECT_EQ(held(prizes), before + prizes.front().num);
    EXPECT_EQ(data().wheelPrizeSpins, 1);
    seconds(2);
    EXPECT_FALSE(popup(UIFormTurntable::kForm));
    restartGame();
    EXPECT_EQ(held(prizes), before + prizes.front().num) << "granted exactly once, and kept";
    EXPECT_EQ(data().getSpinCount(), UIFormTurntable::kGuidedSpins + 1);

    // Within 48 hours the next wheel offers no free spin and counts down to it.
    UIFormTurntable* again = open();
    ASSERT_TRUE(again);
    ticks(30);
    EXPECT_FALSE(shown(again, UIFormTurntable::kFreeButton));
    EXPECT_TRUE(shown(again, UIFormTurntable::kFreeTime));
}

TEST_F(RevivalWheelTest, AGameKilledWhileTheWheelTurnsWinsNothing) {
    UIFormTurntable* wheel = open();
    ASSERT_TRUE(wheel);
    ticks(30);
    seedForAPrize();
    press(wheel, UIFormTurntable::kFreeButton);
    ticks(2);
    const std::vector<RewardInfo> prizes = wheel->prizes();
    const int before = held(prizes);
    const int coins = data().getGold();
    seconds(4);
    restartGame();
    EXPECT_EQ(held(prizes), before);
    EXPECT_EQ(data().getGold(), coins);
    EXPECT_EQ(data().getSpinCount(), UIFormTurntable::kGuidedSpins) << "the spin never ended";
    EXPECT_GT(data().getFreeSpinTime(), 0) << "the free spin was spent as it started";
}

} // namespace
