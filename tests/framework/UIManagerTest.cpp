// Forms built from the compiled layouts through the UI manager: the element tree, anchoring on screens of other
// shapes, main forms, the pop-up stack with its blur and touch blocking, and the refresh broadcasts.

#include "UITestSupport.h"

#include "Classes/zormCore/component/ui/UIActionFormHooks.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "engine/core/Missing.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/RenderTestSupport.h"

#include <string>
#include <vector>

namespace {

using qbtest::UIFixture;
using zq::UIBase;
using zq::UIManager;

std::vector<std::string> childNames(UIBase* element) {
    std::vector<std::string> out;
    for (UIBase* child : element->getElementChildren())
        out.push_back(child->getElementName());
    return out;
}

class UIManagerTest : public UIFixture {
protected:
    UIManager& ui = UIManager::getInstance();
};

TEST_F(UIManagerTest, CoverIsBuiltInNameOrderWithItsHiddenButtons) {
    UIBase* cover = ui.createFormByName("cover", false);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isFormRoot());
    // Name order, not source order: "or11" before "or12" before "or2" before "or28" before "or3".
    EXPECT_EQ(childNames(cover),
              (std::vector<std::string>{"bt1", "bt2", "bt3", "or1", "or11", "or12", "or2", "or28", "or3", "tb1"}));
    UIBase* badge = cover->getChildByName("or12");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(childNames(badge), (std::vector<std::string>{"or15", "or9", "tb3"}));
    for (const char* hidden : {"bt1", "bt2", "bt3", "or12", "or9"})
        EXPECT_FALSE(cover->getChildByName(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(cover->getChildByName("or3")->isVisible());
    // The progress bar and the title are what the cover's code looks for.
    EXPECT_EQ(cover->getChildByName<qbtest::TestControl>("or3")->type(), zq::ui_schema::UIProgressBar::kType);
    EXPECT_EQ(ui.getBlockDataByType("cover", "or11", zq::FormDataType::AnimationAction), 0);
    EXPECT_EQ(ui.getAniFileNameByUIAniID(ui.getBlockDataByType("cover", "or11", zq::FormDataType::AnimationId)),
              "cover_title");
    EXPECT_EQ(ui.createFormByName("no_such_form", false), nullptr);
}

// Where elements of the cover land (their centres, design y up) on three shapes of screen: the layout's own
// 9:16, a tall phone that keeps the width, and a 3:4 tablet that keeps the height.
TEST_F(UIManagerTest, PinnedElementsKeepTheirEdgesOnEveryScreen) {
    struct Case {
        float w, h;
        eng::Vec2 title, start, bar, hedgehog, version;
    };
    const Case cases[] = {
        {720, 1280, {360, 950}, {360, 300}, {360, 200}, {360, 640}, {620, 48}},
        {720, 1560, {360, 1230}, {360, 300}, {360, 200}, {360, 780}, {620, 48}},
        {960, 1280, {480, 950}, {480, 300}, {480, 200}, {480, 640}, {860, 48}},
    };
    for (const Case& c : cases) {
        setScreen(c.w, c.h);
        ui.runWithFormByName("cover", 0);
        UIBase* cover = ui.getFormByName("cover", 0);
        ASSERT_NE(cover, nullptr);
        auto at = [&](const char* name) { return cover->getChildByName(name)->getWorldPosition(); };
        const std::string screen = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        EXPECT_EQ(at("or11"), c.title) << screen;   // pinned to the top
        EXPECT_EQ(at("bt1"), c.start) << screen;    // to the bottom
        EXPECT_EQ(at("or3"), c.bar) << screen;      // to the bottom
        EXPECT_EQ(at("or2"), c.hedgehog) << screen; // to the centre
        EXPECT_EQ(at("tb1"), c.version) << screen;  // to the bottom right
        // Nested elements move with their pinned parent.
        UIBase* label = cover->getChildByName("bt1")->getChildByName("tb2");
        EXPECT_EQ(label->getWorldPosition(), c.start) << screen;
    }
}

TEST_F(UIManagerTest, MainFormsAreCachedPerLayerAndSwitchBack) {
    ui.runWithFormByName("cover", 0);
    UIBase* cover = ui.getFormByName("cover");
    ui.runWithFormByName("zhuanchang", 0);
    UIBase* loading = ui.getFormByName("zhuanchang", 0);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(ui.getCurrentMainForm(0), loading);
    ui.runWithFormByName("cover", 0);
    EXPECT_EQ(ui.getFormByName("cover", 0), cover); // the cached one, not a new build
    EXPECT_EQ(ui.getCurrentMainForm(0), cover);
    EXPECT_EQ(ui.getMainFormLayer()->getChildrenCount(), 2u);
    EXPECT_EQ(ui.getFormByName("cover", 1), nullptr);
    ui.removeExistFormFromMapByName("cover", -1);
    EXPECT_EQ(ui.getFormByName("cover"), nullptr);
    EXPECT_EQ(cover->getParent(), ui.getMainFormLayer());
}

TEST_F(UIManagerTest, PopUpStacksBlursBlocksTouchesBelowAndCloses) {
    ui.runWithFormByName("cover", 0);
    UIBase* cover = ui.getFormByName("cover");
    UIBase* start = cover->getChildByName("bt1");
    start->setVisible(true);
    int starts = 0;
    start->setTouchEndCallback([&](UIBase*) { ++starts; });
    tick();
    tap(start);
    EXPECT_EQ(starts, 1);

    UIBase* quit = ui.popUpFormByName("quit", true);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(ui.getTopPopUpForm(), quit);
    EXPECT_EQ(ui.getBlurNode(), nullptr); // the blur comes a tick later
    tick();
    ASSERT_NE(ui.getBlurNode(), nullptr);
    EXPECT_TRUE(ui.getBlurNode()->isVisible());
    EXPECT_TRUE(ui.getPopUpLayer()->isVisible()); // hidden only while the shot was taken
    tap(start);
    EXPECT_EQ(starts, 1) << "the pop-up's blocker swallows touches meant for the cover";

    // A second pop-up stacks over the first without a second blur.
    UIBase* second = ui.popUpFormByName("quit", true);
    EXPECT_EQ(ui.getPopUpForms(), (std::vector<UIBase*>{quit, second}));
    ui.removePopUpForm();
    EXPECT_EQ(ui.getTopPopUpForm(), quit); // off the stack at once
    EXPECT_EQ(second->getParent(), ui.getPopUpLayer());
    eng::Weak<UIBase> secondLeft(second);
    tick();
    EXPECT_EQ(secondLeft.get(), nullptr); // and out of the scene a tick later
    tick(30);
    EXPECT_TRUE(ui.getBlurNode()->isVisible());

    // "Stay" runs the form's out action; the panel's out action removes the pop-up.
    UIBase* stay = quit->getChildByName("or1")->getChildByName("bt2");
    ASSERT_NE(stay, nullptr);
    eng::Weak<UIBase> quitLeft(quit);
    tap(stay);
    tick(2);
    EXPECT_FALSE(ui.isPopUpFormExit());
    tick(30);
    EXPECT_EQ(quitLeft.get(), nullptr);
    EXPECT_FALSE(ui.getBlurNode()->isVisible());
    tap(start);
    EXPECT_EQ(starts, 2);
}

TEST_F(UIManagerTest, BlurOpenedRightAfterTheLastClosedStays) {
    ui.runWithFormByName("cover", 0);
    ui.popUpFormByName("quit", true);
    tick();
    ui.removePopUpForm();
    tick(3); // the blur is fading out
    ui.popUpFormByName("quit", true);
    tick(60);
    ASSERT_NE(ui.getBlurNode(), nullptr);
    EXPECT_TRUE(ui.getBlurNode()->isVisible());
    EXPECT_EQ(ui.getBlurNode()->getOpacity(), 255);
}

TEST_F(UIManagerTest, RemovingAllPopUpsLeavesTheBlurForTheNext) {
    ui.runWithFormByName("cover", 0);
    ui.popUpFormByName("quit", true);
    tick();
    ui.removeAllPopUpForm();
    tick(30);
    EXPECT_TRUE(ui.getBlurNode()->isVisible());
    ui.popUpFormByName("quit", false);
    tick(30);
    EXPECT_TRUE(ui.getBlurNode()->isVisible());
    ui.removePopUpFormByName("no_such_form"); // changes nothing
    EXPECT_TRUE(ui.isPopUpFormExit("quit"));
    ui.removePopUpFormByName("quit");
    tick(30);
    EXPECT_FALSE(ui.getBlurNode()->isVisible());
}

TEST_F(UIManagerTest, VisibleLimitFadesTheLowestPopUps) {
    ui.setVisiblePopUpLimit(2);
    ui.runWithFormByName("cover", 0);
    std::vector<UIBase*> forms;
    for (int i = 0; i < 4; ++i)
        forms.push_back(ui.popUpFormByName("quit", false));
    tick(70);
    EXPECT_FALSE(forms[0]->isVisible());
    EXPECT_FALSE(forms[1]->isVisible());
    EXPECT_TRUE(forms[2]->isVisible());
    ui.removePopUpForm();
    EXPECT_TRUE(forms[1]->isVisible());
    tick(70);
    EXPECT_EQ(forms[1]->getOpacity(), 255);
    EXPECT_FALSE(forms[0]->isVisible());
    ui.setVisiblePopUpLimit(-1);
}

// A form turned off eats every touch that reaches it, before its own buttons; a pop-up above still gets its own.
// Any other element eats only touches on its own rectangle.
TEST_F(UIManagerTest, TouchOffEatsTheFormOrTheElementsArea) {
    ui.runWithFormByName("cover", 0);
    UIBase* cover = ui.getFormByName("cover");
    UIBase* start = cover->getChildByName("bt1");
    UIBase* login = cover->getChildByName("bt2");
    start->setVisible(true);
    login->setVisible(true);
    int starts = 0, logins = 0;
    start->setTouchEndCallback([&](UIBase*) { ++starts; });
    login->setTouchEndCallback([&](UIBase*) { ++logins; });

    cover->setTouchEnable(false);
    cover->setTouchEnable(false);
    EXPECT_FALSE(cover->isTouchEnable());
    tick();
    tap(start);
    tap(login);
    EXPECT_EQ(starts + logins, 0);

    UIBase* quit = ui.popUpFormByName("quit", false);
    tick();
    tap(quit->getChildByName("or1")->getChildByName("bt2"));
    tick(2);
    EXPECT_FALSE(ui.isPopUpFormExit());

    cover->setTouchEnable(true);
    EXPECT_TRUE(cover->isTouchEnable()); // at once; the layer goes next tick
    start->setTouchEnable(false);
    tick();
    tap(start);
    tap(login);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(logins, 1);
}

TEST_F(UIManagerTest, TemplatesAreBuiltByNameWithTheirSubtree) {
    UIBase* frame = ui.createUIControlByName("quit", "or1");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(childNames(frame), (std::vector<std::string>{"bt1", "bt2", "bt90", "or2", "or90", "tb1"}));
    EXPECT_EQ(childNames(frame->getChildByName("or90")), (std::vector<std::string>{"tb90"}));
    EXPECT_EQ(ui.createUIControlByName("quit", "missing"), nullptr);
}

// A layout with a registered class is built by it; its element children are the form's top-level controls.
class CustomForm : public zq::CreateSimpleT<CustomForm, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    bool init() override {
        if (!UICustomBase::init())
            return false;
        bound = getChildByName("bt0") != nullptr;
        return true;
    }
    bool bound = false;
};

TEST_F(UIManagerTest, RegisteredFormClassesBuildTheirLayout) {
    ui.registUICustomControlCreateFunc(
        "quit", "quit", [](zq::CustomControlCreateFuncParameters p) -> UIBase* { return CustomForm::create(p); });
    auto* quit = dynamic_cast<CustomForm*>(ui.popUpFormByName("quit", false));
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->bound);
    EXPECT_EQ(childNames(quit), (std::vector<std::string>{"bt0", "or1"}));
    ui.registUICustomControlCreateFunc("quit", "quit", nullptr);
}

