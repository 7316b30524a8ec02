// Buttons: the touch rules that decide when a press, a click, a cancel, a double tap and a hold fire, and which
// buttons may take a touch at all (on screen, user touch on, first finger, no enter action, form not switched off).

#include "WidgetFixture.h"

#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "engine/action/Actions.h"

#include <string>

namespace {

using qbtest::FixtureElement;
using zq::UIButton;
using Phase = eng::EventTouch::Phase;

// Touches are injected straight into the event dispatcher at chosen points, and the button's
// callbacks write words into a log that is compared with the expected sequence. The fixture builds
// a form with one button inside a holder box and keeps the form, the log and the button's centre
// for the tests. Most tests run a table of cases and start a case with a new button and an empty
// log. tick is called where an action, a touch layer or a hold needs time to pass.
constexpr int kButton = zq::ui_schema::UIButton::kType;
constexpr int kBox = zq::ui_schema::UIAniBox::kType;

// The helpers and fields are public because the captureless lambdas in the case tables get the
// fixture as a parameter and use it from outside the class.
class UIButtonTest : public qbtest::WidgetFixture {
public:
    // "bt1" of 200x100 centred at (360, 640) on screen, inside the holder box "or1".
    UIButton* makeButton(bool hiddenParent = false) {
        // The holder fills the whole 720 by 1280 layout, so hiding it tests a hidden ancestor
        // without changing where the button is.
        form_ = build({
            {"or1", "", kBox, 0, 0, 720, 1280, {}, hiddenParent},
            {"bt1", "or1", kButton, 260, 590, 200, 100},
        });
        auto* button = form_ ? form_->getChildByName<UIButton>("bt1") : nullptr;
        if (button) {
            // Words end in a blank so that the log reads as a sequence: a click gives "enter end
            // ".
            button->setTouchEnterCallback([this](zq::UIBase*) { log_ += "enter "; });
            button->setTouchEndCallback([this](zq::UIBase*) { log_ += "end "; });
            button->setTouchCancelCallback([this](zq::UIBase*) { log_ += "cancel "; });
        }
        return button;
    }
    // The finger number only tells touches apart. A test that wants two fingers down at once
    // passes a different number for one of them.
    void touch(Phase phase, eng::Vec2 at, int64_t finger = 1) {
        eng::Director::getInstance().getEventDispatcher().injectTouch(phase, finger, at);
    }

