// Every control type is built as its widget from a layout, and the widgets whose layout rules are the game's own:
// the flow panel's rows, the clip box taking its children in, the background sprite's doubled position 3, and the
// video box that shows nothing.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIBGSprite.h"
#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UICheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIClipBox.h"
#include "Classes/zormCore/component/ui/widget/UIDynamicCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UIJoyStick.h"
#include "Classes/zormCore/component/ui/widget/UIJoyStickWithFourButton.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIMultiLayerCheckBoxGroup.h"
#include "Classes/zormCore/component/ui/widget/UIParticleBox.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "Classes/zormCore/component/ui/widget/UIRelativeBox.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"
#include "Classes/zormCore/component/ui/widget/UIScale9SpriteBox.h"
#include "Classes/zormCore/component/ui/widget/UIShrinkGroup.h"
#include "Classes/zormCore/component/ui/widget/UISkillButton.h"
#include "Classes/zormCore/component/ui/widget/UISlider.h"
#include "Classes/zormCore/component/ui/widget/UIVideoPlayBox.h"

#include <typeinfo>

namespace {

using qbtest::FixtureElement;

class UIWidgetsTest : public qbtest::WidgetFixture {};

// Compares the exact dynamic type, so a subclass of T fails where a dynamic_cast would accept it.
// A null element gives false before typeid dereferences it.
template <class T>
bool is(zq::UIBase* e) {
    return e && typeid(*e) == typeid(T);
}

TEST_F(UIWidgetsTest, EveryControlTypeIsBuiltAsItsWidget) {
    using Check = bool (*)(zq::UIBase*);
    const std::vector<std::pair<int, Check>> widgets = {
        {0, is<zq::UIAniBox>},
        {1, is<zq::UIButton>},
        {2, is<zq::UILabelTTF>},
        {3, is<zq::UILabelFNT>},
        {4, is<zq::UIProgressBar>},
        {5, is<zq::UICheckBox>},
        {6, is<zq::UICheckBoxGroup>},
        {7, is<zq::UIMultiLayerCheckBoxGroup>},
        {8, is<zq::UIListView>},
        {9, is<zq::UISkillButton>},
        {10, is<zq::UIJoyStick>},
        {11, is<zq::UISlider>},
        {12, is<zq::UIRichTextSimple>},
        {13, is<zq::UIEditBox>},
        {14, is<zq::UIJoyStickWithFourButton>},
        {15, is<zq::UIFlowLayoutPanel>},
        {16, is<zq::UIShrinkGroup>},
        {17, is<zq::UIParticleBox>},
        {18, is<zq::UIScale9SpriteBox>},
        {19, is<zq::UIVideoPlayBox>},
        {20, is<zq::UIClipBox>},
        {21, is<zq::UIRelativeBox>},
        {22, is<zq::UIBGSprite>},
        {23, is<zq::UIDynamicCheckBoxGroup>},
    };
    // Ties the table to the schema: a control type added there without a row here fails at once.
    ASSERT_EQ(widgets.size(), zq::ui_schema::kControls.size());
    std::vector<FixtureElement> elements;
    // The type number goes into the name, so the lookup below can find each element, and into y,
    // so the rectangles do not overlap. The last one, type 23, starts at 1160 and ends at 1200,
    // still inside the 1280 high design. The float cast is needed because braces reject a
    // narrowing from int.
    for (const auto& [type, check] : widgets)
        elements.push_back({"or" + std::to_string(100 + type), "", type, 10, float(10 + type * 50), 200, 40});
    zq::UIBase* form = build(elements);
    ASSERT_NE(form, nullptr);
    for (const auto& [type, check] : widgets) {
        SCOPED_TRACE(type);
        zq::UIBase* element = form->getChildByName("or" + std::to_string(100 + type));
        EXPECT_TRUE(check(element));
        // Every widget places itself from its rectangle (centre on screen, y up), but the relative box, which pins
        // itself to the screen.
        if (element && type != zq::ui_schema::UIRelativeBox::kType) {
            // The x centre is 10 + 200 / 2 = 110. Layout y runs down from the top, so type 0 has
            // its centre at 1280 - 30 = 1250 and type 23 at 1280 - 1180 = 100.
            EXPECT_FLOAT_EQ(element->getWorldPosition().x, 110);
            EXPECT_FLOAT_EQ(element->getWorldPosition().y, 1280 - (10 + type * 50 + 20));
        }
    }
}

TEST_F(UIWidgetsTest, TheFlowPanelLaysItsItemsOutInRows) {
    // A 300 wide panel of five 100x40 items (the third 60 high), 10 apart both ways, rows centred, block at the top.
    std::vector<FixtureElement> elements = {
        {"or1",
         "",
         15,
         0,
         0,
         300,
         400,
         {{"spacing_x", 10.0}, {"spacing_y", 10.0}, {"row_align", 1}, {"item_align", 1}, {"block_align", 0}}}};
    // All items share the rectangle origin 0, 0, so any spread found below comes from the panel
    // and not from the layout.
    for (int i = 0; i < 5; ++i)
        elements.push_back({"or" + std::to_string(10 + i), "or1", 0, 0, 0, 100, i == 2 ? 60.0f : 40.0f});
    zq::UIBase* form = build(elements);
    ASSERT_NE(form, nullptr);
    auto* panel = form->getChildByName<zq::UIFlowLayoutPanel>("or1");
    ASSERT_NE(panel, nullptr);
    // Positions count from the panel's centre, so its top is at 200. A third item would need 320
    // of the 300 width, hence two a row, at -105 + 50 = -55 and at 55. Row one is 40 high, centre
    // 180. Row two starts at 200 - 40 - 10 = 150 and is 60 high because of the third item, centre
    // 120. Row three starts at 80, centre 60.
    ASSERT_EQ(panel->getItems().size(), 5u);
    // Rows: two items (210 wide), two items, one item; each item centred on its slot and in its row.
    const eng::Vec2 expected[] = {{-55, 180}, {55, 180}, {-55, 120}, {55, 120}, {0, 60}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(panel->getItems()[std::size_t(i)]->getPosition().x, expected[i].x, 0.01);
        EXPECT_NEAR(panel->getItems()[std::size_t(i)]->getPosition().y, expected[i].y, 0.01);
    }
}

TEST_F(UIWidgetsTest, TheClipBoxTakesItsChildrenInOnTheNextTick) {
    zq::UIBase* form = build({{"or1", "", 20, 0, 0, 200, 200}, {"or2", "or1", 0, 0, 0, 50, 50}});
    ASSERT_NE(form, nullptr);
    auto* clip = form->getChildByName<zq::UIClipBox>("or1");
    zq::UIBase* inside = form->getChildByName("or2");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(inside, nullptr);
    // The build has already run one frame; this runs another before the parent is checked.
    tick();
    EXPECT_EQ(inside->getParent(), clip->getClippingNode());
    // The child now hangs below the clipping node, yet a lookup by name from the form must still
    // reach it.
    EXPECT_EQ(form->getChildByName("or2"), inside);
}

TEST_F(UIWidgetsTest, TheBackgroundSpriteReadsPositionThreeAsItsOutActionToo) {
    // The two ids differ so that a mix-up shows. If wrap_x were left out, the fixture would store
    // 0, not the -1 it stores for a missing action.
    zq::UIBase* form = build({{"or1", "", 22, 0, 0, 200, 200, {{"wrap_x", 2}, {"enter", 7}}}});
    ASSERT_NE(form, nullptr);
    zq::UIBase* sprite = form->getChildByName("or1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getEnterActionId(), 7);
    // No out action is given in the layout; the 2 is the value of wrap_x.
    EXPECT_EQ(sprite->getOutActionId(), 2);
}

TEST_F(UIWidgetsTest, TheVideoBoxShowsNothingAndItsCacheBelongsToTheScene) {
    zq::UIBase* form = build({{"or1", "", 19, 0, 0, 200, 200, {{"file", std::string("intro.mp4")}}}});
    ASSERT_NE(form, nullptr);
    auto* video = form->getChildByName<zq::UIVideoPlayBox>("or1");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getFileName(), "intro.mp4");
    EXPECT_EQ(video->getChildrenCount(), 0u);
    // The cache is shared by all video boxes, so the count of 1 relies on it being empty
    // beforehand. The fixture's setScreen sees to that, as it runs initUISystem for every new
    // scene.
    EXPECT_EQ(zq::UIVideoPlayBoxCache::size(), 1u);
    // Setting the UI system up again empties the cache, even with the same scene.
    zq::UIManager::getInstance().initUISystem(scene_.get());
    EXPECT_EQ(zq::UIVideoPlayBoxCache::size(), 0u);
}

} // namespace