// --- refresh broadcasts

TEST_F(UIManagerTest, DeferredRefreshesCoalesceAndRunInOrder) {
    std::vector<std::string> log;
    auto make = [&](const char* name) {
        UIBase* e = UIBase::create();
        e->setUIElementName("test", name);
        ui.getPopUpLayer()->addChild(e);
        return e;
    };
    UIBase* a = make("a");
    UIBase* b = make("b");
    UIBase* c = make("c");
    // Named groups run in registration order; the first function of an element stays.
    ui.registerUIRefreshFunctionWithName("coins", c, [&] { log.push_back("c"); });
    ui.registerUIRefreshFunctionWithName("coins", a, [&] { log.push_back("a"); });
    ui.registerUIRefreshFunctionWithName("coins", a, [&] { log.push_back("a2"); });
    // Per-element functions run in creation order of the elements; a later one replaces.
    ui.registerUIRefreshFunction(b, [&] { log.push_back("B"); });
    ui.registerUIRefreshFunction(a, [&] { log.push_back("A0"); });
    ui.registerUIRefreshFunction(a, [&] { log.push_back("A"); });

    ui.callUIRefreshFunctionsWithName("coins", true);
    ui.callUIRefreshFunctionsWithName("coins", true);
    ui.callUIRefreshFunctions(true);
    ui.callUIRefreshFunctions(true);
    EXPECT_TRUE(log.empty());
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "A", "B"}));
    log.clear();
    ui.callUIRefreshFunctionsWithName("coins", true);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));

    // Leaving the scene drops the element's functions.
    log.clear();
    c->removeFromParent();
    ui.callUIRefreshFunctionsWithName("coins", false);
    ui.callUIRefreshFunctions(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "A", "B"}));
}

