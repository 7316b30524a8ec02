// The helpers forms bind their elements with: text, show, tap, close and countdown, each safe on a layout that lacks
// the element (and listing it as missing), and the labels they drive.

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "engine/core/Missing.h"

#include <algorithm>

namespace {

using qbtest::FixtureElement;
using zq::UICustomBase;

// A form with two labels and a button is built through UIManager and then driven by its binding
// helpers, with results read back from the elements, from the list in eng::missing, or from the
// manager's pop-up state. The form type adds no behaviour to its base; it exists so that a creator
// can be registered for it. That registration has to precede the building of the form, or the cast
// to the type fails. Time moves only through tick or a direct update call, which makes countdowns
// and rolling numbers predictable.
class BoundForm : public zq::CreateSimpleT<BoundForm, UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
};

constexpr int kLabel = zq::ui_schema::UILabelTTF::kType;
constexpr int kNumbers = zq::ui_schema::UILabelFNT::kType;
constexpr int kButton = zq::ui_schema::UIButton::kType;

class UIBindingTest : public qbtest::WidgetFixture {
protected:
    // Returns null if the manager did not build a BoundForm, so callers assert on the result
    // before using it. The creator is registered ahead of build because build is what calls it.
    BoundForm* makeForm() {
        load({});
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            kForm, kForm, [](zq::CustomControlCreateFuncParameters p) -> zq::UIBase* { return BoundForm::create(p); });
        auto* form = dynamic_cast<BoundForm*>(build({
            {"tb1", "", kLabel, 100, 100, 300, 60, {{"text", std::string("start")}}},
            {"tb2", "", kNumbers, 100, 200, 300, 60, {{"roll_frames", 4}}},
            {"bt1", "", kButton, 260, 590, 200, 100},
        }));
        // Names listed while the form was being built are dropped, so a test sees only what its
        // own helper calls add.
        eng::missing::clear();
        return form;
    }
    static bool listedMissing(const std::string& name) {
        auto all = eng::missing::all();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    // The name must belong to a label of this form; the lookup result is used without a check.
    std::string text(BoundForm* form, const std::string& name) {
        return form->element<zq::UILabelBase>(name)->getString();
    }
};

TEST_F(UIBindingTest, HelpersBindWhatIsThereAndListWhatIsNot) {
    BoundForm* form = makeForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text(form, "tb1"), "start");
    EXPECT_TRUE(form->setText("tb1", "hello"));
    EXPECT_EQ(text(form, "tb1"), "hello");
    EXPECT_TRUE(form->setText("tb1", 42));
    EXPECT_EQ(text(form, "tb1"), "42");
    EXPECT_TRUE(form->hide("bt1"));
    EXPECT_FALSE(form->element("bt1")->isVisible());
    EXPECT_TRUE(form->show("bt1", true));
    EXPECT_TRUE(form->element("bt1")->isVisible());
    // Helpers that found their element must leave the list empty, so this check has to stand
    // before the failing calls below.
    EXPECT_TRUE(eng::missing::all().empty());

    EXPECT_FALSE(form->setText("tb9", "x"));
    EXPECT_FALSE(form->show("or7"));
    EXPECT_FALSE(form->onTap("bt8", [] {}));
    // The element exists but is no label. The call fails like one for an absent name, yet the list
    // entry says that the kind was wrong.
    EXPECT_FALSE(form->setText("bt1", "not a label"));
    EXPECT_TRUE(listedMissing("w/tb9"));
    EXPECT_TRUE(listedMissing("w/or7"));
    EXPECT_TRUE(listedMissing("w/bt8"));
    EXPECT_TRUE(listedMissing("w/bt1 (another kind of element)"));
}

// The button covers x 260 to 460 and y 590 to 690, so (360, 640) is its centre, while (10, 10)
// lies outside and must not count. Two taps on the centre give 2.
TEST_F(UIBindingTest, OnTapRunsOnEachClick) {
    BoundForm* form = makeForm();
    ASSERT_NE(form, nullptr);
    int taps = 0;
    ASSERT_TRUE(form->onTap("bt1", [&] { ++taps; }));
    tap({360, 640});
    tap({360, 640});
    tap({10, 10});
    EXPECT_EQ(taps, 2);
}

