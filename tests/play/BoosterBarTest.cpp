// The booster shelf of the HUD: what each button shows for what the player owns, when each unlocks, the one-hour
// copies' clock, the unlock tip of a locked booster, and the welcome-back notice of the extra moves.

#include "PlayFixture.h"

#include "Classes/play/SunflowerBible.h"
#include "Classes/play/UIFormAddMove.h"
#include "Classes/play/UIFormPropButtonGroup.h"

namespace qbplay {
namespace {

using Group = zorm::UIFormPropButtonGroup;
using State = zorm::UIFormGame::PropBtnState;

// Buttons are built either alone with Group::create or as part of a full HUD from openHud, and the
// checks read back named child controls, states, label text and the tip's opacity. Amounts go into
// the player data first and a refresh or broadcast then redraws the button, while unlock states
// follow the level set by reached(). The player data, the level catalogue and
// GamePlayConfig::props outlive a test, so TearDown resets the flag and the catalogue for the
// tests that change them.
class BoosterBarTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Set after the base set-up, so this factory is in place when a test body opens the HUD.
        // The unlock tests cast the HUD's button nodes to Group and fail on null if another type
        // was built.
        zorm::UIFormGame::boosterButtonFactory() = shelf_;
    }
    void TearDown() override {
        play::GamePlayConfig::props = false;
        // The catalogue goes back to what the other tests start from.
        auto& levels = LevelManager::getInstance();
        // The source is emptied before load(), otherwise the reload would ask the 100-level source
        // that reached() may have left behind.
        levels.setLevelCountSource({});
        levels.load();
        levels.setCurrentLevel(1);
        PlayTest::TearDown();
    }
    // An absent part counts as hidden, so a false result does not tell a control that was not
    // found from an invisible one.
    static bool shown(Group* group, const char* name) {
        zq::UIBase* part = group->control()->findChildByName(Group::kForm, name);
        return part && part->isVisible();
    }
    // The player has reached `level` of a catalogue of 100.
    static void reached(int level) {
        auto& levels = LevelManager::getInstance();
        levels.setLevelCountSource([] { return 100; });
        levels.load();
        levels.setCurrentLevel(level);
    }
    static Group* groupOf(const zorm::UIFormGame::BoosterButton& b) { return dynamic_cast<Group*>(b.node); }
};

TEST_F(BoosterBarTest, EachButtonShowsWhatThePlayerOwnsOfItsBooster) {
    struct Case {
        const char* what;
        int count, copies;
        State state;
        bool badge, buy, copiesBadge, lock, icon, glow;
    };
    const Case cases[] = {
        {"owned", 3, 0, State::Open, true, false, false, false, true, false},
        {"none: the plus buys more", 0, 0, State::Open, false, true, false, false, true, false},
        {"one-hour copies hide the count", 2, 1, State::Open, false, false, true, false, true, false},
        {"locked: the lock in place of the picture", 3, 0, State::Locked, false, false, false, true, false, false},
        {"taught: the glow, nothing to buy", 0, 0, State::Taught, false, false, false, false, true, true},
    };
    const int now = int(eng::clock::now());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data().setProp(GamePropsType_CrossHammer, c.count);
        // assign replaces the whole list, so the single copy of the third row is gone once the
        // fourth row assigns zero entries. Stamps equal to now have a full hour left and cannot
        // run out during the loop.
        data().getTimeLimitPropByType(GamePropsType_CrossHammer).assign(std::size_t(c.copies), now);
        Group* group = Group::create(GamePropsType_CrossHammer);
        ASSERT_NE(group, nullptr);
        eng::Ptr<Group> keep(group);
        // The state goes in before the refresh, so the redraw sees both the row's state and the
        // amounts stored above.
        group->changeState(c.state);
        group->refreshUIState();
        EXPECT_EQ(shown(group, Group::kCountBadge), c.badge);
        EXPECT_EQ(shown(group, Group::kBuyButton), c.buy);
        EXPECT_EQ(shown(group, Group::kCopiesBadge), c.copiesBadge);
        EXPECT_EQ(shown(group, Group::kLock), c.lock);
        EXPECT_EQ(shown(group, Group::kIcon), c.icon);
        EXPECT_EQ(shown(group, Group::kHighlight), c.glow);
    }
    data().getTimeLimitPropByType(GamePropsType_CrossHammer).clear();
}