TEST_F(UIManagerTest, HandlersMayDestroyAndRegisterDuringABroadcast) {
    std::vector<std::string> log;
    eng::Ptr<UIBase> first = UIBase::create(), second = UIBase::create(), third = UIBase::create();
    tick(); // only the pointers here hold them now
    bool inner = true;
    ui.registerUIRefreshFunctionWithName("energy", first.get(), [&] {
        log.push_back("first");
        if (!inner)
            return;
        inner = false;
        second.reset(); // destroyed mid-broadcast: it must not be called
        ui.registerUIRefreshFunctionWithName("energy", first.get(), [&] { log.push_back("again"); });
        ui.registerUIRefreshFunctionWithName("energy", third.get(), [&] { log.push_back("late"); });
        ui.callUIRefreshFunctionsWithName("energy", true); // asked from inside its own broadcast: dropped
    });
    ui.registerUIRefreshFunctionWithName("energy", second.get(), [&] { log.push_back("second"); });
    ui.callUIRefreshFunctionsWithName("energy", true);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    ui.callUIRefreshFunctionsWithName("energy", false);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
    ui.removeUIRefreshByNameFunction(first.get());
    ui.removeUIRefreshByNameFunction(std::string("energy"));
    log.clear();
    ui.callUIRefreshFunctionsWithName("energy", false);
    EXPECT_TRUE(log.empty());
}

