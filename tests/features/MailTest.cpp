// The mailbox through its life: mails sent by flag and by redeem code (cut into mails of three), kept across a
// restart, taken one at a time (granted, then shown) or all at once (granted as totals, nothing shown).

#include "MetaFeatureFixture.h"

namespace {

using qbfeatures::FeatureTest;

// Works on the mail system directly, without the mailbox form, and judges each take by the
// player's stock, the remaining mails and the reward pop-up.
class MailTest : public FeatureTest {
protected:
    MailSystem& mail() { return MailSystem::getInstance(); }
    // Makes n gold rewards with different amounts, 10, 11, 12 and so on, so an amount tells which
    // place in the list it came from.
    static std::vector<RewardInfo> goods(int n) {
        std::vector<RewardInfo> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(ItemType_Gold, 10 + i);
        return out;
    }
};

TEST_F(MailTest, ReadsTheKindsOfMailFromTheTable) {
    ASSERT_NE(mail().getMailConfig(MailSystem::kReturnGift), nullptr);
    EXPECT_FALSE(mail().getMailConfig(MailSystem::kReturnGift)->text.empty());
    EXPECT_GE(mail().getMailConfig(MailSystem::kReturnGift)->icon.animation, 0);
    ASSERT_NE(mail().configuredRewards(MailSystem::kNewVersionGift), nullptr);
    EXPECT_FALSE(mail().configuredRewards(MailSystem::kNewVersionGift)->empty());
    EXPECT_NE(mail().getMailConfig(MailSystem::kRedeemCode), nullptr);
    // The kind is in the table, yet its rewards are a null pointer rather than an empty list, so
    // callers must test the pointer first.
    EXPECT_EQ(mail().configuredRewards(MailSystem::kRedeemCode), nullptr) << "a code brings its own goods";
    // Sent by flag alone, this kind has no goods to carry, and no mail is added.
    mail().sendMail(MailSystem::kRedeemCode);
    EXPECT_TRUE(mail().userMails().empty());
    // A flag that is not in the table answers null.
    EXPECT_EQ(mail().getMailConfig(42), nullptr);
}

TEST_F(MailTest, MailsAreCutIntoThreesKeptAcrossARestartAndTakenOneByOne) {
    mail().sendMail(MailSystem::kReturnGift);
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, goods(7)});
    // A mail with empty goods adds nothing, so the count below is 1 gift + 3 code mails = 4.
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, {}});
    ASSERT_EQ(mail().userMails().size(), 4u);
    EXPECT_EQ(mail().userMails()[0].flag, MailSystem::kReturnGift);
    // Seven goods fill two mails of three and leave one over.
    const std::vector<std::size_t> sizes = {3, 3, 1};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(mail().userMails()[i + 1].flag, MailSystem::kRedeemCode);
        EXPECT_EQ(mail().userMails()[i + 1].rewards.size(), sizes[i]);
    }
    // The last mail holds the seventh good alone: 10 + 6 = 16.
    EXPECT_EQ(mail().userMails()[3].rewards[0].num, 16);
    // This is a copy, so the takes below do not change it and it can serve for comparison after
    // the restart.
    const auto before = mail().userMails();

    advanceSeconds(3600);
    restartGame();
    EXPECT_EQ(mail().userMails(), before);

    // Taking mail 1 grants it at once, then shows it; the old mail 2 moves up.
    const int gold = data().getGold();
    // Positions count from 0, so this is the first of the code mails, holding the amounts 10, 11
    // and 12.
    mail().pickupMail(1);
    EXPECT_EQ(data().getGold(), gold + 10 + 11 + 12);
    auto* shown = dynamic_cast<zorm::UIFormMailTip*>(popup(zorm::UIFormMailTip::kForm));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownList().size(), 3u);
    EXPECT_TRUE(zorm::CommonTools::getInstance().isBusy());
    ASSERT_EQ(mail().userMails().size(), 3u);
    EXPECT_EQ(mail().userMails()[1], before[2]);
    // Four seconds are enough for the pop-up to close by itself and release the busy state.
    seconds(4);
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    EXPECT_FALSE(zorm::CommonTools::getInstance().isBusy());
    // With three mails left the valid positions are 0 to 2; the positions just outside on either
    // side must take nothing.
    for (int outside : {-1, 3})
        mail().pickupMail(outside);
    EXPECT_EQ(mail().userMails().size(), 3u);

    restartGame();
    EXPECT_EQ(mail().userMails().size(), 3u) << "the taken mail stays taken";
    EXPECT_EQ(data().getGold(), gold + 33);
}

TEST_F(MailTest, TakingAllGrantsTotalsPlainFirstWithoutAPopup) {
    const int gold = data().getGold();
    // Plain items and limited copies of the same kind are held apart, so each needs its own
    // starting count.
    const int hammers = data().getHaving(ItemType_Prop1);
    const int copies = data().getHaving(ItemType_Prop1, true);
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, {RewardInfo(ItemType_Gold, 100)}});
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, {RewardInfo(ItemType_Gold, 100)}});
    // Kinds past the totals' 53 slots are left out.
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode,
                                         {RewardInfo(ItemType_Prop1, 2, true), RewardInfo(ItemType_Prop1, 1),
                                          RewardInfo(static_cast<ItemType>(53), 5)}});
    // The four plain and limited goods add up to 200 gold, 1 plain item and 2 copies. Slots run
    // from 0 to 52, so kind 53 is the first one past them; its mail is removed all the same.
    mail().pickupAllMail();
    EXPECT_EQ(data().getGold(), gold + 200);
    EXPECT_EQ(data().getHaving(ItemType_Prop1), hammers + 1);
    EXPECT_EQ(data().getHaving(ItemType_Prop1, true), copies + 2);
    EXPECT_TRUE(mail().userMails().empty());
    EXPECT_EQ(popup(zorm::UIFormMailTip::kForm), nullptr);
    // Both the grant and the emptied mailbox must have been stored for the checks after the
    // restart to hold.
    restartGame();
    EXPECT_TRUE(mail().userMails().empty());
    EXPECT_EQ(data().getGold(), gold + 200);
}

// Mails can hold one-hour copies (kinds 41-45); taking one grants the copies, not nothing.
TEST_F(MailTest, OneHourCopiesInAMailArriveAsCopies) {
    // The reward below has a kind of its own and no limited mark, but it is the limited stock of
    // ItemType_Prop2 that grows.
    const int copies = data().getHaving(ItemType_Prop2, true);
    mail().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, {RewardInfo(ItemType_TimeProp2, 2)}});
    mail().pickupMail(0);
    EXPECT_EQ(data().getHaving(ItemType_Prop2, true), copies + 2);
}

} // namespace