    zq::UIBase* form_ = nullptr;
    std::string log_;
    // 260 + 200/2 = 360 and 590 + 100/2 = 640. Since 640 is half of 1280, it is the same counted
    // from the top or from the bottom.
    const eng::Vec2 centre_{360, 640};
};

TEST_F(UIButtonTest, PressReleaseAndCancelFireTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(UIButtonTest&, UIButton*)> run;
        const char* log;
    };
    const Case cases[] = {
        {"release on the button clicks",
         [](UIButtonTest& t, UIButton*) {
             t.touch(Phase::Began, t.centre_);
             t.touch(Phase::Ended, t.centre_);
         },
         "enter end "},
        {"leaving the button cancels once",
         [](UIButtonTest& t, UIButton*) {
             t.touch(Phase::Began, t.centre_);
             t.touch(Phase::Moved, {360, 900});
             t.touch(Phase::Moved, {360, 950});
             t.touch(Phase::Ended, {360, 950});
         },
         "enter cancel cancel "},
        {"a system cancel cancels",
         [](UIButtonTest& t, UIButton*) {
             t.touch(Phase::Began, t.centre_);
             t.touch(Phase::Cancelled, t.centre_);
         },
         "enter cancel "},
        {"a touch beside the button is not taken",
         [](UIButtonTest& t, UIButton*) {
             t.touch(Phase::Began, {100, 100});
             t.touch(Phase::Ended, {100, 100});
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setScreen(720, 1280);
        log_.clear();
        UIButton* button = makeButton();
        ASSERT_NE(button, nullptr);
        c.run(*this, button);
        EXPECT_EQ(log_, c.log);
        // However the touch ended, the button must not stay in its pressed state.
        EXPECT_FALSE(button->isPressed());
    }
}

TEST_F(UIButtonTest, PressShrinksTheButtonAndReleaseRestoresIt) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    touch(Phase::Began, centre_);
    // The scale changes over some frames, so ten ticks let it settle before it is compared. The
    // same goes for the release.
    tick(10);
    EXPECT_FLOAT_EQ(button->getScaleX(), UIButton::kPressedScale);
    touch(Phase::Ended, centre_);
    tick(10);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

// A list that scrolls moves the button under the finger: from 20 units on, the release is no click.
TEST_F(UIButtonTest, AButtonThatMovedTwentyUnitsDoesNotClick) {
    struct Case {
        float slide;
        bool ignoreScroll;
        const char* log;
    };
    // A slide of 19.9 still clicks and 20.0 already cancels, so the limit itself counts as moved.
    // With the check ignored even 60 clicks.
    const Case cases[] = {{19.9f, false, "enter end "}, {20.0f, false, "enter cancel "}, {60.0f, true, "enter end "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        setScreen(720, 1280);
        log_.clear();
        UIButton* button = makeButton();
        ASSERT_NE(button, nullptr);
        zq::UIManager::getInstance().setIgnoreScrollCheck(c.ignoreScroll);
        touch(Phase::Began, centre_);
        // Button and finger move by the same amount, so the release is still on the button and
        // only the distance travelled can deny the click.
        button->setPosition(button->getPosition() + eng::Vec2(0, c.slide));
        touch(Phase::Ended, centre_ + eng::Vec2(0, c.slide));
        EXPECT_EQ(log_, c.log);
        // The setting lives in the shared manager and would otherwise carry over to later cases
        // and tests.
        zq::UIManager::getInstance().setIgnoreScrollCheck(false);
    }
}

// Each case takes away one condition for accepting a touch, and the log must stay empty: not even
// the enter callback may run.
TEST_F(UIButtonTest, OnlyAButtonOnScreenWithTouchOnTakesTheFirstFinger) {
    struct Case {
        const char* name;
        bool hiddenParent;
        std::function<void(UIButtonTest&, UIButton*)> prepare;
        int64_t finger; // the second finger down gets touch id 1
    };
    const Case cases[] = {
        {"hidden ancestor", true, [](UIButtonTest&, UIButton*) {}, 1},
        {"user touch off", false, [](UIButtonTest&, UIButton* b) { b->setEnableUserTouch(false); }, 1},
        {"enter action running", false,
         [](UIButtonTest&, UIButton* b) {
             // The delay does nothing visible; it is the tag that makes it count as an enter
             // action. Five seconds outlast the single tick before the touch.
             auto* action = eng::DelayTime::create(5);
             action->setTag(zq::UIBase::kEnterActionTag);
             b->runAction(action);
         },
         1},
        {"form root switched off", false, [](UIButtonTest& t, UIButton*) { t.form_->setTouchEnable(false); }, 1},
        {"button switched off", false, [](UIButtonTest&, UIButton* b) { b->setTouchEnable(false); }, 1},
        {"second finger", false,
         [](UIButtonTest& t, UIButton*) {
             // Finger 7 goes down beside the button and stays down, so the finger that then
             // presses the button is the second one.
             t.touch(Phase::Began, {10, 10}, 7);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setScreen(720, 1280);
        log_.clear();
        UIButton* button = makeButton(c.hiddenParent);
        ASSERT_NE(button, nullptr);
        c.prepare(*this, button);
        tick();
        touch(Phase::Began, centre_, c.finger);
        touch(Phase::Ended, centre_, c.finger);
        EXPECT_EQ(log_, "");
        // The second-finger case leaves finger 7 down without an end, and it must not still count
        // as the first finger afterwards.
        eng::Director::getInstance().getEventDispatcher().cancelAllTouches();
    }
}

TEST_F(UIButtonTest, AFormSwitchedOffEatsTouchesAwayFromItsButtonsToo) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    int below = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and then claims it, the comma making true the returned value. The count
    // stays 0 only if the form took the touch before it came this far.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below, true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 10);
    form_->setTouchEnable(false);
    tick();
    touch(Phase::Began, {100, 100});
    touch(Phase::Ended, {100, 100});
    EXPECT_EQ(below, 0);
    form_->setTouchEnable(true);
    // The layer that blocks touches goes one tick after touch is switched on again. Without this
    // tick the press below would still be swallowed.
    tick();
    touch(Phase::Began, centre_);
    touch(Phase::Ended, centre_);
    EXPECT_EQ(log_, "enter end ");
    // The listener's callback refers to a local variable, so it must not stay registered after the
    // test returns.
    eng::Director::getInstance().getEventDispatcher().removeEventListener(listener);
}

TEST_F(UIButtonTest, TwoQuickPressesMakeOneDoubleTapAndAHoldFiresOnce) {
    UIButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    int doubles = 0, holds = 0;
    button->setTouchDoubleCallback([&](zq::UIBase*) { ++doubles; });
    button->setTouchAndHoldCallback([&](zq::UIBase*) { ++holds; }, 0.5f);
    tick(10);
    // The second press completes the double tap. The third must start a new pair and not form
    // another with the second, so three quick presses give one.
    for (int i = 0; i < 3; ++i) {
        touch(Phase::Began, centre_);
        touch(Phase::Ended, centre_);
        tick(2);
    }
    EXPECT_EQ(doubles, 1);
    tick(10);
    touch(Phase::Began, centre_);
    // The finger stays down well past the half second set for the hold, which must still fire only
    // once.
    tick(60);
    touch(Phase::Ended, centre_);
    EXPECT_EQ(holds, 1);
}

} // namespace