TEST_F(UIManagerTest, SpecialRefreshesAreKeyedByNames) {
    int calls = 0;
    ui.registerSpecialUIRefreshFunction("map", "bt3", [&] { ++calls; });
    ui.registerSpecialUIRefreshFunction("map", "bt3", [&] { calls += 10; });
    ui.callSpecialUIRefreshFunctions("map", "bt3");
    ui.callSpecialUIRefreshFunctions("map", "bt4");
    ui.removeSpecialUIRefreshFunction("map", "bt3");
    ui.callSpecialUIRefreshFunctions("map", "bt3");
    EXPECT_EQ(calls, 10);
}

} // namespace

namespace {

TEST_F(UIManagerTest, AskingForAnElementTheLayoutLacksIsListed) {
    eng::missing::clear();
    UIBase* cover = ui.createFormByName("cover", false);
    EXPECT_NE(cover->getChildByName("bt1"), nullptr);
    EXPECT_EQ(cover->getChildByName("bt77"), nullptr);
    EXPECT_EQ(eng::missing::all(), (std::vector<std::string>{"cover/bt77"}));
    eng::missing::clear();
}

// The blur is drawn from the scene behind the pop-ups: a red and blue screen mixes at the seam, and a pop-up's own
// drawing is not in it.
TEST_F(UIManagerTest, BlurShowsTheSceneBehindThePopUpsSoftened) {
    std::string error;
    if (!rendertest::sharedContext(error))
        GTEST_SKIP() << "no offscreen GL context: " << error;
    eng::Renderer renderer;
    ui.runWithFormByName("cover", 0);
    auto* red = eng::LayerColor::create(eng::Rgba(255, 0, 0), 360, 1280);
    auto* blue = eng::LayerColor::create(eng::Rgba(0, 0, 255), 360, 1280);
    blue->setPosition(360, 0);
    ui.getMainFormLayer()->addChild(red, -1);
    ui.getMainFormLayer()->addChild(blue, -1);
    UIBase* quit = ui.popUpFormByName("quit", true);
    auto* green = eng::LayerColor::create(eng::Rgba(0, 255, 0), 100, 100);
    green->setPosition(600, 1100);
    quit->addChild(green);
    tick();
    ASSERT_NE(ui.getBlurTexture(), nullptr);
    std::vector<uint8_t> px = ui.getBlurTexture()->readPixels();
    const int width = ui.getBlurTexture()->getPixelsWide();
    ASSERT_EQ(px.size(), std::size_t(width * ui.getBlurTexture()->getPixelsHigh() * 4));
    auto at = [&](int x, int yFromTop) {
        const uint8_t* p = &px[std::size_t((yFromTop * width + x) * 4)];
        return eng::Rgba(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(rendertest::near(at(100, 640), eng::Rgba(255, 0, 0)));
    EXPECT_TRUE(rendertest::near(at(650, 130), eng::Rgba(0, 0, 255))) << "the pop-up is not in its own blur";
    eng::Rgba seam = at(360, 640);
    EXPECT_GT(seam.r, 60);
    EXPECT_GT(seam.b, 60);
    ui.forgetScene();
}

} // namespace

namespace {

TEST_F(UIManagerTest, ShowingTheCurrentMainFormAgainRunsOnlyItsEnterAction) {
    std::vector<std::string> ran;
    zq::setEditorActionRunner([&](eng::Node* node, int id, const zq::UIActionWrap&, int tag) {
        auto* e = static_cast<UIBase*>(node);
        if (e->getElementName() == "bt1")
            ran.push_back(tag == UIBase::kEnterActionTag ? "enter" : "out");
    });
    ui.runWithFormByName("cover", 0);
    ui.runWithFormByName("cover", 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"enter", "enter"}));
    ui.runWithFormByName("zhuanchang", 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"enter", "enter"})); // bt1 has no out action of its own
    EXPECT_EQ(ui.getMainFormLayer()->getChildrenCount(), 2u);
}

