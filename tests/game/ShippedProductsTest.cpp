// The products the game ships: each pay id sells what its shop section and its purchase handler expect, and the coin
// packs pay more coins per unit of money as they grow.

#include "GameFixture.h"

#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

namespace qbgame {
namespace {

// Checks the shipped payment table through the same singleton the game uses. Before each test the
// built game data is read in and PaymentLogic then loads its products; the tests only query them
// by pay id. One test pins what each id grants, the other compares the coin packs with one
// another.
class ShippedProductsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        PaymentLogic::getInstance().load();
    }
    static PaymentLogic& pay() { return PaymentLogic::getInstance(); }
};

TEST_F(ShippedProductsTest, EachPayIdSellsWhatItsPurchaseGrants) {
    // Nothing means an empty reward list. Dice still needs rewards, but isDiceReward must also be
    // true, and it must be false for the other kinds.
    enum class Sells { Nothing, Coins, Goods, Dice };
    struct Case {
        int payId;
        Sells sells;
        bool removesAds;
        bool named;
    };
    const Case cases[] = {
        {1, Sells::Coins, false, false}, {6, Sells::Coins, false, false},   {7, Sells::Nothing, false, false},
        {8, Sells::Goods, false, true},  {9, Sells::Goods, false, true},    {10, Sells::Goods, false, true},
        {14, Sells::Goods, false, true}, {15, Sells::Nothing, false, true}, {16, Sells::Dice, false, true},
        {105, Sells::Goods, true, true}, {102, Sells::Goods, false, true},  {200, Sells::Goods, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payId);
        const auto product = pay().getPayConfig(c.payId);
        // An id that isn't sold comes back with payId -1, so this stops the test before a
        // placeholder product is judged.
        ASSERT_EQ(product.payId, c.payId);
        EXPECT_GT(product.price, 0);
        EXPECT_GE(product.originalPrice, product.price);
        EXPECT_EQ(product.removeAds, c.removesAds);
        EXPECT_EQ(!product.displayName.empty(), c.named);
        EXPECT_EQ(pay().isDiceReward(c.payId), c.sells == Sells::Dice);
        EXPECT_EQ(product.rewards.empty(), c.sells == Sells::Nothing);
        for (const auto& reward : product.rewards) {
            EXPECT_GT(reward.num, 0);
            if (c.sells == Sells::Coins) {
                EXPECT_EQ(reward.item, ItemType_Gold);
            }
        }
    }
    EXPECT_EQ(pay().getPayConfig(7).name, "payment_7");
    for (int offer : {500, 514, 1000, 1001})
        EXPECT_EQ(pay().getPayConfig(offer).payId, -1) << offer;
}

TEST_F(ShippedProductsTest, BiggerCoinPacksPayMoreCoinsPerUnitOfMoney) {
    double last = 0;
    for (int payId = 1; payId <= 6; ++payId) {
        const auto product = pay().getPayConfig(payId);
        // Guards the index below: a coin pack holds exactly one reward.
        ASSERT_EQ(product.rewards.size(), 1u) << payId;
        // The cast keeps the fraction, since packs may differ by less than one coin per unit.
        double perUnit = product.rewards[0].num / static_cast<double>(product.price);
        EXPECT_GT(perUnit, last) << payId;
        last = perUnit;
    }
}

} // namespace
} // namespace qbgame