TEST_F(BoosterBarTest, ACountChangeRedrawsTheBadgeOnItsBroadcast) {
    data().setProp(GamePropsType_Hammer, 2);
    eng::Ptr<Group> group(Group::create(GamePropsType_Hammer));
    ASSERT_NE(group.get(), nullptr);
    // The label is looked up once, before the amount changes, so the later check shows that the
    // broadcast rewrites this same control.
    auto* count = dynamic_cast<zq::UILabelBase*>(group->control()->findChildByName(Group::kForm, Group::kCountLabel));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "2");
    data().setProp(GamePropsType_Hammer, 0);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(Group::kRefresh, false);
    EXPECT_EQ(count->getString(), "0");
    EXPECT_TRUE(shown(group.get(), Group::kBuyButton));
}

TEST_F(BoosterBarTest, TheCopyClockReadsOneHourOnlyAtTheFullHour) {
    const int now = 1'700'000'000;
    // The first argument is when the copy started and the second is the present moment. What is
    // left is 3600 minus the time passed: 1 second gives 59:59 and 3599 seconds give 00:01.
    EXPECT_EQ(Group::copyTimeText(now, now), "1 h");
    // A start that lies ahead of the clock still reads as one hour, not as more.
    EXPECT_EQ(Group::copyTimeText(now + 5, now), "1 h");
    EXPECT_EQ(Group::copyTimeText(now - 1, now), "59:59");
    EXPECT_EQ(Group::copyTimeText(now - 3599, now), "00:01");
    // 4000 seconds are past the hour, and the text stops at zero instead of going negative.
    EXPECT_EQ(Group::copyTimeText(now - 4000, now), "00:00");
}

TEST_F(BoosterBarTest, BoostersUnlockAfterTheirTutorialLevelOrAllAtOnceForTheDeveloper) {
    reached(12);
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all unlocked" : "by level");
        play::GamePlayConfig::props = all;
        auto* hud = openHud();
        ASSERT_NE(hud, nullptr);
        std::vector<State> states;
        for (const auto& b : hud->buttons()) {
            ASSERT_NE(groupOf(b), nullptr);
            // The state is held twice, in the HUD's list and in the button node, and the two must
            // agree.
            EXPECT_EQ(groupOf(b)->state(), b.state);
            states.push_back(b.state);
        }
        // Taught at 7, 9, 12, 14 and 18: the booster of the newest level is still locked.
        const std::vector<State> byLevel = {State::Open, State::Open, State::Locked, State::Locked, State::Locked};
        EXPECT_EQ(states, all ? std::vector<State>(5, State::Open) : byLevel);
    }
}

TEST_F(BoosterBarTest, ALockedBoosterShowsItsUnlockTipOnce) {
    reached(5);
    auto* hud = openHud();
    ASSERT_NE(hud, nullptr);
    open();
    // Index 1 is the second slot, whose booster is taught at level 9, so at level 5 it is locked.
    // The tag check below confirms that it is the cross hammer.
    Group* cross = groupOf(hud->buttons()[1]);
    ASSERT_NE(cross, nullptr);
    ASSERT_EQ(cross->state(), State::Locked);
    zq::UIBase* tip = hud->element("or38");
    ASSERT_NE(tip, nullptr);
    cross->clickPropBtn();
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getTag(), int(GamePropsType_CrossHammer));
    seconds(0.5f);
    // No time passes between this reading and the second tap, so a tip that started over would
    // show up as a different opacity.
    const float shownFor = tip->getOpacity();
    // A second tap while the tip is up does not start it over.
    cross->clickPropBtn();
    EXPECT_EQ(tip->getOpacity(), shownFor);
    seconds(2.0f);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(BoosterBarTest, TheWelcomeBackNoticeShowsTheExtraMovesAndUsesUpItsAnnouncement) {
    zq::UIManager::getInstance().registUICustomControlCreateFunc(
        "add_move", "add_move", [](zq::CustomControlCreateFuncParameters p) {
            return static_cast<zq::UIBase*>(zorm::UIFormAddMove::create(p));
        });
    // Stored before the form is popped up, because the label checked below is expected to show
    // this number as soon as the form exists.
    data().setBackMoves(4);
    auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormAddMove>("add_move", false);
    ASSERT_NE(form, nullptr);
    auto* label = form->element<zq::UILabelBase>("tb4");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "+4");
    seconds(0.6f);
    tap(form->element("bt1"));
    // Touches go off right after the tap, while the form is still on its way out, so a second tap
    // cannot land on it.
    EXPECT_FALSE(form->getEnableUserTouch());
    seconds(1.0f);
    EXPECT_FALSE(zq::UIManager::getInstance().isPopUpFormExit("add_move"));
}

} // namespace
} // namespace qbplay