TEST_F(UIBindingTest, ACountdownShowsTheSecondsLeftEverySecondAndEndsOnceAtZero) {
    BoundForm* form = makeForm();
    ASSERT_NE(form, nullptr);
    int64_t left = 3725;
    int ended = 0;
    // The remaining time is asked for through the callback, so changing the variable is enough to
    // move the countdown. An empty formatter selects the default text.
    ASSERT_TRUE(form->countdown(
        "tb1", [&] { return left; }, {}, [&] { ++ended; }));
    // The first text is there without a tick: 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(text(form, "tb1"), "01:02:05");
    left = 61;
    tick(61);
    EXPECT_EQ(text(form, "tb1"), "01:01");
    left = 0;
    tick(61);
    EXPECT_EQ(text(form, "tb1"), "00:00");
    // The time stays below zero for more than another second, yet the end callback must not run
    // again.
    left = -5;
    tick(130);
    EXPECT_EQ(ended, 1);
    // A label gone with its form stops its countdown without harm.
    ASSERT_TRUE(form->countdown(
        "tb1", [&] { return int64_t(10); }, [](int64_t s) { return std::to_string(s) + "s"; }));
    EXPECT_EQ(text(form, "tb1"), "10s");
    eng::Ptr<BoundForm> kept(form); // a main form leaves its layer, and its last owner, as it closes
    form->close();
    EXPECT_TRUE(kept->isClosing());
    // The last reference goes while the countdown still has 10 seconds left, so the ticks that
    // follow would reach a dead label if the countdown did not stop.
    kept.reset();
    tick(70);
}

TEST_F(UIBindingTest, ClosingAPopUpWithoutAClosingChildRemovesItAtOnce) {
    load({});
    auto& ui = zq::UIManager::getInstance();
    ui.registUICustomControlCreateFunc(
        kForm, kForm, [](zq::CustomControlCreateFuncParameters p) -> zq::UIBase* { return BoundForm::create(p); });
    load({{"bt1", "", kButton, 260, 590, 200, 100}});
    auto* popUp = dynamic_cast<BoundForm*>(ui.popUpFormByName(kForm, false));
    ASSERT_NE(popUp, nullptr);
    tick();
    popUp->close();
    // A second close on a form already closed must do no harm.
    popUp->close();
    EXPECT_FALSE(ui.isPopUpFormExit(kForm));

    // With a closing child, its out action closes the pop-up.
    load({{"bt1", "", kButton, 260, 590, 200, 100, {{"out", qbtest::kPopUpOutAction}}}});
    popUp = dynamic_cast<BoundForm*>(ui.popUpFormByName(kForm, false));
    ASSERT_NE(popUp, nullptr);
    tick();
    popUp->close();
    // The form is only marked as closing at first and is gone once the out action has run, hence
    // the ticks before the last check.
    EXPECT_TRUE(popUp->isClosing());
    tick(3);
    EXPECT_FALSE(ui.isPopUpFormExit(kForm));
}

// Negative time shows as zero, and hours appear from 3600 seconds on. 90061 is 86400 + 3600 + 60 +
// 1, one day and 01:01:01.
TEST_F(UIBindingTest, CountdownTexts) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{-4, "00:00"}, Case{59, "00:59"}, Case{3599, "59:59"}, Case{3600, "01:00:00"},
                          Case{90061, "1d 01:01:01"}})
        EXPECT_EQ(zq::formatCountdown(c.seconds), c.text) << c.seconds;
}

TEST_F(UIBindingTest, RollingNumbersCountToTheTargetOverTheirFrames) {
    BoundForm* form = makeForm();
    ASSERT_NE(form, nullptr);
    auto* numbers = form->element<zq::UILabelFNT>("tb2");
    ASSERT_NE(numbers, nullptr);
    // The roll starts from 0 and is set to take 4 frames, so an update adds 100 / 4 = 25. The
    // fifth update shows that it stops at the target.
    numbers->setString(100);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        numbers->update(1.0f / 60);
        shown.push_back(numbers->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"25", "50", "75", "100", "100"}));
    // With false the number changes at once instead of rolling.
    numbers->setString(40, false);
    EXPECT_EQ(numbers->getString(), "40");
    EXPECT_FALSE(numbers->isRolling());
}

} // namespace
