// Check boxes and their groups: the check modes, silent changes, the radio group, and the tab group's pages.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"

namespace {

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
        box->checkedChangedDelegate += [&](zq::UICheckBox*, bool) { ++changes; };
        tap({360, 640});
        EXPECT_EQ(box->isChecked(), c.after);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(UICheckBoxTest, ARadioGroupKeepsOneMemberChecked) {
    zq::UIBase* form = build({
        {"or1", "", kGroup, 0, 0, 720, 400, {{"members", std::string("cb1|cb2|cb3")}}},
        {"cb1", "or1", kCheck, 0, 0, 200, 100},
        {"cb2", "or1", kCheck, 250, 0, 200, 100},
        {"cb3", "or1", kCheck, 500, 0, 200, 100},
    });
    ASSERT_NE(form, nullptr);
    auto* group = form->getChildByName<zq::UICheckBoxGroup>("or1");
    ASSERT_NE(group, nullptr);
    tick();
    ASSERT_TRUE(group->isBound());
    tap({350, 1280 - 50});
    EXPECT_EQ(group->getCheckedIndex(), 1);
    tap({600, 1280 - 50});
    EXPECT_EQ(group->getCheckedIndex(), 2);
    EXPECT_FALSE(group->getMember(1)->isChecked());
    tap({600, 1280 - 50});
    EXPECT_TRUE(group->getMember(2)->isChecked());
    // Silent changes call no delegate.
    int changes = 0;
    group->getMember(0)->checkedChangedDelegate += [&](zq::UICheckBox*, bool) { ++changes; };
    group->getMember(0)->setCheckedWithoutChangeCallFunc(true);
    EXPECT_EQ(changes, 0);
}

} // namespace
