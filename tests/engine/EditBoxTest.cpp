// Editing a text field through the text-input bridge, as the window and the console's `type` feed it.
#include "engine/widget/EditBox.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Writes down every delegate call.
struct Recorder : EditBoxDelegate {
    // Calls in the order they came, so a test can compare the whole sequence and not just the last
    // event.
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxEditingDidEndWithAction(EditBox*, EndAction action) override {
        // Tells an end caused by the return key from the others, which are lumped together.
        calls.push_back(action == EndAction::Return ? "ended by return" : "ended otherwise");
    }
};

class EditBoxTest : public ::testing::Test {
protected:
    // TextInput and the director are singletons that outlive the test, so editing, the platform
    // hooks and the scene are all cleared here. Otherwise the next test would start with an active
    // box or with hooks that refer to dead locals.
    void TearDown() override {
        input().stop();
        input().setPlatformHooks({}, {});
        Director::getInstance().reset();
    }
    static TextInput& input() { return TextInput::getInstance(); }
    // The delegate is a plain pointer to the fixture's recorder, which outlives boxes held by a
    // test body.
    Ptr<EditBox> makeBox() {
        Ptr<EditBox> box = EditBox::create({300, 60});
        box->setDelegate(&recorder);
        return box;
    }
    Recorder recorder;
};

} // namespace