namespace {

// A bitmap-font label rolling over four frames: the number counts from the one shown to the target, a step a
// frame, then stands on the target exactly; `reset` and a call without rolling show the number at once.
TEST_F(UIWidgetsTest, ARollingLabelCountsToItsTargetOverItsFrames) {
    zq::UIBase* form = build({{"tb1", "", zq::ui_schema::UILabelFNT::kType, 0, 0, 200, 60, {{"roll_frames", 4}}}});
    ASSERT_NE(form, nullptr);
    auto* label = form->getChildByName<zq::UILabelFNT>("tb1");
    ASSERT_NE(label, nullptr);
    std::vector<int> steps;
    label->setStepCallback([&](int step) { steps.push_back(step); });
    // Ticks first and reads afterwards, so entry 0 is the text after the first frame.
    auto frames = [&](int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            tick();
            shown.push_back(label->getString());
        }
        return shown;
    };
    label->setString(10);
    // No frame has run yet: setting a rolling label changes nothing on screen until the next tick.
    EXPECT_EQ(label->getString(), "0");
    // The step is 10 / 4 = 2.5 and the text drops the fraction: 2.5, 5, 7.5 and 10 show as 2, 5, 7
    // and 10. The fifth frame stays on the target.
    EXPECT_EQ(frames(5), (std::vector<std::string>{"2", "5", "7", "10", "10"}));
    // The callback gets the step without its fraction, 2 and not 2.5, and is not called on the
    // fifth frame, when the roll is over.
    EXPECT_EQ(steps, (std::vector<int>{2, 2, 2, 2}));
    // Counting down works the same way: (2 - 10) / 4 = -2 a frame, giving 8 and then 6.
    label->setString(2);
    EXPECT_EQ(frames(2), (std::vector<std::string>{"8", "6"}));
    // Comes in the middle of the roll towards 2, so the next frame must show 40 and not go on
    // counting.
    label->reset(40);
    EXPECT_FALSE(label->isRolling());
    EXPECT_EQ(frames(1), (std::vector<std::string>{"40"}));
    label->setString(7, false);
    EXPECT_EQ(label->getString(), "7");
    // This form ends on its second argument, 3, with the text made by the given function. Four
    // frames are just enough to finish the roll.
    label->setString(0, 3, [](int n) { return "x" + std::to_string(n); });
    EXPECT_EQ(frames(4).back(), "x3");
}

} // namespace
