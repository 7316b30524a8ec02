// The gifts from outside a feature: the notification gift grants each reward as it lands, so the game ended during
// the flight grants nothing and a finished flight grants once; an unusable list closes at the press; the return
// gift sends its mail once.

#include "ScreenFormsFixture.h"

#include "Classes/features/mail/MailSystem.h"
#include "Classes/shop/PaymentLogic.h"

namespace {

using qbfeatures::ScreenFormsTest;
using zorm::UIFormReturnGift_Notification;

class GiftFormsTest : public ScreenFormsTest {
protected:
    UIFormReturnGift_Notification* openNotification(const std::string& customKey) {
        PaymentLogic::getInstance().praseNotificationDataInfo(R"({"customkey":")" + customKey + R"("})");
        auto* form = open<UIFormReturnGift_Notification>(UIFormReturnGift_Notification::kForm);
        seconds(1);
        return form;
    }
};

TEST_F(GiftFormsTest, NotificationRewardsAreGrantedAsTheyLandAndNotWhenTheGameEndsInFlight) {
    const int gold = data().getGold();
    const int boosters = count(static_cast<ItemType>(5));
    auto* form = openNotification("0_100,5_3,53_2");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(press(form, UIFormReturnGift_Notification::kButton));
    seconds(0.3f);
    EXPECT_EQ(data().getGold(), gold) << "nothing before the flight lands";
    restartScreens();
    EXPECT_EQ(data().getGold(), gold);
    EXPECT_EQ(count(static_cast<ItemType>(5)), boosters);
    EXPECT_TRUE(PaymentLogic::getInstance().getNotificationRewards().empty()) << "the gift is spent";

    auto* again = openNotification("0_100,5_3,53_2");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(press(again, UIFormReturnGift_Notification::kButton));
    seconds(1.6f);
    EXPECT_EQ(data().getGold(), gold + 100);
    EXPECT_EQ(count(static_cast<ItemType>(5)), boosters + 3);
    seconds(4);
    EXPECT_EQ(popup(UIFormReturnGift_Notification::kForm), nullptr) << "closed after the largest entry landed";
    EXPECT_EQ(data().getGold(), gold + 100) << "granted once";
}

TEST_F(GiftFormsTest, ANotificationWithNothingToFlyClosesAtThePress) {
    auto* form = openNotification("0_0,-1_5");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(press(form, UIFormReturnGift_Notification::kButton));
    seconds(1);
    EXPECT_EQ(popup(UIFormReturnGift_Notification::kForm), nullptr);
}

TEST_F(GiftFormsTest, TheReturnGiftSendsItsMailOnceAndSaysSo) {
    const auto mails = MailSystem::getInstance().userMails().size();
    auto* gift = open<zorm::UIFormReturnGift>(zorm::UIFormReturnGift::kForm);
    ASSERT_NE(gift, nullptr);
    seconds(1);
    ASSERT_TRUE(press(gift, zorm::UIFormReturnGift::kButton));
    ticks(2);
    EXPECT_EQ(MailSystem::getInstance().userMails().size(), mails + 1);
    EXPECT_EQ(popup(zorm::UIFormReturnGift::kForm), nullptr);
    EXPECT_NE(popup(zorm::UIFormReturnGift::kTipForm), nullptr);
    EXPECT_FALSE(data().isNeedPopReturnGift());
}

} // namespace