TEST_F(UIManagerTest, PreCreatedElementsAreUsedEveryTime) {
    UIBase* ready = UIBase::create();
    ready->setUIElementName("quit", "or1");
    ui.preCreateUI("quit", "or1", ready);
    EXPECT_TRUE(ui.isPreCreateUIExist("quit", "or1"));
    UIBase* quit = ui.createFormByName("quit", false);
    EXPECT_EQ(quit->getChildByName("or1"), ready);
    EXPECT_EQ(quit->getChildByName("bt2"), nullptr); // its subtree is not built
    ui.clearAllPreCreateUI();
    EXPECT_FALSE(ui.isPreCreateUIExist("quit", "or1"));
}

} // namespace

namespace {

TEST_F(UIManagerTest, ShownElementsAreFoundTopPopUpFirst) {
    ui.runWithFormByName("cover", 0);
    EXPECT_EQ(ui.findShownElement("cover", "bt1"), ui.getFormByName("cover")->getChildByName("bt1"));
    EXPECT_EQ(ui.findShownElement("quit"), nullptr);
    ui.popUpFormByName("quit", false);
    UIBase* top = ui.popUpFormByName("quit", false);
    EXPECT_EQ(ui.findShownElement("quit", "bt0"), top->getChildByName("bt0"));
    EXPECT_EQ(ui.findShownElement("zhuanchang"), nullptr); // a layout, but not on screen
}

} // namespace

