// Check boxes and their groups: the check modes, silent changes, the radio group, and the tab group's pages.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIDynamicCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"

namespace {

// Forms with check boxes are built from element records, tapped at screen points, and then asked
// for their checked state, their current page or the calls they made. Single boxes come first,
// followed by three ways of grouping them: a radio group, tabs that open a form as their page, and
// a strip whose entries are made from templates. The groups find their boxes by the names given in
// their properties, so those must match the element names in the same form. Tests tick once after
// building a group, before they tap it.
constexpr int kCheck = zq::ui_schema::UICheckBox::kType;
constexpr int kGroup = zq::ui_schema::UICheckBoxGroup::kType;

class UICheckBoxTest : public qbtest::WidgetFixture {};

TEST_F(UICheckBoxTest, EachCheckModeChangesByTouchAsItShould) {
    struct Case {
        int mode;
        bool startChecked;
        bool after;
        int changes;
    };
    // Mode 0 toggles on touch. Mode 1 can be checked but not unchecked, so a tap on a checked box
    // changes nothing and reports nothing. Mode 2 does not react to touch at all.
    const Case cases[] = {
        {0, false, true, 1}, {0, true, false, 1}, {1, false, true, 1}, {1, true, true, 0}, {2, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setScreen(720, 1280);
        zq::UIBase* form =
            build({{"cb1", "", kCheck, 260, 590, 200, 100, {{"check_mode", c.mode}, {"checked", c.startChecked}}}});
        ASSERT_NE(form, nullptr);
        auto* box = form->getChildByName<zq::UICheckBox>("cb1");
        ASSERT_NE(box, nullptr);
        int changes = 0;
        // Subscribed after the form is built, so setting the initial state is not counted as a
        // change.
        box->checkedChangedDelegate += [&](zq::UICheckBox*, bool) { ++changes; };
        tap({360, 640});
        EXPECT_EQ(box->isChecked(), c.after);
        EXPECT_EQ(changes, c.changes);
    }
}

// The box is locked only while its check or uncheck action runs: an id with no action behind it locks nothing.
TEST_F(UICheckBoxTest, AChangeActionThatDoesNotExistLeavesTheBoxWorking) {
    zq::setEditorActionRunner(nullptr); // the game's own actions, which have nothing under these ids
    zq::UIBase* form = build({{"cb1", "", kCheck, 260, 590, 200, 100, {{"check", 30000}, {"uncheck", 30001}}}});
    ASSERT_NE(form, nullptr);
    auto* box = form->getChildByName<zq::UICheckBox>("cb1");
    ASSERT_NE(box, nullptr);
    tap({360, 640});
    EXPECT_TRUE(box->isChecked());
    // The second tap can uncheck the box only if the first one left no lock behind, which is what
    // would happen if the box waited for an action that never runs.
    EXPECT_FALSE(box->isLocked());
    tap({360, 640});
    EXPECT_FALSE(box->isChecked());
}

TEST_F(UICheckBoxTest, AnAnimationTakesThePlaceOfAPictureAndFollowsTheCheck) {
    auto& scene = zq::SceneCommonDataManager::getInstance();
    // The animation's class id is looked up by file name, and the lookup needs this configuration
    // loaded first. The check for a value of 0 or more stops the test if the name is not found.
    scene.initWithFile("Scene/scene.config");
    const int coin = scene.getClassIDByAniFileName("jinbi_xuanzhuan");
    ASSERT_GE(coin, 0);
    zq::UIBase* form = build({{"cb1", "", kCheck, 260, 590, 200, 100}});
    ASSERT_NE(form, nullptr);
    auto* box = form->getChildByName<zq::UICheckBox>("cb1");
    ASSERT_NE(box, nullptr);
    // Slot 1 is the checked look and slot 0 the unchecked one. Slot 1 is set first, so its player
    // comes first among the children. Both use the same animation, which leaves that order as the
    // only way to tell the players apart.
    box->setAnimationID(zq::AnimationID(coin, 0), 1);
    box->setAnimationID(zq::AnimationID(coin, 0), 0);
    std::vector<zq::AniPlayer*> players;
    for (eng::Node* child : box->getChildren())
        if (auto* player = dynamic_cast<zq::AniPlayer*>(child))
            players.push_back(player);
    ASSERT_EQ(players.size(), 2u);
    auto shown = [&] { return std::make_pair(players[0]->isVisible(), players[1]->isVisible()); };
    // The box starts unchecked, so the second player, the one for slot 0, is the visible one.
    EXPECT_EQ(shown(), std::make_pair(false, true));
    box->setChecked(true);
    EXPECT_EQ(shown(), std::make_pair(true, false));
}

TEST_F(UICheckBoxTest, ARadioGroupKeepsOneMemberChecked) {
    // The members are named in one string, separated by bars, and their order gives the index: cb1
    // is 0, cb2 is 1 and cb3 is 2.
    zq::UIBase* form = build({
        {"or1", "", kGroup, 0, 0, 720, 400, {{"members", std::string("cb1|cb2|cb3")}}},
        {"cb1", "or1", kCheck, 0, 0, 200, 100},
        {"cb2", "or1", kCheck, 250, 0, 200, 100},
        {"cb3", "or1", kCheck, 500, 0, 200, 100},
    });
    ASSERT_NE(form, nullptr);
    auto* group = form->getChildByName<zq::UICheckBoxGroup>("or1");
    ASSERT_NE(group, nullptr);
    // The group has its members bound by the end of this tick. The assertion below stops the test
    // if it has not, since taps would then prove nothing about the group.
    tick();
    ASSERT_TRUE(group->isBound());
    // The second box covers x 250 to 450 and the first 100 units from the top, so its centre is x
    // = 350 and 1280 - 50 counted from the bottom.
    tap({350, 1280 - 50});
    EXPECT_EQ(group->getCheckedIndex(), 1);
    tap({600, 1280 - 50});
    EXPECT_EQ(group->getCheckedIndex(), 2);
    EXPECT_FALSE(group->getMember(1)->isChecked());
    // Tapping the checked member again must leave it checked, otherwise the group would end up
    // with no choice.
    tap({600, 1280 - 50});
    EXPECT_TRUE(group->getMember(2)->isChecked());
    // Silent changes call no delegate.
    int changes = 0;
    group->getMember(0)->checkedChangedDelegate += [&](zq::UICheckBox*, bool) { ++changes; };
    group->getMember(0)->setCheckedWithoutChangeCallFunc(true);
    EXPECT_EQ(changes, 0);
}

} // namespace

namespace {

constexpr int kTabs = zq::ui_schema::UIMultiLayerCheckBoxGroup::kType;
constexpr int kLabel = zq::ui_schema::UILabelTTF::kType;

class UITabGroupTest : public qbtest::WidgetFixture {
protected:
    // Builds a form with two tabs and returns its tab group, or null if the form could not be
    // made. The keep argument decides whether a page that is put away stays alive.
    zq::UIMultiLayerCheckBoxGroup* makeTabs(bool keep) {
        // Tabs and pages are paired by position in their two lists: cb1 opens page_a and cb2 opens
        // page_b. The pages are forms of their own, so they have to be loaded together with the
        // main form.
        loadForms({
            {kForm,
             {{"or1",
               "",
               kTabs,
               0,
               0,
               720,
               400,
               {{"members", std::string("cb1|cb2")}, {"pages", std::string("page_a|page_b")}, {"keep_pages", keep}}},
              {"cb1", "or1", kCheck, 0, 0, 200, 100},
              {"cb2", "or1", kCheck, 250, 0, 200, 100}}},
            {"page_a", {{"tb1", "", kLabel, 0, 500, 200, 50}}},
            {"page_b", {{"tb1", "", kLabel, 0, 500, 200, 50}}},
        });
        zq::UIBase* form = zq::UIManager::getInstance().createFormByName(kForm, false);
        if (!form)
            return nullptr;
        // The form is created outside any layer and must be added to one by hand before taps can
        // reach its boxes.
        zq::UIManager::getInstance().getMainFormLayer()->addChild(form);
        tick();
        return form->getChildByName<zq::UIMultiLayerCheckBoxGroup>("or1");
    }
};

TEST_F(UITabGroupTest, CheckingATabShowsItsPageAndPutsThePreviousOneAway) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        setScreen(720, 1280);
        auto* tabs = makeTabs(keep);
        ASSERT_NE(tabs, nullptr);
        // No tab is open until one is tapped, and -1 stands for that.
        EXPECT_EQ(tabs->getCurrentLayer(), -1);
        tap({100, 1280 - 50});
        EXPECT_EQ(tabs->getCurrentLayer(), 0);
        zq::UIBase* first = tabs->getPage(0);
        ASSERT_NE(first, nullptr);
        // The page hangs on the tab group itself and not on a form layer.
        EXPECT_EQ(first->getParent(), tabs);
        tap({350, 1280 - 50});
        EXPECT_EQ(tabs->getCurrentLayer(), 1);
        ASSERT_NE(tabs->getPage(1), nullptr);
        EXPECT_FALSE(tabs->getMember(0)->isChecked());
        EXPECT_TRUE(tabs->getMember(1)->isChecked());
        auto& ui = zq::UIManager::getInstance();
        // The page that was put away is on the skip list, so it would come back without its enter
        // action, while the page now showing is not. This holds whether pages are kept or not.
        EXPECT_TRUE(ui.isElementSkipEnterAction("page_a", "page_a"));
        EXPECT_FALSE(ui.isElementSkipEnterAction("page_b", "page_b"));
        if (keep) {
            EXPECT_EQ(tabs->getPage(0), first);
            // A kept page stays a child and is moved to the put-away depth instead of being
            // removed.
            EXPECT_EQ(first->getLocalZOrder(), zq::UIMultiLayerCheckBoxGroup::kPutAwayPageZ);
            // Back to the first page: the kept one comes again, not a second copy.
            tap({100, 1280 - 50});
            EXPECT_EQ(tabs->getPage(0), first);
        } else {
            // Without keeping, the page is dropped from its slot. The pointer taken earlier must
            // not be used from here on, and this branch does not touch it.
            EXPECT_EQ(tabs->getPage(0), nullptr);
        }
    }
}

} // namespace