TEST_F(EditBoxTest, TypingBackspaceAndReturnReachTheTextAndTheDelegate) {
    Ptr<EditBox> box = makeBox();
    box->setPlaceholder("Your name");
    EXPECT_FALSE(input().commitText("x")); // nobody is editing
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());

    box->openKeyboard();
    EXPECT_TRUE(box->isEditing());
    // commitText returns true when a box took the text; the same call gave false above, before the
    // keyboard was opened.
    EXPECT_TRUE(input().commitText("Jö"));
    EXPECT_TRUE(input().commitText("y"));
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // The text goes from "Jöy" to "Jö" to "J". Removing one byte instead of one letter would leave
    // half of the "ö" behind as broken UTF-8.
    EXPECT_TRUE(input().backspace());
    EXPECT_TRUE(input().backspace()); // the two-byte letter goes whole
    EXPECT_EQ(box->getText(), "J");
    EXPECT_EQ(box->getTextLabel()->getString(), "J");
    EXPECT_TRUE(input().enter());
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(input().commitText("z"));
    EXPECT_EQ(box->getText(), "J");

    // The delegate hears one change per commit or backspace. Return then gives three calls in a
    // fixed order: the plain end, the end with its action, and the return itself.
    const std::vector<std::string> expected = {"began",     "changed Jö", "changed Jöy",     "changed Jö",
                                               "changed J", "ended",      "ended by return", "return"};
    EXPECT_EQ(recorder.calls, expected);

    // Text set by code is cut to the limit and tells nobody.
    recorder.calls.clear();
    // The limit counts letters, not bytes: "hél" is 3 letters but 4 bytes.
    box->setMaxLength(3);
    box->setText("héllo");
    EXPECT_EQ(box->getText(), "hél");
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(EditBoxTest, ModesFlagsAndLengthFilterWhatIsTyped) {
    struct Case {
        EditBoxInputMode mode;
        EditBoxInputFlag flag;
        int maxLength;
        // Pieces committed one after the other. Several are needed where the outcome depends on
        // what the box already holds.
        std::vector<std::string> typed;
        std::string text;
        std::string shown;
    };
    // In the decimal case "1.2" is followed by ".3"; the second point is dropped and the digit
    // kept, giving "1.23". With a limit of 4, three letters and then two more keep just the first
    // of the second piece. The password case keeps its real text and shows one bullet per letter,
    // 3 for the 4 bytes of "pïn".
    const Case cases[] = {
        {EditBoxInputMode::SingleLine, EditBoxInputFlag::Sensitive, 0, {"a\nb\tc"}, "abc", "abc"},
        {EditBoxInputMode::Numeric, EditBoxInputFlag::Sensitive, 0, {"a1b2", "3"}, "123", "123"},
        {EditBoxInputMode::Decimal, EditBoxInputFlag::Sensitive, 0, {"1.2", ".3"}, "1.23", "1.23"},
        {EditBoxInputMode::PhoneNumber, EditBoxInputFlag::Sensitive, 0, {"+1 (55) x-9"}, "+1 (55) -9", "+1 (55) -9"},
        {EditBoxInputMode::EmailAddress, EditBoxInputFlag::Sensitive, 0, {"ann b@c.d"}, "annb@c.d", "annb@c.d"},
        {EditBoxInputMode::SingleLine, EditBoxInputFlag::Sensitive, 4, {"ééé", "éé"}, "éééé", "éééé"},
        {EditBoxInputMode::SingleLine, EditBoxInputFlag::Password, 0, {"pïn"}, "pïn", "•••"},
        {EditBoxInputMode::SingleLine, EditBoxInputFlag::InitialCapsAllCharacters, 0, {"code7x"}, "CODE7X", "CODE7X"},
        {EditBoxInputMode::SingleLine, EditBoxInputFlag::LowercaseAllCharacters, 0, {"MiX"}, "mix", "mix"},
    };
    for (const Case& c : cases) {
        Ptr<EditBox> box = makeBox();
        box->setInputMode(c.mode);
        box->setInputFlag(c.flag);
        box->setMaxLength(c.maxLength);
        box->openKeyboard();
        for (const auto& t : c.typed)
            input().commitText(t);
        EXPECT_EQ(box->getText(), c.text) << c.typed[0];
        EXPECT_EQ(box->getTextLabel()->getString(), c.shown) << c.typed[0];
        // Ends editing before the next case, so its text cannot reach this box.
        box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, OpeningAnotherBoxMovesTheInputToIt) {
    int starts = 0, stops = 0;
    // The hooks count how often the platform's text input is switched on and off.
    input().setPlatformHooks([&] { ++starts; }, [&] { ++stops; });
    Ptr<EditBox> first = makeBox();
    // Made without a delegate, so the recorder hears the first box alone.
    Ptr<EditBox> second = EditBox::create({300, 60});
    first->openKeyboard();
    second->openKeyboard();
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    input().commitText("hi");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "hi");
    // Losing the input to another box ends the editing, but not as a return.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "ended", "ended otherwise"}));
    EXPECT_EQ(starts, 1); // the window's text input stays on across the switch
    EXPECT_EQ(stops, 0);
    second = nullptr; // a box that goes away while editing lets go of the input
    // create() leaves a reference in the autorelease pool, so clearing the pointer is not enough;
    // the box is destroyed when the pool drains.
    AutoreleasePool::drain();
    EXPECT_FALSE(input().isActive());
    EXPECT_EQ(stops, 1);
}

TEST_F(EditBoxTest, ATapOpensTheBoxAndATapElsewhereClosesIt) {
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    Ptr<EditBox> box = makeBox();
    box->setPosition(360, 640); // centred: covers x 210..510, y 610..670
    scene->addChild(box);
    director.runWithScene(scene);
    // One tick brings the scene to life before touches are sent to it.
    director.tick();

    EventDispatcher& events = director.getEventDispatcher();
    // The same point is given twice, with y measured from opposite edges: 650 + 630 = 1280. At x
    // 300, y 650 it lies inside the box.
    events.touchBegan(1, {300, 650}, {300, 630});
    events.touchEnded(1, {300, 650}, {300, 630});
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(input().commitText("ok"));
    // This tap misses the box. It ends the editing but must keep the typed "ok".
    events.touchBegan(2, {50, 50}, {50, 1230});
    events.touchEnded(2, {50, 50}, {50, 1230});
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "ok");

    // The tap that opened the box before must do nothing now that it is disabled.
    box->setEnabled(false);
    events.touchBegan(3, {300, 650}, {300, 630});
    events.touchEnded(3, {300, 650}, {300, 630});
    EXPECT_FALSE(box->isEditing());
}