namespace {

// The loading scene shows one tip of its choosing and one picture of where the player goes: all start hidden.
TEST_F(UIManagerTest, LoadingScreenStartsWithEveryTipAndPictureHidden) {
    UIBase* loading = ui.createFormByName("zhuanchang", false);
    ASSERT_NE(loading, nullptr);
    for (const char* name : {"or3", "or4", "or5", "or7", "or8", "or9", "or10", "or11", "or12", "or13", "or24"}) {
        UIBase* e = loading->getChildByName(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_FALSE(e->isVisible()) << name;
    }
    EXPECT_EQ(loading->getChildByName("or6"), nullptr);
    EXPECT_TRUE(loading->getChildByName("or2")->isVisible());
    eng::missing::clear();
}

} // namespace

namespace {

// The shape of the editor actions' form hooks.
struct Hooks {
    enum class FormKind { Main = 0, PopUp = 1 };
    std::function<const std::string*(eng::Node*)> formNameOf;
    std::function<void(const std::string&)> closeForm, replaceMainForm, popUpForm, removePopUpForm, runPopUpOutAction;
    std::function<void()> removeTopPopUpForm, runTopPopUpOutAction;
    std::function<void(eng::Node*, bool)> setElementTouchEnabled;
    std::function<void(const std::string&, bool)> setFormTouchEnabled;
    std::function<eng::Node*(FormKind, const std::string&, const std::string&)> findFormElement;
    std::function<eng::Node*(eng::Node*, const std::string&)> findElementChild;
};

TEST_F(UIManagerTest, EditorActionsReachFormsThroughTheHooks) {
    Hooks h = zq::makeUIActionFormHooks<Hooks>();
    h.replaceMainForm("cover");
    UIBase* cover = ui.getFormByName("cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(*h.formNameOf(cover->getChildByName("bt1")), "cover");
    EXPECT_EQ(h.formNameOf(ui.getMainFormLayer()), nullptr);

    h.popUpForm("quit");
    UIBase* quit = ui.getTopPopUpForm();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(h.findFormElement(Hooks::FormKind::PopUp, "quit", "bt0"), quit->getChildByName("bt0"));
    EXPECT_EQ(h.findFormElement(Hooks::FormKind::Main, "cover", "bt1"), cover->getChildByName("bt1"));
    EXPECT_EQ(h.findFormElement(Hooks::FormKind::Main, "quit", "bt0"), nullptr);
    EXPECT_EQ(h.findElementChild(quit->getChildByName("or1"), "bt2"), quit->getChildByName("bt2"));

    h.setFormTouchEnabled("quit", false);
    EXPECT_FALSE(quit->isTouchEnable());
    h.setElementTouchEnabled(cover->getChildByName("bt1"), false);
    EXPECT_FALSE(cover->getChildByName("bt1")->getEnableUserTouch());

    h.runTopPopUpOutAction(); // the panel's out action closes it
    tick(3);
    EXPECT_FALSE(ui.isPopUpFormExit());
    h.popUpForm("quit");
    h.removeTopPopUpForm();
    EXPECT_FALSE(ui.isPopUpFormExit());

    h.closeForm("cover");
    EXPECT_EQ(ui.getFormByName("cover"), nullptr);
    EXPECT_EQ(ui.getMainFormLayer()->getChildrenCount(), 0u);
}

} // namespace
