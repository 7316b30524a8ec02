// The mailbox as the player sees it: a take grants one mail once however fast the button is pressed, the list
// rebuilds without it, take-all grants the rest and shows its note, and a restart keeps what was taken.

#include "MetaFeatureFixture.h"

#include "Classes/features/mail/MailboxView.h"
#include "Classes/features/mail/UIFormMailbox.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::MailboxView;
using zorm::UIFormMailbox;

// Needs no fixture, since both functions are static and work on their arguments alone.
TEST(MailboxCounts, ReadAsTheCellsShowThem) {
    // From 1000 on, whole thousands are shown and the rest is dropped, so 2500 reads 2k. Kind 14
    // is counted in minutes and shown in hours: 90 / 60 = 1.5.
    const struct {
        int kind, count;
        const char* shown;
    } cases[] = {{0, 999, "999"}, {0, 2500, "2k"}, {0, 1000, "1k"}, {14, 90, "1.5h"}, {14, 120, "2h"}, {1, 3, "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(MailboxView::countText(c.kind, c.count), c.shown) << c.kind << " " << c.count;
    // Counts decimal digits, with zero having none: 2500 has 4, while 0 gives 0 rather than 1.
    EXPECT_EQ(MailboxView::get_length(0), 0);
    EXPECT_EQ(MailboxView::get_length(2500), 4);
}

// Presses the real buttons of the mailbox form and compares the view with the mail system behind
// it. Each test starts with three mails of 100 coins.
class MailboxFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        form<UIFormMailbox>(UIFormMailbox::kForm);
        // The note is registered as a bare control, because the tests ask only whether it is up
        // and not what it shows.
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            MailboxView::kThanks, MailboxView::kThanks, [](zq::CustomControlCreateFuncParameters p) {
                return static_cast<zq::UIBase*>(zq::UICustomBase::create(p));
            });
        for (int i = 0; i < 3; ++i)
            MailSystem::getInstance().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, {{ItemType_Gold, 100}}});
    }
    UIFormMailbox* open() {
        auto* box = zq::UIManager::getInstance().popUpFormByNameTo<UIFormMailbox>(UIFormMailbox::kForm, false);
        // Half a second of frames goes by before the rows are looked up and pressed.
        ticks(30);
        return box;
    }
    // Finds the take button of a row through the list. If the list, the row or the button is not
    // there the answer is null, which press reports as a failure.
    static zq::UIBase* takeButton(UIFormMailbox* box, int row) {
        auto* list = dynamic_cast<zq::UIListView*>(box->getChildByName(UIFormMailbox::kList));
        auto* item = list ? dynamic_cast<zq::UIBase*>(list->getItemByIndexInPoolMode(row)) : nullptr;
        return item ? item->getChildByName(MailboxView::kRowTake) : nullptr;
    }
    // Taps at the button's current place on the screen, so the touch takes the same way through
    // the dispatcher as a player's.
    static void press(zq::UIBase* button) {
        ASSERT_TRUE(button);
        eng::Director::getInstance().getEventDispatcher().injectTap(button->getWorldPosition());
    }
    static std::size_t mails() { return MailSystem::getInstance().userMails().size(); }
};

TEST_F(MailboxFormsTest, ATakeGrantsOneMailOnceAndTheListRebuildsWithoutIt) {
    UIFormMailbox* box = open();
    ASSERT_TRUE(box);
    EXPECT_TRUE(shown(box, UIFormMailbox::kNotEmpty));
    EXPECT_FALSE(shown(box, UIFormMailbox::kEmpty));
    const int coins = data().getGold();
    // The button is looked up once and pressed twice with no frame between, so the second press
    // comes before the list is rebuilt.
    zq::UIBase* take = takeButton(box, 0);
    press(take);
    press(take); // the view is locked until the list is rebuilt
    EXPECT_EQ(mails(), 2u);
    EXPECT_EQ(data().getGold(), coins + 100);
    EXPECT_TRUE(popup("mail_get")) << "the mail's rewards are shown";
    // The mail and the coins change within the press, but the view needs frames to rebuild, so its
    // count is checked after these two.
    ticks(2);
    EXPECT_EQ(box->view()->builtMails(), 2);
    restartGame();
    EXPECT_EQ(mails(), 2u);
    EXPECT_EQ(data().getGold(), coins + 100);
}

TEST_F(MailboxFormsTest, TakeAllGrantsEveryMailWithoutThePopUpAndShowsItsNote) {
    UIFormMailbox* box = open();
    ASSERT_TRUE(box);
    const int coins = data().getGold();
    zq::UIBase* all = box->getChildByName(UIFormMailbox::kTakeAll);
    press(all);
    // The second press finds no mails left and must not grant again: the gain stays 3 * 100.
    press(all);
    EXPECT_EQ(mails(), 0u);
    EXPECT_EQ(data().getGold(), coins + 300);
    EXPECT_FALSE(popup("mail_get"));
    EXPECT_TRUE(popup(MailboxView::kThanks));
    // Once the view has rebuilt, the empty state replaces the list and the take-all button is
    // hidden.
    ticks(2);
    EXPECT_TRUE(shown(box, UIFormMailbox::kEmpty));
    EXPECT_FALSE(shown(box, UIFormMailbox::kTakeAll));
    restartGame();
    EXPECT_EQ(mails(), 0u);
    EXPECT_EQ(data().getGold(), coins + 300);
}

} // namespace
