// The one shared claim: a second claim is refused, the taken mark and the goods reach the disk in the same tick, and
// a new run after a kill finds both, so the reward can neither be taken twice nor lost.

#include "MetaFeatureFixture.h"

#include "Classes/common/RewardClaim.h"

#include <sqlite3.h>

#include <string>

namespace {

using qbfeatures::FeatureTest;

constexpr const char* kMark = "TestChestTaken";

class RewardClaimTest : public FeatureTest {
protected:
    zorm::RewardClaim chest(bool show = false) {
        zorm::RewardClaim claim;
        claim.isClaimed = [] { return kv().getBoolForKey(kMark, false); };
        claim.markClaimed = [] { kv().setBoolForKey(kMark, true); };
        claim.rewards = {RewardInfo(ItemType_Gold, 40), RewardInfo(ItemType_Prop1, 2), RewardInfo(ItemType_Gold, 10)};
        claim.show = show;
        return claim;
    }
    // What a second connection reads, as the next run after a kill would; this run's open tick is not in it.
    std::string stored(const std::string& key) {
        EXPECT_TRUE(db().waitForWrites());
        std::string value = "<absent>";
        sqlite3* other = nullptr;
        if (sqlite3_open_v2((dir_ + eng::Database::kFileName).c_str(), &other, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = ?", -1, &statement, nullptr);
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(other);
        return value;
    }
};

TEST_F(RewardClaimTest, ASecondClaimIsRefusedAndGrantsNothing) {
    const int gold = data().getGold();
    const int hammers = data().getHaving(ItemType_Prop1);
    int saves = 0;
    auto first = chest();
    first.save = [&saves] { ++saves; };
    EXPECT_TRUE(zorm::claimReward(first).granted);
    EXPECT_EQ(data().getGold(), gold + 50) << "equal kinds are summed";
    EXPECT_EQ(data().getHaving(ItemType_Prop1), hammers + 2);
    EXPECT_EQ(saves, 1);
    for (int again = 0; again < 2; ++again) {
        auto second = chest();
        second.save = [&saves] { ++saves; };
        EXPECT_FALSE(zorm::claimReward(second).granted);
    }
    EXPECT_EQ(data().getGold(), gold + 50);
    EXPECT_EQ(saves, 1);
}

TEST_F(RewardClaimTest, MarkAndGoodsReachTheDiskInOneTickAndAKilledRunKeepsBoth) {
    eng::Database::attachToDirector();
    const int gold = data().getGold();
    ticks(1);
    ASSERT_TRUE(db().waitForWrites());
    ASSERT_TRUE(zorm::claimReward(chest()).granted);
    // Mid-tick a kill loses both: neither the mark nor the coins are on the disk yet.
    EXPECT_EQ(stored(kMark), "<absent>");
    EXPECT_NE(stored("Gold"), std::to_string(gold + 50));
    ticks(1);
    EXPECT_EQ(stored(kMark), "true");
    EXPECT_EQ(stored("Gold"), std::to_string(gold + 50));

    restartGame();
    EXPECT_EQ(data().getGold(), gold + 50);
    EXPECT_FALSE(zorm::claimReward(chest()).granted) << "the reopened game still knows the chest is taken";
    EXPECT_EQ(data().getGold(), gold + 50);
}

TEST_F(RewardClaimTest, ShowsTheGrantedRewardsAndRunsTheCloseHookWhenThePopupGoes) {
    bool closed = false;
    auto claim = chest(true);
    claim.onClose = [&closed] { closed = true; };
    claim.holdBars = true;
    auto result = zorm::claimReward(claim);
    ASSERT_NE(result.popup, nullptr);
    auto* form = dynamic_cast<zorm::UIFormMailTip*>(result.popup);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->shownList().size(), 2u) << "the merged list";
    EXPECT_EQ(form->shownList()[0], RewardInfo(ItemType_Gold, 50));
    for (zorm::TitleNode* bar : zorm::TitleNode::liveBars())
        EXPECT_FALSE(bar->isRefreshAllowed()) << "held until the coins land";
    seconds(5);
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    EXPECT_TRUE(closed);
}

} // namespace