namespace {

class UIDynamicStripTest : public qbtest::WidgetFixture {};

// Covers the strip from its templates to its taps: entries get their text, open ones behave as one
// choice, and a locked one reports its tap without being chosen.
TEST_F(UIDynamicStripTest, EntriesAreBuiltFromTheTemplatesAndOpenOnesActAsOneChoice) {
    zq::UIBase* form = build({
        {"or1",
         "",
         zq::ui_schema::UIDynamicCheckBoxGroup::kType,
         0,
         0,
         720,
         200,
         {{"template", std::string("cb7")}, {"locked_template", std::string("cb8")}, {"direction", 2}}},
        {"or9", "", -1, 0, 0, 10, 10},
        {"cb7", "or9", kCheck, 0, 0, 200, 100},
        {"tb7", "cb7", zq::ui_schema::UILabelTTF::kType, 0, 0, 200, 100},
        {"cb8", "or9", kCheck, 0, 0, 200, 100},
    });
    ASSERT_NE(form, nullptr);
    // The templates are taken out of the form as it is built, so a search by name finds no stray
    // box besides the entries.
    EXPECT_EQ(form->getChildByName("cb7"), nullptr);
    auto* strip = form->getChildByName<zq::UIDynamicCheckBoxGroup>("or1");
    ASSERT_NE(strip, nullptr);
    std::vector<int> selected, lockedTaps;
    strip->onSelect = [&](int i) { selected.push_back(i); };
    strip->onLockedTap = [&](int i) { lockedTaps.push_back(i); };
    // Texts and lock flags go together by index. The third entry is locked and so comes from cb8,
    // which has no label element under it, unlike cb7.
    strip->setEntries({"one", "two", "three"}, {false, false, true});
    ASSERT_EQ(strip->getEntryCount(), 3);
    // Copies keep the element names of their template, so the label is searched for within one
    // entry and not in the whole form.
    auto* label = strip->getEntry(1)->getChildByName<zq::UILabelBase>("tb7");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "two");
    strip->select(1);
    strip->select(2); // locked: no choice
    EXPECT_EQ(strip->getSelected(), 1);
    // The refused choice leaves the selection at 1 and makes no call, so the callback ran only for
    // the open entry.
    EXPECT_EQ(selected, (std::vector<int>{1}));
    auto* first = strip->getEntry(0);
    ASSERT_NE(first, nullptr);
    tick();
    tap(first->getWorldPosition());
    EXPECT_EQ(strip->getSelected(), 0);
    // Tapping the locked entry goes to the other callback, with the entry's index.
    tap(strip->getEntry(2)->getWorldPosition());
    EXPECT_EQ(lockedTaps, (std::vector<int>{2}));
}

} // namespace
